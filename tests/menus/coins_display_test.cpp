// The menu's coin counter follows the purse while enabled.
#include "core/GameManager.h"
#include "engine/uikit/text.h"
#include "menus/CoinsDisplay.h"
#include "menus_world.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fm::test {
namespace {

// Takes one purse through enabled, disabled and enabled again, checking both the shown text and
// the entries in gm.observers, because a doubled registration would leave the text looking right.
TEST(CoinsDisplay, FollowsTheCoinsWhileEnabledAndRegistersOnce) {
    UiWorld u(registerMenusTestTypes);
    u.cw.loadWithManagers("{}", R"({"name": "Coins", "components": {"Text": {},
        "CoinsDisplay": {"coinDisplay": "@/Coins:Text"}}})");
    GameManager& gm = u.cw.game();
    auto& display = u.get<CoinsDisplay>("Coins");
    auto& text = u.get<eng::Text>("Coins");
    // Matches on this very component as well as the id, so other observers of the game manager do
    // not disturb the count.
    auto registrations = [&] {
        return std::count_if(gm.observers.begin(), gm.observers.end(), [&](const ObserverInfo& o) {
            return o.observer.get() == &display && o.idString == "coins";
        });
    };
    EXPECT_EQ(text.text, "0");
    gm.AddCoins(15);
    EXPECT_EQ(text.text, "15");

    display.setEnabled(false);
    gm.AddCoins(5);
    EXPECT_EQ(text.text, "15") << "not told while disabled";
    EXPECT_EQ(registrations(), 0);

    display.setEnabled(true);
    EXPECT_EQ(text.text, "20") << "registering again refreshes it";
    display.setEnabled(true);
    EXPECT_EQ(registrations(), 1);
    gm.RemoveCoins(8);
    // 20 less 8 leaves 12, read after 0.6 s of frames, whereas the additions above are checked at
    // once.
    u.run(0.6f);
    EXPECT_EQ(text.text, "12");
}

}  // namespace
}  // namespace fm::test
