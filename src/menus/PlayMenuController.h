// PlayMenuController: the level selection menu, one stage page at a time with an eased slide.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"
#include "ui/IMenuOpenClose.h"

#include <string>
#include <vector>

namespace eng {
class Button;
class Text;
class Transform;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class ItemsMenuFillUp;
class StageContentController;
struct GameStage;

/// Sits beside the menu's UiDialogPanel, which calls OpenMenu and CloseMenu. Pages rest at
/// _correctPos (the one shown), _leftPos or _rightPos; a page with a layout rectangle is placed
/// by its anchored position, since that is what places a UI element.
class PlayMenuController : public eng::Component, public IMenuOpenClose {
public:
    static constexpr int ScoreMaxPerLevel = 3;
    static constexpr float kDefaultAnimationSpeed = 2;

    /// One stage page, in the order of the scenes manager's stages.
    struct Stages {
        std::string _stageName;
        eng::Ref<eng::Transform> _stageAnim;
        int _fromId = 0;
        int _toId = 0;
        eng::Ref<StageContentController> _contentController;
        eng::Ref<eng::GameObject> _levelsContainer;

        /// Takes the page's id range and grid from its filler and the overlay beside it, and
        /// writes the stage's threshold on the overlay.
        void setItemMenuFillUp(ItemsMenuFillUp& element, int starsNeededToUnlock);

        static void describe(eng::TypeInfo<Stages>& t);
    };

    std::vector<Stages> _stages;
    float _animationSpeed = kDefaultAnimationSpeed;
    eng::Ref<eng::Button> _previousButton;
    eng::Ref<eng::Button> _nextButton;
    eng::Ref<eng::Text> _levelName;
    eng::Ref<eng::Text> _currentStars;
    eng::Ref<eng::Text> _totalStars;
    eng::Ref<eng::Transform> _leftPos;
    eng::Ref<eng::Transform> _rightPos;
    eng::Vec3 _correctPos{0, 0, 0};
    int currentStage = 0;
    int previousStage = 0;

    /// Wires the paging buttons, takes _correctPos from the first page and sends every page,
    /// the first included, off-screen to the right.
    void start() override;

    /// The current page comes on-screen at once with its lock status and texts.
    void OpenMenu() override;
    /// The current page goes right and the menu will reopen on the first stage.
    void CloseMenu() override;

    /// Slides to the next stage; nothing on the last one.
    void NextStage();
    /// Slides to the previous stage; nothing on the first one.
    void PreviousStage();

    /// Shows the current page's grid, its lock or its coming-soon panel.
    void SetLockedStatus();
    /// Stage title and the stage's stars earned out of the stars it can hold.
    void UpdateUi();

    /// Moves the current page in from the right (sens 1) or the left (sens 0) with a
    /// smoothstep ease while the previous page leaves on the other side; one physics step
    /// per move.
    eng::Sequence SlideAnimation(int sens);

    bool isSliding() const { return static_cast<bool>(slide_); }
    int stageCount() const { return static_cast<int>(_stages.size()); }

    static void describe(eng::TypeInfo<PlayMenuController>& t);

private:
    void fillStages();
    void page(int sens);
    void snapRunningSlide(eng::Transform* previousEnd);
    void stopSlide();
    void showButton(const eng::Ref<eng::Button>& button, bool shown);
    eng::Transform* pageAt(int index) const;
    const GameStage* gameStageAt(int index);

    eng::SequenceHandle slide_;
};

}  // namespace fm
