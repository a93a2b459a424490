/*
 * Switches a row's glow on or off from the list's scroll position. setParameters() must come
 * first, since CheckVisibility() works from the row position and counts it stores.
 */
#include "menus/AchievmentHighlightController.h"

#include "economy/AchievmentManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"

namespace fm {

void AchievmentHighlightController::setParameters(int id, float totalElementsVisible) {
    achievmentId = id;
    achievmentsInViewportCount = totalElementsVisible;
    // Without a manager the total keeps its earlier value.
    if (auto* achievments = registryManager<AchievmentManager>(world()))
        totalAchievments = static_cast<float>(achievments->getVisibleAchievmentCount());
}

void AchievmentHighlightController::CheckVisibility(float scrollY) {
    eng::GameObject* effect = hightLightEffect.get();
    if (!effect) return;
    const float a = achievmentsInViewportCount;
    const float id = static_cast<float>(achievmentId);
    // The a > 0 test comes first, so nothing is divided by zero. With 4 rows fitting, 10 in total
    // and id 2, the glow is on for scrollY between 1 - 3/4 = 0.25 and 8/4 = 2, both ends excluded.
    const bool visible =
        a > 0 && scrollY > 1 - (id + 1) / a && scrollY < (totalAchievments - id) / a;
    effect->setActive(visible);
}

void AchievmentHighlightController::describe(eng::TypeInfo<AchievmentHighlightController>& t) {
    t.field("hightLightEffect", &AchievmentHighlightController::hightLightEffect)
        .field("totalAchievments", &AchievmentHighlightController::totalAchievments)
        .field("achievmentId", &AchievmentHighlightController::achievmentId)
        .field("achievmentsInViewportCount",
               &AchievmentHighlightController::achievmentsInViewportCount)
        .method("CheckVisibility", &AchievmentHighlightController::CheckVisibility);
}

}  // namespace fm
