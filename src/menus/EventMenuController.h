// EventMenuController: the events panel, whose open button advertises a newly available event.
#pragma once

#include "engine/scene/ref.h"
#include "ui/UiDialogPanel.h"

namespace eng {
class Button;
class MoveAnimator;
class Text;
}  // namespace eng

namespace fm {

/// The scene calls NewQuestAvailable when an event falls due and ValidateQuest once it is done.
class EventMenuController : public UiDialogPanel {
public:
    static constexpr float kCountDownPeriod = 1;

    eng::Ref<eng::Text> text;  // the panel's own text, left as the scene set it
    eng::Ref<eng::Button> openButton;
    eng::Ref<eng::Text> countDown;
    eng::Ref<eng::MoveAnimator> buttonMoveAnimator;

    /// Takes the open button's move animator.
    void start() override;

    /// The open button becomes active and moving, and the countdown reads "New event !".
    void NewQuestAvailable();
    /// The open button goes quiet and the once-a-second countdown call resumes.
    void ValidateQuest();

    static void describe(eng::TypeInfo<EventMenuController>& t);

private:
    /// Nothing to write yet: the events carry no text for the panel to count down.
    void CountDown() {}
};

}  // namespace fm
