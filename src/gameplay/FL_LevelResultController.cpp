/*
 * Fills in the level result dialog and adds a replay button and a next-level action to it.
 * ShowLevelResults writes the texts, refreshes the replay button and then starts the result
 * sequences of LevelResultDialog. The smaller methods supply the parts that depend on this layout:
 * the result word in the title, the bar's edge, the level-up effect and the XP line. Texts or a
 * bar that are not set are skipped.
 */
#include "gameplay/FL_LevelResultController.h"

#include "core/ScenesManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/text.h"
#include "gameplay/ReplayShotButton.h"

namespace fm {

namespace {
void setText(const eng::Ref<eng::Text>& ref, std::string value) {
    if (eng::Text* text = ref.get()) text->setText(std::move(value));
}
}  // namespace

void FL_LevelResultController::start() {
    // The replay button joins the row before LevelResultDialog::start runs; without a row none is
    // added.
    if (eng::Transform* row = dialogRoot().transform().find(buttonsPath()))
        ReplayShotButton::addTo(*row, "ButtonReplay", dialogRoot());
    LevelResultDialog::start();
}

void FL_LevelResultController::ShowLevelResults(const std::string& levelName, int score,
                                                int pickedCoins, const std::string& targetText,
                                                const std::string& arrowsText, int xp) {
    setText(coins, std::to_string(pickedCoins));
    setText(target, targetText);
    setText(arrow, arrowsText);
    // Ends in a space because writeResultWord appends to this text. Setting the title after that
    // call would wipe the word.
    setText(levelTitle, levelName + " ");
    // Looks for the button that start added, by its path under the dialog; if none was added,
    // there is nothing to refresh.
    if (eng::Transform* replay = dialogRoot().transform().find(std::string(buttonsPath()) + "/" +
                                                               ReplayShotButton::kName))
        if (auto* button = replay->gameObject().getComponent<ReplayShotButton>()) button->refresh();
    startResultSequences(score, xp);
    // Without a bar the buttons were made usable at once; again once the opening has begun.
    if (!progressBarXP) invoke("ActivateButtons", 0.1f, [this] { ActivateButtons(); });
}

void FL_LevelResultController::writeResultWord(const std::string& word) {
    // Appends to what is there, so each further call adds another word until ShowLevelResults sets
    // the title afresh.
    if (eng::Text* title = levelTitle.get())
        title->setText(title->text + traduction(world(), word));
}

float FL_LevelResultController::barEdgeY() const {
    eng::RectTransform* bar = progressBarXP.get();
    return bar ? bar->offsetMax().y : 0;
}

void FL_LevelResultController::spawnLevelUpEffect() {
    eng::RectTransform* bar = progressBarXP.get();
    eng::Transform* parent = bar ? bar->transform().parent() : nullptr;
    eng::GameObject& effect = world().instantiate(*levelUpEffect.get(), parent);
    // Half the bar's full width along x: a width of 400 places the effect at 200.
    effect.transform().setLocalPosition({progressBarMaxWidth * 0.5f, 0, 0});
}

// A gain of 25 reads "Xp (+25) :", with "Xp" replaced by its translation.
void FL_LevelResultController::onBarStart(int gained) {
    setText(XPGained, traduction(world(), "Xp") + " (+" + std::to_string(gained) + ") :");
}

void FL_LevelResultController::PlayNextlevel() {
    ScenesManager* scenes = scenesOf(world());
    if (!scenes) return;
    // Takes the level whose id follows the one just played; when the lookup finds none, nothing
    // happens.
    if (SimpleLevel* next = scenes->getLevelFromId(scenes->levelResult.id + 1))
        next->UseItem(world());
}

void FL_LevelResultController::describe(eng::TypeInfo<FL_LevelResultController>& t) {
    t.base<LevelResultDialog>()
        .field("levelTitle", &FL_LevelResultController::levelTitle)
        .field("arrow", &FL_LevelResultController::arrow)
        .field("target", &FL_LevelResultController::target)
        .field("XPGained", &FL_LevelResultController::XPGained)
        .method("PlayNextlevel", &FL_LevelResultController::PlayNextlevel);
}

}  // namespace fm
