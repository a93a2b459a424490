// The HUD key panel follows the inventory's magic key, picked up and spent in the level.
#include "adventure/mechanisms/ItemPickup.h"
#include "adventure/mechanisms/KeyDisplay.h"
#include "economy/EconomyRefs.h"
#include "economy/GameInventoryManager.h"
#include "engine/uikit/image.h"
#include "mechanisms_world.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Two objects as a JSON list body, ready for either load method. The pickup's item 5 has to be the
// one KeyDisplay::MAGIC_KEY_ID stands for, because the tests pick up the former and read the
// quantity of the latter.
const std::string kHud =
    R"({"name": "Hud", "components": {"KeyDisplay": {"panel": "@/Hud/KeyPanel", "keyImage": "@/Hud/KeyPanel/Icon:Image"}},
        "children": [{"name": "KeyPanel", "children": [{"name": "Icon", "components": {"Image": {}}}]}]},
       {"name": "Key", "components": {"ItemPickup": {"itemId": 5}}})";

// Reads the panel's own active flag, whatever the state of its parents.
bool panelShown(MechanismsWorld& m) {
    return m.object("Hud").transform().find("KeyPanel")->gameObject().activeSelf();
}

TEST(KeyDisplay, ShowsThePanelWhileTheInventoryHoldsTheKey) {
    MechanismsWorld m;
    m.loadWithManagers(kHud);
    EXPECT_FALSE(panelShown(m)) << "no key at the start";
    eng::Image& icon =
        *m.object("Hud").transform().find("KeyPanel/Icon")->getComponent<eng::Image>();
    auto* inventory = registryManager<GameInventoryManager>(m.world());
    // The picture is already in place while the panel is hidden, before any key has been picked
    // up.
    EXPECT_EQ(icon.sprite.name, "magic_key") << "the key item's picture";

    ItemPickup& key = m.component<ItemPickup>("Key");
    key.Pick();
    EXPECT_TRUE(panelShown(m));
    // A second pick must not stack: the quantity stays 1, so the single Spend below is enough to
    // hide the panel.
    key.Pick();  // one key at most
    EXPECT_EQ(inventory->getItemFromID(KeyDisplay::MAGIC_KEY_ID)->Quantity, 1);
    key.Spend();
    EXPECT_FALSE(panelShown(m));
    // Spending with none left keeps the quantity at 0 and does not take it below.
    key.Spend();
    EXPECT_EQ(inventory->getItemFromID(KeyDisplay::MAGIC_KEY_ID)->Quantity, 0);
}

TEST(KeyDisplay, AKeyKeptFromAnEarlierRunShowsAtStartAndADisabledDisplayStopsListening) {
    MechanismsWorld first;
    first.loadWithManagers(kHud);
    first.component<ItemPickup>("Key").Pick();
    // The second world reads the store the first one wrote to, so the panel has to show without
    // any pick in this world.
    MechanismsWorld later(first.store);
    later.loadWithManagers(kHud);
    EXPECT_TRUE(panelShown(later));
    // Once disabled, the display keeps its last state. The key is spent but the panel stays up,
    // which shows that it no longer reacts to the inventory.
    later.component<KeyDisplay>("Hud").setEnabled(false);
    later.component<ItemPickup>("Key").Spend();
    EXPECT_TRUE(panelShown(later)) << "no longer told of the key";
}

// A bare scene has no registry and so no inventory to reach through it. Both the pickup and a
// direct updateUI call have to cope with that, and the panel must end up hidden.
TEST(KeyDisplay, WithoutARegistryDoesNothing) {
    MechanismsWorld m;
    m.loadBare(kHud);
    m.component<ItemPickup>("Key").Pick();
    m.component<KeyDisplay>("Hud").updateUI();
    EXPECT_FALSE(panelShown(m));
}

}  // namespace
}  // namespace fm::test
