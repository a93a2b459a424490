// MenuIntroController: the main menu's intro: the loading overlay slides away, then the title
// and buttons slide in.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"

namespace eng {
class MoveAnimator;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Every animator is optional; an unset one is skipped.
class MenuIntroController : public eng::Component {
public:
    static constexpr float kLoadingOverlayLifetime = 4;

    /// Seconds between the scene's start and the slide in.
    float delay = 1;
    eng::Ref<eng::MoveAnimator> m_title;
    eng::Ref<eng::MoveAnimator> m_coins;
    eng::Ref<eng::MoveAnimator> m_stars;
    eng::Ref<eng::MoveAnimator> m_buttonPlay;
    eng::Ref<eng::MoveAnimator> m_buttonOther;
    eng::Ref<eng::MoveAnimator> m_buttonFB;

    /// Slides the object tagged "Loading" out and removes its parent 4 s later.
    void awake() override;
    /// Starts the intro and makes the main scene the active one.
    void start() override;

    /// Waits `delay` seconds, then moves each set element in with its children.
    eng::Sequence InitUIMenuAnimation();

    static void describe(eng::TypeInfo<MenuIntroController>& t);
};

}  // namespace fm
