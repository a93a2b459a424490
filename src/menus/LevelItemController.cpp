/*
 * Shows one level as a menu row, with its name, lock and stars, and reacts to a press on it. setId
 * picks the level, registers the row with the scenes manager under that level's id and draws it;
 * later notices redraw it through UpdateFromChange. The row keeps the id and looks the record up
 * at each use, so no pointer into the manager's levels is held between calls. A press starts an
 * unlocked level or shows a message for a locked one.
 */
#include "menus/LevelItemController.h"

#include "core/ScenesManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "engine/uikit/text.h"
#include "ui/DialogBoxManager.h"

namespace fm {

namespace {
void show(const eng::Ref<eng::GameObject>& part, bool shown) {
    if (eng::GameObject* go = part.get()) go->setActive(shown);
}

// The first level with that id, as getLevelFromId finds it, without its error line: a row
// whose level went away simply shows nothing.
SimpleLevel* firstLevelWithId(ScenesManager& scenes, int id) {
    for (SimpleLevel& level : scenes.levels)
        if (level.SceneID == id) return &level;
    return nullptr;
}
}  // namespace

void LevelItemController::start() {
    // A row without a Button on its own object gets no listener here.
    if (eng::Button* button = getComponent<eng::Button>())
        button->onClick.addListener(*this, [this] { OnClick(); });
}

void LevelItemController::onDestroy() {
    unregister();
}

SimpleLevel* LevelItemController::level() const {
    if (!hasLevel_) return nullptr;
    ScenesManager* scenes = scenesOf(world());
    return scenes ? firstLevelWithId(*scenes, levelId_) : nullptr;
}

void LevelItemController::setId(int id_p) {
    ScenesManager* scenes = scenesOf(world());
    SimpleLevel* found = scenes ? scenes->getLevelFromId(id_p) : nullptr;
    // For an id without a level this makes level() return null, so the refresh below leaves the
    // display as it was and a press does nothing.
    hasLevel_ = found != nullptr;
    levelId_ = id_p;
    if (found) registerAs(std::to_string(found->SceneID));
    refreshDisplay();
}

void LevelItemController::UpdateFromChange(const std::optional<std::string>&) {
    refreshDisplay();
}

void LevelItemController::registerAs(const std::string& key) {
    unregister();  // a row told a second id hears only its new level
    if (ScenesManager* scenes = scenesOf(world())) {
        scenes->addObserver(this, key);
        // Stored only once the row is registered, so a non-empty key means there is a registration
        // to remove, and under which key.
        observerKey_ = key;
    }
}

void LevelItemController::unregister() {
    if (observerKey_.empty()) return;
    // The manager may already be gone when the row is destroyed; the key is cleared either way,
    // which makes a second call do nothing.
    if (ScenesManager* scenes = scenesOf(world())) scenes->removeObserver(this, observerKey_);
    observerKey_.clear();
}

void LevelItemController::refreshDisplay() {
    const SimpleLevel* shown = level();
    if (!shown) return;
    eng::Text* text = m_levelText.get();
    if (text) text->setText(shown->Name);
    const bool unlocked = shown->isUnlocked;
    show(m_levelLocked, !unlocked);
    show(m_levelScoreParent, unlocked);
    // A name written on the row's own object stays: hiding it would hide the whole button.
    if (text && &text->gameObject() != &gameObject()) text->gameObject().setActive(unlocked);
    // A locked row leaves its stars as they were; they are set again by the first refresh after
    // unlocking.
    if (!unlocked) return;
    // Score 0 shows no star, 1 the first, 2 the first two, and 3 or more all three.
    show(m_levelGoldStar1, shown->Score > 0);
    show(m_levelGoldStar2, shown->Score >= 2);
    show(m_levelGoldStar3, shown->Score > 2);
}

void LevelItemController::OnClick() {
    UseObject();
}

void LevelItemController::UseObject() {
    SimpleLevel* target = level();
    if (!target) return;
    // The lock is read from the record at the time of the press, not from what the row last
    // displayed.
    if (target->isUnlocked) {
        target->UseItem(world());
        return;
    }
    // Without a dialog manager, pressing a locked level does nothing.
    if (DialogBoxManager* boxes = DialogBoxManager::instance(world()))
        boxes->ShowOkMessage(traduction(world(), kLockedMessage));
}

void LevelItemController::describe(eng::TypeInfo<LevelItemController>& t) {
    t.field("m_levelText", &LevelItemController::m_levelText)
        .field("m_levelScoreParent", &LevelItemController::m_levelScoreParent)
        .field("m_levelGoldStar1", &LevelItemController::m_levelGoldStar1)
        .field("m_levelGoldStar2", &LevelItemController::m_levelGoldStar2)
        .field("m_levelGoldStar3", &LevelItemController::m_levelGoldStar3)
        .field("m_levelLocked", &LevelItemController::m_levelLocked)
        .method("setId", &LevelItemController::setId)
        .method("OnClick", &LevelItemController::OnClick)
        .method("UseObject", &LevelItemController::UseObject);
}

}  // namespace fm
