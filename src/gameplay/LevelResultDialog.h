// LevelResultDialog: what the two level result dialogs share: stars, experience bar, buttons.
#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"
#include "engine/scene/templates.h"
#include "ui/UiDialogPanel.h"

#include <string>
#include <vector>

namespace eng {
class Button;
class MoveAnimator;
class RectTransform;
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class PlayerManager;

/// Hidden until ShowScore opens it 0.2 s after the results arrive. Its buttons stay unusable
/// until the experience bar has paid the experience into the player profile.
class LevelResultDialog : public UiDialogPanel {
public:
    static constexpr float kOpenDelay = 0.2f;
    static constexpr float kBarStartWait = 0.5f;
    static constexpr float kStepWait = 0.01f;
    static constexpr float kLevelUpWait = 0.2f;

    eng::Ref<eng::Text> coins;
    /// The filling part of the experience bar; without it the dialog pays no experience.
    eng::Ref<eng::RectTransform> progressBarXP;
    float xpIncrementationSpeed = 1;
    eng::Ref<eng::GameObject> winEffect;
    eng::TemplateRef levelUpEffect;
    eng::Ref<eng::GameObject> star1;
    eng::Ref<eng::GameObject> star2;
    eng::Ref<eng::GameObject> star3;
    eng::Ref<eng::MoveAnimator> star1Anim;
    eng::Ref<eng::MoveAnimator> star2Anim;
    eng::Ref<eng::MoveAnimator> star3Anim;
    float progressBarMaxWidth = 0;
    eng::Ref<eng::Text> xpDisplay;
    std::vector<eng::Ref<eng::Button>> buttons;

    /// Takes the stars' animators and the bar's width and counter, and makes every button
    /// under the dialog's button row unusable.
    void start() override;

    /// Every collected button becomes usable; "ButtonNext" only when the next level is open.
    void ActivateButtons();
    /// The result word for 0 to 3 stars: "Failed !", "Passed" or "Complete !".
    static const char* resultWord(int score);

    static void describe(eng::TypeInfo<LevelResultDialog>& t);

protected:
    /// Opens the dialog after 0.2 s and shows the stars and the result word.
    eng::Sequence ShowScore(int score);
    /// Counts the bar up point by point, levelling the player up when it fills, then pays
    /// the experience and makes the buttons usable.
    eng::Sequence XPBarProgression(int gained);
    /// Starts both sequences (stopping those of an earlier result), or makes the buttons
    /// usable at once when there is no bar.
    void startResultSequences(int score, int gained);

    /// Path of the button row under the dialog's root.
    virtual const char* buttonsPath() const = 0;
    /// Shows the result word where this dialog shows it.
    virtual void writeResultWord(const std::string& word) = 0;
    /// The bar's right edge height while it fills.
    virtual float barEdgeY() const = 0;
    /// Places a fresh level-up effect where this dialog shows it.
    virtual void spawnLevelUpEffect() = 0;
    /// Called when a bar sequence begins, with the experience it will pay.
    virtual void onBarStart(int gained) { (void)gained; }

    void setBar(int xp, int xpToLevelUp);
    void showXp(int xp);
    eng::GameObject& dialogRoot() const;
    PlayerManager* player() const;

private:
    void showStar(const eng::Ref<eng::GameObject>& star, const eng::Ref<eng::MoveAnimator>& anim,
                  bool shown);
    float stepWait() const;
    eng::SequenceHandle score_;
    eng::SequenceHandle bar_;
};

}  // namespace fm
