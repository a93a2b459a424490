// AutoplayBot: plays a level through the player's own controls: once the session runs it turns
// and pitches the bow toward the first mark in range (BotTarget), else the nearest target still
// standing, by steering the aiming drag,
// draws fully with the shot button and lets go when the nocked arrow points on the arc. A moving
// target is shot once its speed holds and its lead falls on ground it has been seen on (one that
// goes to and fro, as it comes back), so no lead lands past a turn. It plays every level the run
// arrives in, however the run got there.
#pragma once

#include "base/maths.h"
#include "engine/scene/ref.h"
#include "engine/scene/subsystem.h"

#include <vector>

namespace eng {
class World;
class GameObject;
}  // namespace eng

namespace fm {

class ArcherAimingController;
class ArcherLevelController;
class BotTarget;
class BowManager;
class ShotButtonController;
class SimpleTarget;
class Wind;

class AutoplayBot final : public eng::Subsystem {
public:
    explicit AutoplayBot(eng::World& world) : world_(world) {}

    /// Runs where input is read, so the controls see the bot as they see a player.
    void pollInput() override;

    /// Degrees above the horizontal that reaches `to` from `from` at `speed` (m/s) under
    /// gravity `g`: the lower of the two arcs, or 45 when out of reach.
    static float launchElevation(eng::Vec3 from, eng::Vec3 to, float speed, float g);

    /// Where the wind carries an arrow of `mass` flying `flight` seconds along `shot`, by the
    /// same cross drag the arrows feel: the bot aims that much the other way.
    static eng::Vec3 windDrift(const Wind& wind, eng::Vec3 shot, float mass, float flight);

    /// Marks enabled while the bot plays; kept by the marks themselves.
    void addMark(BotTarget& mark);
    void removeMark(BotTarget& mark);

private:
    enum class Phase { Aiming, Drawing, Released };
    struct Controls {
        BowManager* bow = nullptr;
        ArcherAimingController* aim = nullptr;
        ShotButtonController* shot = nullptr;
    };
    /// The scene's session and controls, looked up once per level and kept.
    bool findControls(Controls& c);
    /// Takes up a newly loaded level's session, its controls and targets, from a clean slate.
    void startLevel(ArcherLevelController& session);
    /// What the bot shoots next: an object and the world point aimed at.
    struct Aim {
        eng::GameObject* object = nullptr;
        eng::Vec3 point{0, 0, 0};
    };
    Aim chooseAim(eng::Vec3 from) const;
    BotTarget* bestMark(eng::Vec3 from) const;
    SimpleTarget* nearestTarget(eng::Vec3 from) const;
    /// The shot at the aimed point: yaw and pitch errors (degrees) of the nocked arrow against
    /// the arc, and where the aimed point will be when the arrow gets there.
    struct Solution {
        eng::Vec2 errors{0, 0};
        eng::Vec3 lead{0, 0, 0};
    };
    bool solve(const Controls& c, eng::Vec3 point, Solution& s) const;
    /// Follows the aimed point's speed, so a moving target is led by the arrow's flight time,
    /// whether that speed holds, and the ground the point covers while it is aimed at.
    void track(const Aim& aim, float dt);
    /// Whether a shot led to `lead` may go: the target's speed has settled and the point lies
    /// on ground the target has been seen on, or it has been aimed at for longer than any
    /// to-and-fro takes.
    bool mayShootAt(eng::Vec3 lead) const;
    void steer(ArcherAimingController& aim, eng::Vec2 errors, float dt);
    void stopSteering(ArcherAimingController* aim);
    void act(const Controls& c, const Solution& s, float dt);

    eng::World& world_;
    Phase phase_ = Phase::Aiming;
    float phaseTime_ = 0;
    float waitingTime_ = 0;
    int steadyFrames_ = 0;
    bool dragging_ = false;
    eng::Ref<ArcherLevelController> session_;
    eng::Ref<ArcherAimingController> aim_;
    eng::Ref<ShotButtonController> shot_;
    eng::Ref<Wind> wind_;
    std::vector<eng::Ref<SimpleTarget>> targets_;
    std::vector<eng::Ref<BotTarget>> marks_;
    eng::Ref<eng::GameObject> tracked_;
    eng::Vec3 lastPosition_{0, 0, 0};
    eng::Vec3 velocity_{0, 0, 0};
    eng::Vec3 seenLow_{0, 0, 0};
    eng::Vec3 seenHigh_{0, 0, 0};
    float trackedTime_ = 0;
    bool settled_ = false;
};

/// Installs the bot for --autoplay.
void addAutoplayBot(eng::World& world);

}  // namespace fm
