/*
 * Carries out the two answers of the quit panel and registers both as methods, so they can be
 * found by name.
 */
#include "core/ExitGame.h"

#include "core/GameManager.h"
#include "core/ManagersRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

namespace fm {

void ExitGame::Cancel() {
    if (eng::GameObject* panel = confirmationPanel.get()) panel->setActive(false);
}

void ExitGame::Confirmation() {
    ManagersRefs* refs = ManagersRefs::instance(world());
    // Quitting does not depend on the registry: without a GameManager the world is told directly,
    // as GameManager::Quit does itself.
    if (GameManager* gm = refs ? refs->gameManager.get() : nullptr)
        gm->Quit();
    else
        world().quit();
}

void ExitGame::describe(eng::TypeInfo<ExitGame>& t) {
    t.field("confirmationPanel", &ExitGame::confirmationPanel)
        .method("Cancel", &ExitGame::Cancel)
        .method("Confirmation", &ExitGame::Confirmation);
}

}  // namespace fm
