/*
 * Turns an arrow hit into an opened chest. A collision with an arrow leads to OpenChest, which
 * starts the lid animation on the ChestManager, adds its prize to the level session and returns
 * the shot to the player's weapon. The ChestManager's isOpened flag is what keeps a chest from
 * paying twice.
 */
#include "adventure/chests/LevelChest.h"

#include "engine/physics/physics_types.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "gameplay/ArcherLevelController.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/HashID.h"
#include "gameplay/PlayerController.h"
#include "gameplay/WeaponManager.h"
#include "menus/ChestManager.h"

namespace fm {

void LevelChest::start() {
    if (!chest) chest.reset(getComponent<ChestManager>());
    if (!chest) gameplayWarn(world(), name(), "LevelChest has no ChestManager to open");
}

void LevelChest::onCollisionEnter(const eng::Collision& collision) {
    const eng::GameObject* other = collision.gameObject;
    if (!other || (other->tag() != "Arrow" && other->tag() != "ArrowFire")) return;
    OpenChest();
    _onHit.invoke();
}

void LevelChest::OpenChest() {
    ChestManager* opened = chest.get();
    if (!opened || opened->isOpened) return;
    // Set before the animation and the payment, so a second arrow arriving while the lid still
    // moves returns at the check above.
    opened->isOpened = true;
    opened->startSequence(opened->OpenChestAnimation(false));
    if (auto* session = world().findObjectOfType<ArcherLevelController>())
        session->AddCoins(opened->prize);
    giveShotBack();
}

void LevelChest::giveShotBack() {
    // The shared HashID reference is tried first; the search through the world is only the
    // fallback. Without a player or a current weapon no shot is returned.
    PlayerController* player = HashID::instance(world()).playerController.get();
    if (!player) player = world().findObjectOfType<PlayerController>();
    if (WeaponManager* weapon = player ? player->getCurrentWeaponManager() : nullptr)
        weapon->shotWeaponCountDecrement();
}

void LevelChest::describe(eng::TypeInfo<LevelChest>& t) {
    t.field("chest", &LevelChest::chest)
        .field("_onHit", &LevelChest::_onHit)
        .method("OpenChest", &LevelChest::OpenChest);
}

}  // namespace fm
