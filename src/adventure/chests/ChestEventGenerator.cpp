/*
 * Decides by chance whether a level gets a treasure chest and puts it in the world. SpawnChest is
 * the entry point, also exposed by name through describe. It first weighs a random draw against
 * the player's luck, then draws a spot and a colour, and hands both to place, which makes the copy
 * and plays the sound. Nothing is remembered between calls, so each call is a new roll that may
 * place another chest.
 */
#include "adventure/chests/ChestEventGenerator.h"

#include "base/random.h"
#include "core/ItemsId.h"
#include "core/PlayerManager.h"
#include "core/SimpleItem.h"
#include "economy/EconomyRefs.h"
#include "economy/GameInventoryManager.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/GameplayScene.h"
#include "world/SoundManager.h"

namespace fm {

void ChestEventGenerator::SpawnChest() {
    // A CheckCanSpawnChest on the same object may already have asked for its removal; such a
    // generator must place nothing.
    if (gameObject().isMarkedForDestroy()) return;
    // With a luck of 0.1 a draw of 0.25 fails, but the equipped ring lowers it to 0.05 and it
    // succeeds.
    if (chanceDraw() >= playerLuck()) return;
    if (positionSpawns.empty()) {
        gameplayWarn(world(), name(), "no spot in positionSpawns: no chest is placed");
        return;
    }
    // The upper bound of range is exclusive, so the index stays inside the list; the empty list
    // was turned away above.
    eng::Transform* spot =
        positionSpawns[random().range(0, static_cast<int>(positionSpawns.size()))].get();
    const eng::GameObject* chest = chestFor(random().range(0, 100)).get();
    // Either reference may be unset even after a successful roll. The call then ends with a
    // warning and does not draw again.
    if (!spot || !chest) {
        gameplayWarn(world(), name(),
                     spot ? "the drawn chest has no template: no chest is placed"
                          : "the drawn spot is gone: no chest is placed");
        return;
    }
    place(*chest, *spot);
}

const eng::TemplateRef& ChestEventGenerator::chestFor(int a) const {
    // With the default weights, draws 0 to 49 give lowChest, 50 to 84 normalChest and 85 to 99
    // highChest.
    if (a < brownProba) return lowChest;
    if (a < brownProba + blueProba) return normalChest;
    return highChest;
}

float ChestEventGenerator::chanceDraw() {
    float r = random().value();
    auto* inventory = registryManager<GameInventoryManager>(world());
    const SimpleItem* ring = inventory ? inventory->getItemFromID(ItemsId::Ring) : nullptr;
    // The bonus is taken off the draw, not added to the luck, so the result can be negative.
    if (ring && ring->isEquiped) r -= kRingBonus;
    return r;
}

float ChestEventGenerator::playerLuck() {
    const PlayerManager* player = registryManager<PlayerManager>(world());
    return player ? player->luck : kDefaultLuck;
}

void ChestEventGenerator::place(const eng::GameObject& chest, eng::Transform& spot) {
    eng::GameObject& copy = world().instantiate(chest, &spot);
    // Clearing the local pose makes the chest take the spot's position and rotation, whatever
    // offset its template was saved with.
    copy.transform().setLocalPosition({0, 0, 0});
    copy.transform().setLocalRotation(eng::math::identity());
    gameplayLog(world(), name(), "placed the chest " + chest.name() + " at " + spot.name());
    if (appearSound)
        if (SoundManager* sound = SoundManager::of(world()))
            sound->playAudioClipOneShot(appearSound, copy.transform().position());
}

void ChestEventGenerator::describe(eng::TypeInfo<ChestEventGenerator>& t) {
    t.field("eventName", &ChestEventGenerator::eventName)
        .field("highChest", &ChestEventGenerator::highChest)
        .field("goldProba", &ChestEventGenerator::goldProba)
        .field("normalChest", &ChestEventGenerator::normalChest)
        .field("blueProba", &ChestEventGenerator::blueProba)
        .field("lowChest", &ChestEventGenerator::lowChest)
        .field("brownProba", &ChestEventGenerator::brownProba)
        .field("appearSound", &ChestEventGenerator::appearSound)
        .field("positionSpawns", &ChestEventGenerator::positionSpawns)
        .method("SpawnChest", &ChestEventGenerator::SpawnChest)
        .method("IncrementSessionPlayed", &ChestEventGenerator::IncrementSessionPlayed);
}

}  // namespace fm
