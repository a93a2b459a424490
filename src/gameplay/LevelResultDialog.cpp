/*
 * Presents a level result with two sequences that run side by side: one opens the dialog with its
 * stars and word, the other counts the experience bar and pays the player. start() has to come
 * first, because it caches the animators, the bar's width and the buttons, and locks those
 * buttons. A derived class then calls startResultSequences, and its overrides decide where the
 * word, the bar's edge and the level-up effect go. The buttons unlock when the bar sequence
 * finishes, or immediately if there is no bar.
 */
#include "gameplay/LevelResultDialog.h"

#include "base/log.h"
#include "core/ManagersRefs.h"
#include "core/PlayerManager.h"
#include "core/ScenesManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "engine/uikit/move_animator.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/text.h"

namespace fm {

namespace {
eng::MoveAnimator* animatorOf(const eng::Ref<eng::GameObject>& star) {
    eng::GameObject* go = star.get();
    return go ? go->getComponent<eng::MoveAnimator>() : nullptr;
}
}  // namespace

void LevelResultDialog::start() {
    star1Anim.reset(animatorOf(star1));
    star2Anim.reset(animatorOf(star2));
    star3Anim.reset(animatorOf(star3));
    // The bar's parent serves as its track: the parent's width is the length of a full bar, and
    // the counter is looked up among its children.
    if (eng::RectTransform* bar = progressBarXP.get()) {
        eng::Transform* parent = bar->transform().parent();
        eng::RectTransform* parentRect =
            parent ? parent->gameObject().getComponent<eng::RectTransform>() : nullptr;
        if (parentRect) progressBarMaxWidth = parentRect->rect().width();
        eng::Transform* counter = parent ? parent->find("XpDisplay") : nullptr;
        xpDisplay.reset(counter ? counter->gameObject().getComponent<eng::Text>() : nullptr);
    }
    // stepWait() divides by this speed, so 0 or a negative value must not get through.
    if (xpIncrementationSpeed <= 0) {
        eng::log::warn("{}: xpIncrementationSpeed {} is not above 0; the bar counts at speed 1",
                       name(), xpIncrementationSpeed);
        xpIncrementationSpeed = 1;
    }
    // Emptied first so that a repeated start() does not collect the same buttons twice.
    buttons.clear();
    eng::Transform* row = dialogRoot().transform().find(buttonsPath());
    if (!row) {
        eng::log::warn("{}: no \"{}\" under the dialog; it has no buttons to unlock", name(),
                       buttonsPath());
        return;
    }
    for (eng::Button* button : row->gameObject().getComponentsInChildren<eng::Button>(true)) {
        button->setInteractable(false);
        buttons.emplace_back(button);
    }
}

eng::GameObject& LevelResultDialog::dialogRoot() const {
    eng::GameObject* root = panel.get();
    return root ? *root : gameObject();
}

PlayerManager* LevelResultDialog::player() const {
    ManagersRefs* refs = ManagersRefs::instance(world());
    return refs ? refs->playerManager.get() : nullptr;
}

const char* LevelResultDialog::resultWord(int score) {
    // Scores outside 0 to 3 are absorbed: a negative one reads as failed, one above 3 as complete.
    if (score <= 0) return "Failed !";
    return score >= 3 ? "Complete !" : "Passed";
}

void LevelResultDialog::ActivateButtons() {
    ScenesManager* scenes = scenesOf(world());
    const bool nextOpen = scenes && scenes->isNextLevelUnlocked();
    for (const eng::Ref<eng::Button>& ref : buttons) {
        eng::Button* button = ref.get();
        if (!button) continue;
        // Without a scenes manager nextOpen is false, so "ButtonNext" stays locked while the
        // others open.
        button->setInteractable(nextOpen || button->name() != "ButtonNext");
    }
}

void LevelResultDialog::startResultSequences(int score, int gained) {
    // A second result replaces the first rather than racing it.
    stopSequence(score_);
    stopSequence(bar_);
    // Without a bar no new sequence is stored below, so the stopped one's handle is dropped here.
    bar_ = {};
    score_ = startSequence(ShowScore(score));
    if (progressBarXP) {
        bar_ = startSequence(XPBarProgression(gained));
    } else {
        ActivateButtons();
    }
}

void LevelResultDialog::showStar(const eng::Ref<eng::GameObject>& star,
                                 const eng::Ref<eng::MoveAnimator>& anim, bool shown) {
    eng::GameObject* go = star.get();
    if (!go) return;
    go->setActive(shown);
    // Only a star that is shown plays its entrance, and it does so after being activated.
    if (eng::MoveAnimator* move = anim.get(); move && shown) move->moveIn(true);
}

eng::Sequence LevelResultDialog::ShowScore(int score) {
    co_await eng::Wait::seconds(kOpenDelay);
    OpenMenu();
    showStar(star1, star1Anim, score >= 1);
    showStar(star2, star2Anim, score >= 2);
    showStar(star3, star3Anim, score >= 3);
    if (eng::GameObject* effect = winEffect.get(); effect && score >= 3) effect->setActive(true);
    writeResultWord(resultWord(score));
}

void LevelResultDialog::setBar(int xp, int xpToLevelUp) {
    eng::RectTransform* bar = progressBarXP.get();
    // The threshold is the divisor below, so it has to be above 0.
    if (!bar || xpToLevelUp <= 0) return;
    // For example, 30 of 120 points on a track 400 wide puts the right edge at 100.
    bar->setOffsetMax({progressBarMaxWidth * float(xp) / float(xpToLevelUp), barEdgeY()});
}

void LevelResultDialog::showXp(int xp) {
    if (eng::Text* text = xpDisplay.get()) text->setText(std::to_string(xp));
}

float LevelResultDialog::stepWait() const {
    // At speed 2 each point takes 0.005 s instead of 0.01 s.
    return kStepWait / xpIncrementationSpeed;
}

eng::Sequence LevelResultDialog::XPBarProgression(int gained) {
    // Each round is one pass of the bar; a level-up starts the next round with the surplus.
    for (;;) {
        onBarStart(gained);
        PlayerManager* pm = player();
        // With a threshold of 0 the test below would see a level-up in each round and the surplus
        // would not shrink, so the experience is paid in one go and the loop is left.
        if (!pm || pm->xpToLevelUp <= 0) {
            if (pm) {
                eng::log::warn(
                    "{}: the player's xpToLevelUp is {}; the experience is paid "
                    "without the bar",
                    name(), pm->xpToLevelUp);
                pm->gainXP(gained);
            }
            ActivateButtons();
            co_return;
        }
        int current = pm->xp;
        const int threshold = pm->xpToLevelUp;
        // Landing exactly on the threshold counts as a level-up: 10 gained at 90 of 100 fills the
        // bar, and the next round runs with 0 to pay.
        const bool levelsUp = current + gained >= threshold;
        const int target = levelsUp ? threshold : current + gained;
        showXp(current);
        setBar(current, threshold);
        co_await eng::Wait::seconds(kBarStartWait);
        // Display only: current is a local copy and the profile is not changed here. The target is
        // included, so going from 90 to 100 draws eleven steps and ends on a full bar.
        while (current <= target) {
            setBar(current, threshold);
            showXp(current);
            ++current;
            co_await eng::Wait::seconds(stepWait());
        }
        // Fetched again because the sequence was suspended while counting, and the player manager
        // may have gone meanwhile.
        pm = player();
        if (!pm || !levelsUp) {
            // Only the last round pays through gainXP, and by then gained holds just what earlier
            // level-ups left over.
            if (pm) pm->gainXP(gained);
            ActivateButtons();
            co_return;
        }
        // Worked out before levelUp(), since it needs the experience and threshold of the level
        // just filled: 30 gained at 90 of 100 leaves 20.
        const int remainder = gained + pm->xp - pm->xpToLevelUp;
        pm->levelUp();
        if (levelUpEffect) spawnLevelUpEffect();
        co_await eng::Wait::seconds(kLevelUpWait);
        gained = remainder;
    }
}

void LevelResultDialog::describe(eng::TypeInfo<LevelResultDialog>& t) {
    t.base<UiDialogPanel>()
        .field("coins", &LevelResultDialog::coins)
        .field("progressBarXP", &LevelResultDialog::progressBarXP)
        .field("xpIncrementationSpeed", &LevelResultDialog::xpIncrementationSpeed)
        .field("winEffect", &LevelResultDialog::winEffect)
        .field("levelUpEffect", &LevelResultDialog::levelUpEffect)
        .field("star1", &LevelResultDialog::star1)
        .field("star2", &LevelResultDialog::star2)
        .field("star3", &LevelResultDialog::star3)
        .method("ActivateButtons", &LevelResultDialog::ActivateButtons);
}

}  // namespace fm
