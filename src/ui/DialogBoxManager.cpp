/*
 * Gives callers one way to reach the scene's message boxes. instance finds the manager and caches
 * it in the World's UI record; the show methods then set who gets the answer before opening the
 * box. A box reference left unset makes its call do nothing.
 */
#include "ui/DialogBoxManager.h"

#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "ui/CoinsSpawner.h"
#include "ui/InfoDisplayController.h"
#include "ui/UiScene.h"

namespace fm {

namespace {
// A manager marked for destroy still exists for a while but counts as gone, so a box of a closing
// scene is not used.
bool usable(const DialogBoxManager* m) {
    return m && !m->gameObject().isMarkedForDestroy();
}
}  // namespace

DialogBoxManager* DialogBoxManager::instance(eng::World& world) {
    UiScene& scene = UiScene::of(world);
    if (DialogBoxManager* kept = scene.dialogBoxManager.get(); usable(kept)) return kept;
    DialogBoxManager* found = nullptr;
    for (DialogBoxManager* m : world.findObjectsOfType<DialogBoxManager>())
        if (usable(m)) {
            found = m;
            break;
        }
    // Finding none stores null, so the next call searches again and picks up a manager that has
    // appeared since.
    scene.dialogBoxManager.reset(found);
    return found;
}

void DialogBoxManager::awake() {
    UiScene::of(world());
}

void DialogBoxManager::ShowOkMessage(const std::string& message) {
    InfoDisplayController* box = okDialogBox.get();
    if (!box) return;
    // Drops any asker set on the box earlier, which would otherwise receive this OK.
    box->setCallback(nullptr);
    box->DisplayMessage(message);
}

void DialogBoxManager::AskYesNo(const std::string& question, IInputAnswer& asker) {
    InfoDisplayController* box = yesNoDialogBox.get();
    if (!box) return;
    box->setCallback(&asker);
    box->DisplayMessage(question);
}

void DialogBoxManager::ShowCoinsEffect(const std::string& message) {
    ShowOkMessage(message);
    InfoDisplayController* box = okDialogBox.get();
    CoinsSpawner::SpawnCoinsOn(box ? &box->gameObject() : nullptr);
}

void DialogBoxManager::describe(eng::TypeInfo<DialogBoxManager>& t) {
    t.field("yesNoDialogBox", &DialogBoxManager::yesNoDialogBox)
        .field("okDialogBox", &DialogBoxManager::okDialogBox)
        .method("ShowOkMessage", &DialogBoxManager::ShowOkMessage);
}

}  // namespace fm
