// TimedEventExecutor: fires its scene event a set time after the scene starts, and again that
// long after each reset.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_event.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class TimedEventExecutor : public eng::Component {
public:
    eng::SceneEvent action;
    /// Seconds between the start (or a reset) and the event.
    float time = 0;

    void start() override { reset(); }
    /// Schedules the event once more; an earlier schedule still fires.
    void reset();
    static void describe(eng::TypeInfo<TimedEventExecutor>& t);
};

}  // namespace fm
