// ExecuteOnce: fires one scene event on the first start of its scene after installation (or
// after the saved values were reset) and another on every later start.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_event.h"

#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// The flag lives in the saved-value store under _executionId, with its integrity record.
class ExecuteOnce : public eng::Component {
public:
    std::string _executionId;
    /// Seconds between the scene's start and either event.
    float _delay = 0;
    eng::SceneEvent _event;
    eng::SceneEvent _eventOtherwise;

    void start() override;
    static void describe(eng::TypeInfo<ExecuteOnce>& t);
};

}  // namespace fm
