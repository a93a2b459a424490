// OnStartEvent: invokes a scene event when its scene starts, for scenes that script start-up.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_event.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class OnStartEvent : public eng::Component {
public:
    eng::SceneEvent onStart;

    void start() override { onStart.invoke(); }
    static void describe(eng::TypeInfo<OnStartEvent>& t);
};

}  // namespace fm
