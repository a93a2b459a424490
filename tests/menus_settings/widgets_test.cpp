// The progress bar, the statistics panel, the safe area after a resize and the menu intro.
#include "core/PlayerManager.h"
#include "economy/CollectionableObjectsManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/uikit/image.h"
#include "engine/uikit/move_animator.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/sprite.h"
#include "engine/uikit/text.h"
#include "menus/CanvasSafeArea.h"
#include "menus/MenuIntroController.h"
#include "menus/PlayerStatsMenuController.h"
#include "menus/ProgressBarController.h"
#include "settings_world.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// A 200-wide frame whose fill is anchored to its left edge and starts empty.
std::string barScene(bool inLayout) {
    // The flag is spliced in as a bare JSON literal, so both modes share one scene. The fill's two
    // anchors have x = 0, which makes its width equal to sizeDelta.x, while y from 0 to 1
    // stretches it to the frame's height.
    return std::string(R"({"name": "Hud", "components": {"RectTransform": {}, "Canvas": {}},
      "children": [
        {"name": "Value", "components": {"RectTransform": {}, "Text": {}}},
        {"name": "Bar", "components": {"RectTransform": {"sizeDelta": [200, 20]},
            "ProgressBarController": {"m_XpDisplay": "@/Hud/Value:Text",
              "m_progressBarXP": "@/Hud/Bar/Fill:RectTransform",
              "m_progressBarParent": "@/Hud/Bar:RectTransform", "m_isInLayout": )") +
           (inLayout ? "true" : "false") + R"(}},
          "children": [{"name": "Fill", "components": {"RectTransform": {
              "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]}}}]}]})";
}

// Runs the same table with and without m_isInLayout, since the visible result has to be the same
// in both modes. Each mode gets its own world, so nothing carries over from the first pass.
TEST(ProgressBar, FillsItsFrameInProportionAndNeverLeavesIt) {
    struct Row {
        int value, maximum;
        float width;
    };
    // Widths are value / maximum of the 200-wide frame, held between 0 and 200: 30/120 gives 50,
    // 300/120 stops at 200 and -20/120 stops at 0. A maximum of 0 must not divide: 10/0 counts as
    // full and 0/0 as empty.
    const Row rows[] = {
        {0, 120, 0},     {30, 120, 50}, {60, 120, 100}, {120, 120, 200},
        {300, 120, 200}, {-20, 120, 0}, {10, 0, 200},   {0, 0, 0},
    };
    for (bool inLayout : {false, true}) {
        SettingsWorld w;
        w.load(barScene(inLayout));
        auto& bar = w.get<ProgressBarController>("Hud/Bar");
        auto& frame = w.get<eng::RectTransform>("Hud/Bar");
        auto& fill = w.get<eng::RectTransform>("Hud/Bar/Fill");
        // The full width comes from the frame's sizeDelta and is already known after the single
        // frame that load runs, before the first setXp.
        EXPECT_FLOAT_EQ(bar.m_progressBarMaxWidth, 200);
        for (const Row& r : rows) {
            bar.setXp(r.value, r.maximum);
            const std::string where = std::to_string(r.value) + "/" + std::to_string(r.maximum) +
                                      (inLayout ? " in layout" : " by its edge");
            EXPECT_FLOAT_EQ(fill.rect().width(), r.width) << where;
            // Width alone would not catch a fill that grows about its centre: a 50-wide one would
            // stick out 25 to the left of the frame.
            EXPECT_FLOAT_EQ(fill.canvasRect().min.x, frame.canvasRect().min.x) << where;
            // Only the bar is clamped. The stored value and the text keep what was passed in, so
            // 300 of 120 still reads "300" and -20 reads "-20".
            EXPECT_EQ(bar.m_xp, r.value) << where;
            EXPECT_EQ(w.get<eng::Text>("Hud/Value").text, std::to_string(r.value)) << where;
        }
        frame.sizeDelta = {400, 20};  // the frame grew since the bar started
        // setXp has to measure the frame again: 30/120 of 400 is 100, whereas the width remembered
        // from the start would give 50.
        bar.setXp(30, 120);
        EXPECT_FLOAT_EQ(bar.m_progressBarMaxWidth, 400);
        EXPECT_FLOAT_EQ(fill.rect().width(), 100);
    }
}

// Opens the menu twice with a change of the profile in between, so that values captured at load or
// at the first opening would show up as stale text or a stale bar.
TEST(PlayerStatsMenu, EachOpeningShowsTheProfileAsItIsThen) {
    SettingsWorld w;
    // The panel starts inactive and precisionDisplay is left out of the references, so opening has
    // to cope with a display that is not set.
    w.load(R"({"name": "Menu", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
      {"name": "Stats", "components": {"RectTransform": {}, "PlayerStatsMenuController": {
          "panel": "./Panel", "nameDisplay": "./Panel/Name:Text", "pvDisplay": "./Panel/PV:Text",
          "manaDisplay": "./Panel/Mana:Text", "levelDisplay": "./Panel/Level:Text",
          "xpDisplay": "./Panel/Xp:Text", "strengthDisplay": "./Panel/Strength:Text",
          "progressBarXP": "./Panel/XpBar/Fill:RectTransform"}},
        "children": [{"name": "Panel", "active": false, "components": {"RectTransform": {}},
          "children": [
            {"name": "Name", "components": {"Text": {}}},
            {"name": "PV", "components": {"Text": {}}},
            {"name": "Mana", "components": {"Text": {}}},
            {"name": "Level", "components": {"Text": {}}},
            {"name": "Xp", "components": {"Text": {}}},
            {"name": "Strength", "components": {"Text": {}}},
            {"name": "XpBar", "components": {"RectTransform": {"sizeDelta": [200, 20]}},
              "children": [{"name": "Fill", "components": {"RectTransform": {
                  "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]}}}]}]}]}]})");
    // The profile is filled in after the scene has loaded, so the values can reach the displays
    // only through OpenMenu.
    PlayerManager& player = *w.cw.refs().playerManager;
    player.playerName = "Robin";
    player.PV = 100;
    player.Mana = 12.5f;
    player.level = 3;
    player.xp = 30;
    player.xpToLevelUp = 120;
    player.strength = 7;
    player.precision = 0.25f;  // no display set for it: skipped
    auto& stats = w.get<PlayerStatsMenuController>("Menu/Stats");
    auto text = [&](const char* name) {
        return w.get<eng::Text>(std::string("Menu/Stats/Panel/") + name).text;
    };
    // Looks the fill up anew on each call, so the same lambda serves both openings.
    auto fillWidth = [&] {
        return w.get<eng::RectTransform>("Menu/Stats/Panel/XpBar/Fill").rect().width();
    };

    stats.OpenMenu();
    w.run(0.6f);
    EXPECT_EQ(text("Name"), "Robin");
    EXPECT_EQ(text("PV"), "HP : 100");
    // The fraction is written without padding zeros: 12.5 and not 12.500000.
    EXPECT_EQ(text("Mana"), "Mana : 12.5");
    EXPECT_EQ(text("Level"), "Level 3");
    EXPECT_EQ(text("Xp"), "Xp : 30");
    EXPECT_EQ(text("Strength"), "Strength : 7");
    // 30 of 120 xp on the 200-wide bar is 50.
    EXPECT_FLOAT_EQ(fillWidth(), 50);

    stats.CloseMenu();
    w.run(0.8f);
    // The gain happens while the menu is closed. 30 + 60 = 90 stays below the 120 needed for the
    // next level, so the level and the maximum do not move and the bar must show 90/120 of 200 =
    // 150.
    player.gainXP(60);
    stats.OpenMenu();
    w.run(0.6f);
    EXPECT_EQ(text("Xp"), "Xp : 90");
    EXPECT_FLOAT_EQ(fillWidth(), 150);
}

// Gives the menu six image slots for five collectables, which covers the three cases at once:
// found, still to find, and a slot with nothing to show.
TEST(PlayerStatsMenu, ShowsEachCollectableFoundOrStillToFindAndHidesSpareSlots) {
    SettingsWorld w;
    std::string slots;
    // The comma goes before every entry but the first, because JSON allows no trailing comma.
    for (int i = 0; i < 6; ++i)
        slots += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) +
                 R"(", "components": {"RectTransform": {}, "Image": {}}})";
    // Lists the images in the same order as the slots, so collectableImages[i] is the object
    // "C<i>" and the checks below can use one index for both.
    std::string refs;
    for (int i = 0; i < 6; ++i)
        refs += std::string(i ? "," : "") + "\"./Panel/C" + std::to_string(i) + ":Image\"";
    w.load(R"({"name": "Menu", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
      {"name": "Stats", "components": {"RectTransform": {}, "PlayerStatsMenuController": {
          "panel": "./Panel", "collectableImages": [)" +
           refs + R"(]}},
        "children": [{"name": "Panel", "active": false, "components": {"RectTransform": {}},
          "children": [)" +
           slots + "]}]}]}");
    auto* collectables = registryManager<CollectionableObjectsManager>(w.world());
    ASSERT_NE(collectables, nullptr);
    const auto& all = collectables->_collectionableObjects;
    // Fatal on purpose: the lines below index this list up to 4 and treat slot 5 as the spare one.
    ASSERT_EQ(all.size(), 5u) << "the game's five collectables";
    // Picks the second entry, so that a shift by one between the list and the slots would put the
    // found picture in the wrong place.
    collectables->CollectObject(all[1]._id);
    auto& stats = w.get<PlayerStatsMenuController>("Menu/Stats");
    stats.OpenMenu();
    w.run(0.6f);
    for (std::size_t i = 0; i < 5; ++i) {
        auto& image = w.get<eng::Image>("Menu/Stats/Panel/C" + std::to_string(i));
        const auto& wanted = i == 1 ? all[i]._image : all[i]._imageEmpty;
        // Without this check a picture that failed to load would compare equal to an empty image,
        // null against null, and the test would pass for nothing.
        ASSERT_NE(wanted.asset, nullptr) << "the data names a picture for " << all[i]._id;
        EXPECT_EQ(image.getSprite(), wanted.asset.get()) << all[i]._id;
        EXPECT_TRUE(image.gameObject().activeSelf());
    }
    // The slot itself must still be referenced; what is hidden is its game object, not the entry
    // in the list.
    ASSERT_NE(stats.collectableImages[5].get(), nullptr);
    EXPECT_FALSE(stats.collectableImages[5]->gameObject().activeSelf()) << "no sixth collectable";
}

// Two separate canvases, each with its own safe panel, so the test can tell work done per canvas
// from work done once per resize.
const char* kSafeAreaCanvases =
    R"({"name": "Hud", "components": {"RectTransform": {}, "Canvas": {},
        "CanvasSafeArea": {"safeAreaTransform": "@/Hud/Safe:RectTransform"}},
      "children": [{"name": "Safe", "components": {"RectTransform": {"sizeDelta": [0, 0]}}}]},
    {"name": "Popups", "components": {"RectTransform": {}, "Canvas": {"sortingOrder": 5},
        "CanvasSafeArea": {"safeAreaTransform": "@/Popups/Safe:RectTransform"}},
      "children": [{"name": "Safe", "components": {"RectTransform": {"sizeDelta": [0, 0]}}}]})";

// Checks the anchors first as set at creation, then after each resize, and last that a destroyed
// canvas leaves the shared list. The anchors are the safe area's edges divided by the window's
// size.
TEST(CanvasSafeArea, FitsThePanelsWhenCreatedAndAgainWhenTheWindowIsResized) {
    SettingsWorld w(nullptr, 2160, 1080);
    // Set before load, because the panels are fitted while the scene is being created.
    w.screen->setSafeArea({0, 0, 2000, 1080});  // a notch on the right of a phone
    w.load(kSafeAreaCanvases);
    CanvasSafeArea::Shared& shared = CanvasSafeArea::Shared::of(w.world());
    int raised = 0;
    // Added after load, so the count starts at 0 and covers only the resizes that follow.
    shared.addListener([&raised] { ++raised; });
    auto anchorsOf = [&](const char* canvas) {
        auto& panel = w.get<eng::RectTransform>(std::string(canvas) + "/Safe");
        // The pair holds copies of the two anchors, so a result does not change when the panel is
        // fitted again.
        return std::pair(panel.anchorMin, panel.anchorMax);
    };
    for (const char* canvas : {"Hud", "Popups"}) {
        EXPECT_EQ(anchorsOf(canvas).first, eng::Vec2(0, 0)) << canvas;
        // The safe area ends at x = 2000 of 2160, which gives an anchor of about 0.926.
        EXPECT_FLOAT_EQ(anchorsOf(canvas).second.x, 2000.0f / 2160) << canvas;
        EXPECT_FLOAT_EQ(anchorsOf(canvas).second.y, 1) << canvas;
    }

    struct Row {
        int width, height;
        eng::ScreenRect safeArea;  // empty: the whole window, as on a desktop
        eng::Vec2 anchorMin, anchorMax;
        eng::ScreenOrientation orientation;
    };
    // The last row cuts 80 from both ends of a 1280-high window: 80 / 1280 = 0.0625 and (80 +
    // 1120) / 1280 = 0.9375. It also follows another portrait row, so a resize that keeps the
    // orientation must be noticed too.
    const Row rows[] = {
        {1280, 720, {}, {0, 0}, {1, 1}, eng::ScreenOrientation::Landscape},
        {720, 1280, {}, {0, 0}, {1, 1}, eng::ScreenOrientation::Portrait},
        {800,
         1280,
         {0, 80, 800, 1120},
         {0, 0.0625f},
         {1, 0.9375f},
         eng::ScreenOrientation::Portrait},
    };
    int resizes = 0;
    for (const Row& r : rows) {
        // The safe area is changed before the size and no frame runs in between, so the panels are
        // refitted with both new values together.
        w.screen->setSafeArea(r.safeArea);
        w.screen->resize(r.width, r.height);
        w.run(0.04f);
        const std::string where = std::to_string(r.width) + "x" + std::to_string(r.height);
        // One notification per resize, although two canvases are listening and two frames of 0.02
        // s have run.
        EXPECT_EQ(raised, ++resizes) << where;
        EXPECT_EQ(shared.lastResolution, eng::Vec2(r.width, r.height)) << where;
        EXPECT_EQ(shared.lastOrientation, r.orientation) << where;
        for (const char* canvas : {"Hud", "Popups"}) {
            EXPECT_EQ(anchorsOf(canvas).first, r.anchorMin) << where << " " << canvas;
            EXPECT_EQ(anchorsOf(canvas).second, r.anchorMax) << where << " " << canvas;
        }
        EXPECT_FLOAT_EQ(w.get<eng::RectTransform>("Hud/Safe").canvasRect().width(), r.width)
            << where;
    }

    // The destroyed canvas has to take itself out of the shared helpers, or the next resize would
    // work on an object that is gone.
    w.world().destroy(w.object("Popups"));
    w.run(0.04f);
    // Fatal, since the next line reads the first entry.
    ASSERT_EQ(shared.helpers.size(), 1u);
    EXPECT_EQ(shared.helpers[0]->name(), "Hud");
}

// Follows one timeline after loading: at 0.9 s the menu is still outside, at 1.6 s it is in place,
// at 3.9 s the overlay object still exists and at 4.1 s it is gone.
TEST(MenuIntroController, TheLoadingOverlayLeavesAndTheMenuSlidesInToItsLaidOutPlaces) {
    SettingsWorld w;
    // Glow is a child of Play and is not among the controller's three references, yet it starts
    // hidden too and has to arrive together with its parent.
    w.load(R"({"name": "LoadingCanvas", "components": {"RectTransform": {}, "Canvas": {}},
        "children": [{"name": "Overlay", "tag": "Loading", "components": {
          "RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          "MoveAnimator": {"from": "Bottom", "duration": 0.5}}}]},
      {"name": "Menu", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
        {"name": "Title", "components": {
          "RectTransform": {"anchoredPosition": [0, 200], "sizeDelta": [300, 80]},
          "MoveAnimator": {"from": "Top", "duration": 0.5, "startHidden": true}}},
        {"name": "Play", "components": {
          "RectTransform": {"anchoredPosition": [0, -50], "sizeDelta": [200, 60]},
          "MoveAnimator": {"from": "Left", "duration": 0.5, "startHidden": true}},
          "children": [{"name": "Glow", "components": {
            "RectTransform": {"sizeDelta": [220, 70]},
            "MoveAnimator": {"from": "Right", "duration": 0.5, "startHidden": true}}}]},
        {"name": "Other", "components": {
          "RectTransform": {"anchoredPosition": [0, -150], "sizeDelta": [200, 60]},
          "MoveAnimator": {"from": "Bottom", "duration": 0.5, "startHidden": true}}}]},
      {"name": "Intro", "components": {"MenuIntroController": {
        "m_title": "@/Menu/Title:MoveAnimator", "m_buttonPlay": "@/Menu/Play:MoveAnimator",
        "m_buttonOther": "@/Menu/Other:MoveAnimator"}}})");
    // Where the layout puts each element in the 800 x 600 canvas, centre (400, 300).
    struct Place {
        const char* path;
        // Canvas coordinates with y pointing up. Play sits 50 below the centre, at (400, 250), and
        // measures 200 x 60, so it spans 300 to 500 and 220 to 280.
        eng::Rect laidOut;
    };
    const Place places[] = {
        {"Menu/Title", {{250, 460}, {550, 540}}},
        {"Menu/Play", {{300, 220}, {500, 280}}},
        {"Menu/Play/Glow", {{290, 215}, {510, 285}}},
        {"Menu/Other", {{300, 120}, {500, 180}}},
    };
    const eng::Rect canvas{{0, 0}, {800, 600}};
    // The comparisons are strict, so a rectangle that only touches the canvas edge counts as
    // outside.
    auto overlaps = [&](const eng::Rect& r) {
        return r.max.x > canvas.min.x && r.min.x < canvas.max.x && r.max.y > canvas.min.y &&
               r.min.y < canvas.max.y;
    };

    // The overlay starts leaving at once; only the menu's elements wait for the delay.
    EXPECT_TRUE(w.get<eng::MoveAnimator>("LoadingCanvas/Overlay").isMoving());
    w.run(0.9f);
    for (const Place& p : places)
        EXPECT_FALSE(overlaps(w.get<eng::RectTransform>(p.path).canvasRect()))
            << p.path << " is still off the canvas before the delay is over";

    // The slides last 0.5 s, so to be finished at 1.6 s they must begin no later than about 1.1 s.
    w.run(0.7f);
    for (const Place& p : places) {
        auto& anim = w.get<eng::MoveAnimator>(p.path);
        EXPECT_FALSE(anim.isMoving()) << p.path;
        // Compared exactly: a slide has to end on the laid-out place itself, not merely near it.
        EXPECT_EQ(w.get<eng::RectTransform>(p.path).canvasRect(), p.laidOut) << p.path;
    }
    // By now the overlay has slid out of view, but its canvas stays in the world until the later
    // removal.
    EXPECT_FALSE(overlaps(w.get<eng::RectTransform>("LoadingCanvas/Overlay").canvasRect()));

    w.run(2.3f);
    EXPECT_NE(w.world().find("LoadingCanvas"), nullptr) << "the overlay goes 4 s after creation";
    w.run(0.2f);
    EXPECT_EQ(w.world().find("LoadingCanvas"), nullptr);
}

}  // namespace
}  // namespace fm::test
