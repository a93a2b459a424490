/*
 * Keeps a panel in step with the inventory's count of one item. start subscribes and draws the
 * first state, each later notice leads back to updateUI, and onDisable unsubscribes.
 */
#include "adventure/mechanisms/KeyDisplay.h"

#include "economy/EconomyRefs.h"
#include "economy/GameInventoryManager.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/image.h"

#include <string>

namespace fm {

namespace {
// Gives "5", the same text ItemPickup::Pick sends as its notice for item 5; adding and removing
// share it, so the two ids cannot differ.
const std::string& keyObserverId() {
    static const std::string id = std::to_string(KeyDisplay::MAGIC_KEY_ID);
    return id;
}
}  // namespace

void KeyDisplay::start() {
    if (!ManagersRefs::instance(world())) return;
    auto* inventory = registryManager<GameInventoryManager>(world());
    if (!inventory) return;
    inventory->addObserver(this, keyObserverId());
    const SimpleItem* key = inventory->getItemFromID(MAGIC_KEY_ID);
    if (eng::Image* image = keyImage.get(); image && key && !key->Image.name.empty())
        image->sprite = key->Image;
    // Covers a key already held, which no new notice would announce.
    updateUI();
}

void KeyDisplay::onDisable() {
    if (!ManagersRefs::instance(world())) return;
    if (auto* inventory = registryManager<GameInventoryManager>(world()))
        inventory->removeObserver(this, keyObserverId());
}

void KeyDisplay::updateUI() {
    eng::GameObject* shown = panel.get();
    if (!shown) return;
    auto* inventory = registryManager<GameInventoryManager>(world());
    // With no inventory the test fails too, so the panel is hidden.
    if (inventory && inventory->HasItem(MAGIC_KEY_ID))
        shown->setActive(true);
    else if (shown->activeSelf())
        shown->setActive(false);
}

// The argument is ignored because updateUI reads the count afresh.
void KeyDisplay::UpdateFromChange(const std::optional<std::string>&) {
    updateUI();
}

void KeyDisplay::describe(eng::TypeInfo<KeyDisplay>& t) {
    t.field("panel", &KeyDisplay::panel)
        .field("keyImage", &KeyDisplay::keyImage)
        .method("updateUI", &KeyDisplay::updateUI);
}

}  // namespace fm
