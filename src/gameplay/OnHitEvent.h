// OnHitEvent: invokes a scene event when something whose tag starts with tagStart collides.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_event.h"

#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class OnHitEvent : public eng::Component {
public:
    eng::SceneEvent OnShotEvent;
    std::string tagStart = "Arrow";

    void onCollisionEnter(const eng::Collision& collision) override;
    static void describe(eng::TypeInfo<OnHitEvent>& t);
};

}  // namespace fm
