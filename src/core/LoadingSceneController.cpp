/*
 * Fades out the loading texts and schedules the removal of their object with the same duration, so
 * the object stays for as long as its texts are fading.
 */
#include "core/LoadingSceneController.h"

#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/text.h"

namespace fm {

void LoadingSceneController::DestroyAnimation() {
    // Each reference is tested on its own, so a missing text is skipped and the removal below
    // still happens.
    if (eng::Text* t = txt.get()) t->crossFadeAlpha(0, AnimationDuration);
    if (eng::Text* t = txtTooltips.get()) t->crossFadeAlpha(0, AnimationDuration);
    world().destroy(gameObject(), AnimationDuration);
}

void LoadingSceneController::describe(eng::TypeInfo<LoadingSceneController>& t) {
    t.field("txt", &LoadingSceneController::txt)
        .field("txtTooltips", &LoadingSceneController::txtTooltips)
        .field("AnimationDuration", &LoadingSceneController::AnimationDuration)
        .method("DestroyAnimation", &LoadingSceneController::DestroyAnimation);
}

}  // namespace fm
