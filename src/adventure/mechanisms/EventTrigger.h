// EventTrigger: a trigger volume that fires its scene event when something with the right tag
// enters or leaves it, after a delay.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_event.h"
#include "engine/scene/sequence.h"

#include <string>

namespace eng {
class Collider;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class EventTrigger : public eng::Component {
public:
    std::string activatorTag = "Player";
    bool OnEnter = false;
    bool OnExit = false;
    bool OnlyOnce = false;
    /// Seconds between the contact and the event.
    float delay = 0;
    eng::SceneEvent OnPlayerProceedForward;
    bool _hasTriggeredOnce = false;

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
    /// Lets a once-only trigger fire again.
    void Reset() { _hasTriggeredOnce = false; }

    static void describe(eng::TypeInfo<EventTrigger>& t);

private:
    void contact(bool wanted, eng::Collider& other);
    /// The once-only flag is set after the wait, so an entry during the delay fires again.
    eng::Sequence ProcessEvent();
};

}  // namespace fm
