// StageContentController: the lock and coming-soon overlay of one stage page of the level menu.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Every part is optional; a page without a coming-soon panel simply never shows one.
class StageContentController : public eng::Component {
public:
    eng::Ref<eng::GameObject> _lockPanel;
    eng::Ref<eng::GameObject> _comingSoonPanel;
    eng::Ref<eng::Text> _starsToUnlock;

    /// Writes the stage's star threshold, in decimal, on the lock panel.
    void SetStarsToUnlock(int stars);
    void SetLockVisibility(bool visible);
    void SetComingSoonVisibility(bool visible);

    static void describe(eng::TypeInfo<StageContentController>& t);
};

}  // namespace fm
