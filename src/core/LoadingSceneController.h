// LoadingSceneController: the loading screen's texts, faded away once the level has arrived.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Sits on the loading scene's object tagged "Loading"; ScenesManager.OnLevelAdditiveLoaded
/// finds it by that tag.
class LoadingSceneController : public eng::Component {
public:
    eng::Ref<eng::Text> txt;
    /// May be unset.
    eng::Ref<eng::Text> txtTooltips;
    float AnimationDuration = 1;

    /// Fades the texts to transparent over AnimationDuration (scaled time) and removes this
    /// object AnimationDuration later.
    void DestroyAnimation();

    static void describe(eng::TypeInfo<LoadingSceneController>& t);
};

}  // namespace fm
