// AchievmentHighlightController: the glow of an achievement row, lit only while the row sits in
// the list's visible window.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// On each row's "Highlight" child. CheckVisibility is for the list's scroll events in the
/// scene; the code never calls it.
class AchievmentHighlightController : public eng::Component {
public:
    eng::Ref<eng::GameObject> hightLightEffect;
    float totalAchievments = 0;
    int achievmentId = 0;
    float achievmentsInViewportCount = 0;

    /// The row's position, how many rows fit in the window, and the visible achievement count.
    void setParameters(int id, float totalElementsVisible);
    /// Lit exactly when 1 - (id + 1) / a < scrollY < (total - id) / a, a being the rows that
    /// fit; a window that fits no row lights nothing.
    void CheckVisibility(float scrollY);

    static void describe(eng::TypeInfo<AchievmentHighlightController>& t);
};

}  // namespace fm
