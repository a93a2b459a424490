/*
 * Places a UI element at a configured anchored position when it wakes, and on request gives its
 * active children the same value. Without a rectangle of its own it warns and leaves the children
 * alone too.
 */
#include "adventure/motion/ResetPositionAtStartup.h"

#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/uikit/rect_transform.h"
#include "gameplay/GameplayScene.h"

namespace fm {

void ResetPositionAtStartup::awake() {
    // Replaces whatever reference the field was saved with by the object's own rectangle, or by
    // none.
    _rect.reset(getComponent<eng::RectTransform>());
    eng::RectTransform* rect = _rect.get();
    if (!rect) {
        gameplayWarn(world(), name(), "ResetPositionAtStartup needs a RectTransform on its object");
        return;
    }
    rect->anchoredPosition = _finalPosition;
    if (!_resetChildren) return;
    const eng::Transform& own = transform();
    // Direct children only; deeper descendants keep their own anchored positions. Children without
    // a rectangle are passed over.
    for (int i = 0; i < own.childCount(); ++i) {
        eng::GameObject& child = own.child(i)->gameObject();
        if (!child.activeInHierarchy()) continue;
        if (auto* childRect = child.getComponent<eng::RectTransform>())
            childRect->anchoredPosition = _finalPosition;
    }
}

void ResetPositionAtStartup::describe(eng::TypeInfo<ResetPositionAtStartup>& t) {
    t.field("_rect", &ResetPositionAtStartup::_rect)
        .field("_resetChildren", &ResetPositionAtStartup::_resetChildren)
        .field("_finalPosition", &ResetPositionAtStartup::_finalPosition);
}

}  // namespace fm
