// ResetPositionAtStartup: puts a UI element (and, if asked, its children) at a set place when
// it is created, whatever the layout it was saved with.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
template <class T>
class TypeInfo;
class RectTransform;
}  // namespace eng

namespace fm {

class ResetPositionAtStartup : public eng::Component {
public:
    eng::Ref<eng::RectTransform> _rect;
    bool _resetChildren = false;
    eng::Vec2 _finalPosition{0, 0};

    /// Sets the own rectangle's anchored position, and its active children's with
    /// `_resetChildren`.
    void awake() override;

    static void describe(eng::TypeInfo<ResetPositionAtStartup>& t);
};

}  // namespace fm
