// The shop through the program, with the mouse alone: a new player short of coins watches
// rewarded videos, buys and equips the White bow, finds it saved and in the menu character's
// hand; the shop speaks French.
#include "ui_dump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace fm::e2e {
namespace {

using nlohmann::json;

const std::string kShop = "MenuCanvas/ShopMenu/Panel/";
const std::string kBuy = kShop + "Card/Buy";
const std::string kYes = "MenuCanvas/YesNoBox/Panel/Box/Buttons/ButtonYes";
const std::string kOk = "MenuCanvas/OkBox/Panel/Box/Buttons/ButtonOk";
const std::string kQuestion = "MenuCanvas/YesNoBox/Panel/Box/Message";

/// Runs the main menu headless with `events` in the save folder `save` and dumps the interface
/// at the last frame; every click must find its button.
ScriptedRun runMenu(const std::string& test, const std::string& save, int frames,
                    const std::string& events, const std::string& extraArgs = "") {
    return runScripted(test,
                       "--scene MainScene --frames " + std::to_string(frames) + " " + extraArgs +
                           " --save-dir '" + save + "'",
                       "[" + events + "]", Clicks::MustHit);
}

/// The shop on the White bow (the second card of the bows), from frame 40 on.
std::string openOnTheWhiteBow() {
    return click(5, "MenuCanvas/MainButtons/Shop") + ", " + click(40, kShop + "Next");
}

/// Buy with too few coins, Yes to the video, and OK to the reward once the video has ended.
std::string watchAVideoFromTheCard(int frame) {
    return click(frame, kBuy) + ", " + click(frame + 30, kYes) + ", " + click(frame + 340, kOk);
}

/// The store's dump: one line per key.
std::string prefsDump(const std::string& save) {
    RunResult run = runGame("--save-dir '" + save + "' --prefs dump");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.output;
}

/// Pixels of a screen rectangle (bottom-left origin) that are pale, as the White bow's shaded
/// limbs are against the green backdrop, and that are dark brown, as the wooden bow's are.
struct BowPixels {
    int pale = 0, brown = 0;
};
BowPixels bowPixels(const Png& png, int x0, int y0, int w, int h) {
    BowPixels n;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const Png::Rgb p = png.at(x, y);
            if (p.g > 0.33f && p.b > 0.33f) ++n.pale;
            if (p.r < 0.4f && p.r > p.b + 0.06f && p.r >= p.g - 0.02f) ++n.brown;
        }
    return n;
}

