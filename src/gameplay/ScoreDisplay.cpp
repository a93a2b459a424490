/*
 * Shows the game manager's total and celebrates each gain. A score change arrives in
 * UpdateFromChange(), which rewrites the number at once and, for a positive change, schedules
 * gainEffect() for half a second later. The change itself stays in the game manager's
 * lastScoreDelta until gainEffect() has used it.
 */
#include "gameplay/ScoreDisplay.h"

#include "core/GameManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/text.h"
#include "gameplay/HitScoreDisplay.h"

namespace fm {

void ScoreDisplay::start() {
    if (GameManager* gm = gameManagerOf(world())) {
        gm->setScoreObserver(this);
        observing_ = true;
    }
    invoke("showScore", 0.5f, [this] { showScore(); });
}

void ScoreDisplay::onDisable() {
    // Only a display that registered itself removes itself, and clearing the flag makes a second
    // disable do nothing.
    if (!observing_) return;
    if (GameManager* gm = gameManagerOf(world())) gm->removeScoreObserver(this);
    observing_ = false;
}

void ScoreDisplay::showScore() {
    GameManager* gm = gameManagerOf(world());
    eng::Text* text = scoreDisplay.get();
    if (gm && text) text->setText(std::to_string(gm->globalScore));
}

void ScoreDisplay::UpdateFromChange(const std::optional<std::string>&) {
    showScore();
    GameManager* gm = gameManagerOf(world());
    // gainEffect() reads lastScoreDelta again when it runs, so the value must not be reset before
    // then.
    if (gm && gm->lastScoreDelta > 0) invoke("gainEffect", 0.5f, [this] { gainEffect(); });
}

void ScoreDisplay::gainEffect() {
    GameManager* gm = gameManagerOf(world());
    if (eng::GameObject* effect = starsEffect.get()) {
        effect->setActive(true);
        invoke("hideEffect", 3, [this] {
            if (eng::GameObject* e = starsEffect.get()) e->setActive(false);
        });
    }
    eng::Text* text = scoreDisplay.get();
    if (starsGainedDisplay && text && gm) {
        eng::GameObject& shown = world().instantiate(*starsGainedDisplay.get(), &text->transform());
        eng::RectTransform* rect = text->getComponent<eng::RectTransform>();
        // A text 200 wide puts the gain at x = 100 in the text's own space; without a rect it sits
        // at x = 0.
        float halfWidth = rect ? rect->rect().width() / 2 : 0;
        shown.transform().setLocalPosition({halfWidth, -12, -3.5f});
        if (auto* display = shown.getComponent<HitScoreDisplay>())
            display->DisplayText("+" + std::to_string(gm->lastScoreDelta));
    }
    // The reset comes last because the "+n" label needs the value; it also runs when the effect or
    // the label is unset.
    if (gm) gm->resetLastScoreDelta();
}

void ScoreDisplay::describe(eng::TypeInfo<ScoreDisplay>& t) {
    t.field("scoreDisplay", &ScoreDisplay::scoreDisplay)
        .field("starsEffect", &ScoreDisplay::starsEffect)
        .field("starsGainedDisplay", &ScoreDisplay::starsGainedDisplay);
}

}  // namespace fm
