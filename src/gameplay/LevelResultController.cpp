/*
 * Feeds the shared result dialog from the result kept by the scenes manager. After start() has
 * registered this object as observer, a notification fills the level and coin texts and starts the
 * base class's score and bar sequences. Those sequences call back into the overrides here for the
 * result word and the level-up effect. Replay reads the same stored result.
 */
#include "gameplay/LevelResultController.h"

#include "base/log.h"
#include "core/ScenesManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/text.h"

namespace fm {

void LevelResultController::start() {
    // The shared set-up runs first, so the bar width and the buttons are ready before a result can
    // arrive.
    LevelResultDialog::start();
    if (ScenesManager* scenes = scenesOf(world()))
        scenes->setLevelResultObserver(this);
    else
        eng::log::warn("{}: no scenes manager in this run; no level result will reach it", name());
}

void LevelResultController::UpdateFromChange(const std::optional<std::string>&) {
    ScenesManager* scenes = scenesOf(world());
    if (!scenes) return;
    const SimpleLevelResult& r = scenes->levelResult;
    const SimpleLevel* played = scenes->getLevelFromId(r.id);
    if (eng::Text* text = level.get()) text->setText(played ? played->SceneName : std::string());
    if (eng::Text* text = coins.get()) text->setText(std::to_string(r.pickedUpCoins));
    startResultSequences(r.score, r.xPGain);
}

void LevelResultController::writeResultWord(const std::string& word) {
    if (eng::Text* text = banner.get()) text->setText(word);
}

void LevelResultController::spawnLevelUpEffect() {
    eng::RectTransform* bar = progressBarXP.get();
    // The template is dereferenced unchecked; XPBarProgression calls this only when levelUpEffect
    // is set.
    eng::GameObject& effect =
        world().instantiate(*levelUpEffect.get(), bar ? &bar->transform() : nullptr);
    // The x offset is the full bar's width, as the bar has just filled.
    effect.transform().setLocalPosition({progressBarMaxWidth, 0, -3.5f});
}

void LevelResultController::Replay() {
    ScenesManager* scenes = scenesOf(world());
    if (!scenes) return;
    if (SimpleLevel* played = scenes->getLevelFromId(scenes->levelResult.id))
        played->UseItem(world());
}

void LevelResultController::describe(eng::TypeInfo<LevelResultController>& t) {
    t.base<LevelResultDialog>()
        .field("level", &LevelResultController::level)
        .field("banner", &LevelResultController::banner)
        .method("Replay", &LevelResultController::Replay);
}

}  // namespace fm