/// The main menu drawn offscreen at 1280x720 with the progress of `save`.
Png menuShot(const std::string& test, const std::string& save) {
    const auto shot = outputDir(test) / (test + ".png");
    RunResult run = runGame("--scene MainScene --frames 60 --size 1280x720 --save-dir '" + save +
                            "' --screenshot '" + shot.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Png png;
    EXPECT_TRUE(png.load(shot)) << run.output;
    return png;
}

TEST(Shop, ANewPlayerEarnsCoinsWithVideosThenBuysAndEquipsTheWhiteBow) {
    const std::string save = (outputDir("shop_buy") / "save").string();
    // Short of coins, the card offers a video instead of the purchase.
    const ScriptedRun offer = runMenu("shop_offer", save + "_offer", 80,
                                      openOnTheWhiteBow() + ", " + click(60, kBuy), "--ads");
    EXPECT_EQ(textAt(offer.dump, kShop + "Card/Title"), "White bow");
    EXPECT_EQ(textAt(offer.dump, kShop + "Card/Buy/Price/Amount"), "120");
    EXPECT_EQ(textAt(offer.dump, kQuestion),
              "Not enought coins to buy this item\nWatch a small video clip to earn 100 coins?");

    // Two videos pay 200 coins; the third press asks to buy, Yes buys, the fourth equips.
    const std::string buying = openOnTheWhiteBow() + ", " + watchAVideoFromTheCard(60) + ", " +
                               watchAVideoFromTheCard(440) + ", " + click(820, kBuy);
    const ScriptedRun asked = runMenu("shop_asked", save + "_asked", 840, buying, "--ads");
    EXPECT_EQ(textAt(asked.dump, "MenuCanvas/Coins/Value"), "200");
    EXPECT_EQ(textAt(asked.dump, kQuestion), "Buy White bow for 120 coins?");

    const ScriptedRun bought =
        runMenu("shop_buy", save, 1000,
                buying + ", " + click(850, kYes) + ", " + click(890, kOk) + ", " +
                    click(930, kBuy) + ", " + click(960, kShop + "Close"),
                "--ads");
    EXPECT_EQ(textAt(bought.dump, "MenuCanvas/Coins/Value"), "80");
    EXPECT_TRUE(element(bought.dump, kShop + "Title").is_null()) << "the shop is closed";

    const std::string prefs = prefsDump(save);
    EXPECT_NE(prefs.find(R"("WeaponUsedId" int 1)"), std::string::npos) << prefs;
    EXPECT_NE(
        prefs.find(R"("itemWithId1" string "{\"level\":0,\"Quantity\":1,\"isEquiped\":true}")"),
        std::string::npos)
        << prefs;
    EXPECT_NE(
        prefs.find(R"("itemWithId0" string "{\"level\":0,\"Quantity\":1,\"isEquiped\":false}")"),
        std::string::npos)
        << prefs;
    EXPECT_NE(prefs.find(R"("Coins" int 80)"), std::string::npos) << prefs;

    // The character holds the pale bow where a new player's character holds the wooden one:
    // the limbs' far tip, left of the body.
    const Png before = menuShot("shop_character_new", (outputDir("shop_new") / "save").string());
    const Png after = menuShot("shop_character_white_bow", save);
    ASSERT_EQ(after.width, 1280);
    // Left of the body, where only the bow's upper limb and its string are drawn.
    const BowPixels wood = bowPixels(before, 100, 320, 80, 50);
    const BowPixels pale = bowPixels(after, 100, 320, 80, 50);
    EXPECT_GT(wood.brown, 200) << "the new player's wooden bow";
    EXPECT_GT(pale.pale, 2 * wood.pale + 100) << "the White bow in hand";
    EXPECT_LT(pale.brown, wood.brown / 4) << "the wooden bow put away";
}

TEST(Shop, TheCardFollowsTheCategoriesAndSpeaksFrench) {
    const std::string save = (outputDir("shop_fr") / "save").string();
    const ScriptedRun fr =
        runMenu("shop_fr", save, 60, click(5, "MenuCanvas/MainButtons/Shop"), "--lang fr");
    EXPECT_EQ(textAt(fr.dump, kShop + "Title"), "Boutique");
    EXPECT_EQ(textAt(fr.dump, kShop + "Categories/Bows/Label"), "Arcs");
    EXPECT_EQ(textAt(fr.dump, kShop + "Card/Title"), "Arc simple");
    EXPECT_EQ(textAt(fr.dump, kShop + "Card/Equiped"), "Équipé");
    EXPECT_EQ(textAt(fr.dump, kShop + "Level"), "Niv: 1");

    const struct {
        const char* category;
        const char* firstItem;
    } rows[] = {{"Arrows", "Simple arrows"}, {"Items", "Quiver"}, {"Bows", "Simple bow"}};
    for (const auto& r : rows) {
        const ScriptedRun run = runMenu(std::string("shop_") + r.category, save, 80,
                                        click(5, "MenuCanvas/MainButtons/Shop") + ", " +
                                            click(40, kShop + "Categories/" + r.category));
        EXPECT_EQ(textAt(run.dump, kShop + "Card/Title"), r.firstItem) << r.category;
        EXPECT_TRUE(element(run.dump, kShop + "Previous").is_null()) << r.category;
        EXPECT_EQ(element(run.dump, kShop + "Next")["interactable"], true) << r.category;
        int points = 0;
        for (const json& e : run.dump["elements"])
            if (e.value("path", "").rfind(kShop + "Points/", 0) == 0) ++points;
        EXPECT_EQ(points, 4) << r.category;
    }
}

}  // namespace
}  // namespace fm::e2e
