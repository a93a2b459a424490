// MineCartManager: the mine cart that drives straight along its own forward axis and turns,
// stops or changes rail piece as the track's trigger volumes tell it.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <string_view>

namespace eng {
template <class T>
class TypeInfo;
class AudioSource;
class GameObject;
}  // namespace eng

namespace fm {

class MineCartManager : public eng::Component {
public:
    enum class ROTATION { LEFT = 0, RIGHT = 1, NONE = 2 };
    /// What a trigger volume's name makes of it for the cart.
    enum class RAIL_PIECE { NONE, STRAIGHT, STOP, CURVE_RIGHT, CURVE_LEFT };

    /// The distance of a 90-degree turn, in units of speed x seconds, for a cart of scale 1.
    static constexpr float kTimeFactor = 5.3f;

    float speed = 1;
    eng::Vec3 railPos{-0.013f, 0.65f, 0.206f};
    eng::Ref<eng::GameObject> smokeObject;
    bool autoStart = false;
    ROTATION rotating = ROTATION::NONE;
    eng::Quat initRot{1, 0, 0, 0};
    eng::Quat targetRot{1, 0, 0, 0};
    eng::Vec3 initPos{0, 0, 0};
    eng::Vec3 targetPos{0, 0, 0};
    float t = 0;
    /// The turn distance of this cart: kTimeFactor times its x scale, set when it starts.
    float timeFactor = kTimeFactor;
    bool isRunning = false;
    eng::Ref<eng::AudioSource> audioSource;

    /// The kind a volume of this name is to the cart: names beginning with "Rail" are rail
    /// pieces, those beginning with "RailStop" end the track, curves match exactly.
    static RAIL_PIECE pieceKind(std::string_view volumeName);

    void start() override;
    /// Moves the cart, and turns it while a turn is in progress.
    void update() override;
    /// Changes rail piece, turns or stops as the volume entered says.
    void onTriggerEnter(eng::Collider& other) override;

    /// Rolls, with the rolling sound (unless the sounds are muted) and the smoke.
    void StartMineCart();
    /// Stands still, silent and without smoke, until a scene event starts it again.
    void StopMineCart();
    void setSpeed(float speed_p) { speed = speed_p; }
    /// Reverses the direction; the smoke turns round with it.
    void InverseSense();

    static void describe(eng::TypeInfo<MineCartManager>& t);

private:
    float timeScale();
    void turn();
    void snapOntoRail();
    void enterCurve(ROTATION side);
    void showSmoke(bool shown);
};

}  // namespace fm
