// CameraRecoil: a small kick of the main camera at the bow's release: it pitches up by `pitch`
// degrees at once and settles back over `duration` seconds.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class CameraRecoil : public eng::Component {
public:
    float pitch = 1.2f;
    float duration = 0.22f;

    /// Kicks the main camera with these values. The motion is run by a recoil on the camera
    /// itself (added the first time), so the arrow that asked may fly on or be gone.
    void Kick();
    /// The pitch the camera is kicked by now, in degrees.
    float currentPitch() const { return applied_; }

    /// Moves the kicked camera over this frame's pose.
    void lateUpdate() override;
    /// Gives the camera back its pose.
    void onDisable() override;

    static void describe(eng::TypeInfo<CameraRecoil>& t);

private:
    void start(float pitchDegrees, float seconds);
    /// The camera's rotation without our kick: what someone else wrote, or ours undone.
    eng::Quat baseRotation() const;

    bool kicking_ = false;
    float kickPitch_ = 0, kickDuration_ = 0, elapsed_ = 0;
    float applied_ = 0;
    eng::Quat written_{1, 0, 0, 0};
};

}  // namespace fm
