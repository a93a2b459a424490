// TrapController: spikes that shoot up from their lowered place, pause, and sink back slowly.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"

namespace eng {
class AudioSource;
class Transform;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// The spikes rise in 1 / _speed seconds and sink in 3 / _speed seconds. _isAnimating holds
/// while they rise and pause; spikes left up for good (no _autoReset) can be reset.
class TrapController : public eng::Component {
public:
    eng::Ref<eng::Transform> _spikes;
    float _speed = 1;
    bool _autoReset = true;
    /// Seconds the spikes stay up before an automatic reset.
    float _pauseTime = 1;
    eng::Ref<eng::AudioSource> _audioSource;
    /// Local position of the lowered spikes.
    eng::Vec3 _resetPosition{0, -1, 0};
    /// Local position of the raised spikes.
    eng::Vec3 _upPosition{0, 0, 0};
    bool _isAnimating = false;

    void start() override;
    /// Raises the spikes unless they are already moving or pausing.
    void ActivateTrap();
    /// Lowers the spikes unless they are rising or pausing.
    void ResetTrap();

    static void describe(eng::TypeInfo<TrapController>& t);

private:
    eng::Sequence SpikesAnimation();
    eng::Sequence ResetSpikesAnimation();
    void place(eng::Vec3 localPosition);
};

}  // namespace fm
