// LeverController: a lever that swings 60 degrees when pulled and then fires its scene event.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_event.h"
#include "engine/scene/sequence.h"

namespace eng {
class AudioSource;
class Transform;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class LeverController : public eng::Component {
public:
    /// The part that swings.
    eng::Ref<eng::Transform> _actionnerParent;
    /// The swing lasts 1 / _speed seconds.
    float _speed = 1;
    eng::SceneEvent _event;
    /// Seconds between the pull and the event.
    float _delay = 0;
    eng::Ref<eng::AudioSource> _audioSource;
    bool _activated = false;

    void start() override;
    /// Swings the lever, plays its sound and fires the event after _delay; once until reset.
    void ActivateLever();
    /// Swings a pulled lever back, silently, without firing the event again.
    void ResetLever();
    void ExecuteEvent() { _event.invoke(); }

    static void describe(eng::TypeInfo<LeverController>& t);

private:
    eng::Sequence LeverActionAnimation();
    eng::Sequence LeverResetAnimation();
    eng::Sequence swing(float radians);
    /// A pulled lever is no longer the way on: the bot's marks on it go with the pull.
    void enableBotMarks(bool enabled);
};

}  // namespace fm
