// SetDragThreshold: scales the event system's drag threshold with the canvas, for dense screens.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Canvas;
class EventSystem;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class SetDragThreshold : public eng::Component {
public:
    int dragFactor = 5;
    eng::Ref<eng::EventSystem> eventSystem;
    eng::Ref<eng::Canvas> canvas;

    /// Threshold = dragFactor x the canvas scale factor, truncated; unset partners are found
    /// by type.
    void awake() override;

    static void describe(eng::TypeInfo<SetDragThreshold>& t);
};

}  // namespace fm
