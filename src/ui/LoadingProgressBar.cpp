#include "ui/LoadingProgressBar.h"

#include "engine/scene/reflection.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/uikit/image.h"

namespace fm {

void LoadingProgressBar::awake() {
    if (!bar) bar.reset(getComponent<eng::Image>());
}

void LoadingProgressBar::update() {
    eng::Image* image = bar.get();
    if (!image) return;
    // Loads are only known once requested: until then the bar stays where it was. The frame
    // after the last one finished it reads full.
    const bool pending = world().scenes().additiveLoadsPending();
    if (pending || following_) image->fillAmount = world().scenes().additiveLoadProgress();
    following_ = pending;
}

void LoadingProgressBar::describe(eng::TypeInfo<LoadingProgressBar>& t) {
    t.field("bar", &LoadingProgressBar::bar);
}

}  // namespace fm
