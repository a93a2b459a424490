// SwipeMenuHandler: turns a menu's 3D model about its up axis as the player drags across it.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/uikit/pointer_events.h"

namespace eng {
class Transform;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class SwipeMenuHandler : public eng::Component,
                         public eng::IPointerDownHandler,
                         public eng::IPointerUpHandler,
                         public eng::IDragHandler {
public:
    eng::Ref<eng::Transform> controlledModel;
    float sensitivity = 1;

    void onPointerDown(eng::PointerEventData&) override {}
    void onPointerUp(eng::PointerEventData&) override {}
    /// A drag to the right turns the model left: -(delta x * sensitivity) degrees about Y.
    void onDrag(eng::PointerEventData& e) override;

    static void describe(eng::TypeInfo<SwipeMenuHandler>& t);
};

}  // namespace fm
