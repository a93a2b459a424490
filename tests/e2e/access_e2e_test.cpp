// Control settings through the program: a key rebound in the settings' Controls panel shoots
// or aims in Level_1 in a later run (and the key it replaced no longer does), a key already in
// use is refused, the reset brings the defaults back, and the bindings stay across runs sharing
// one save folder.
#include "ui_dump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace fm::e2e {
namespace {

using nlohmann::json;

// Runs the game with command-line options and judges it from its exit code, output text, interface
// dump, pose digest and screenshots. Runs that belong together are given the same save folder,
// which is the only thing that carries a setting from one to the next, so their order matters. A
// menu run changes a setting through scripted clicks and keys at fixed frames, and a following
// level or menu run shows whether it was kept and took effect.
const std::string kRows = "MenuCanvas/SettingsMenu/Panel/Controls/Rows/";

// Returns two events without brackets, for the caller to join with commas: press(70, "K") is K
// down at frame 70 and up at frame 71.
std::string press(int frame, const std::string& key) {
    return R"({"frame": )" + std::to_string(frame) + R"(, "key": ")" + key +
           R"(", "action": "down"}, {"frame": )" + std::to_string(frame + 1) + R"(, "key": ")" +
           key + R"(", "action": "up"})";
}

/// Opens the settings and their Controls panel, then runs `events` from frame 60.
std::string inControls(const std::string& events) {
    // The clicks at frames 5 and 40 open one panel after the other, so events passed in should
    // start later than 40. The comma is added only when there are any, which keeps the array valid
    // for an empty string.
    return "[" + click(5, "MenuCanvas/MainButtons/Settings") + ", " +
           click(40, "MenuCanvas/SettingsMenu/Panel/ControlsButton") +
           (events.empty() ? "" : ", " + events) + "]";
}

std::string saveDir(const std::string& test) {
    return "--save-dir '" + (outputDir(test) / "save").string() + "'";
}

/// Runs the main menu with a script and returns the interface at its last frame.
json menuRun(const std::string& test, const std::string& events, const std::string& extra) {
    // The suffix gives the run a name of its own, because some tests pass the same name here and
    // to saveDir.
    return dumpAfter(test + "_run", 120, events, extra);
}

/// Whether holding `key` in Level_1 from 2.5 s to 3.5 s fires an arrow.
bool keyShoots(const std::string& key, const std::string& save) {
    const auto dir = outputDir("access_level_" + key);
    // The stream is a temporary that closes at the end of the statement, so the script is complete
    // on disk before the game starts.
    std::ofstream(dir / "script.json")
        << R"({"events": [{"time": 2.5, "key": ")" << key
        << R"(", "action": "down"}, {"time": 3.5, "key": ")" << key << R"(", "action": "up"}]})";
    // Six seconds leave 2.5 s after the key is released for the arrow to fly and hit something,
    // since the shot is recognised by its contact message.
    RunResult run = runGame("--headless --scene Level_1 --seconds 6 " + save + " --input-script '" +
                            (dir / "script.json").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.saw("first contact with");
}

TEST(AccessE2E, AKeyReboundInTheSettingsShootsInTheLevelAndStaysAcrossRuns) {
    const std::string save = saveDir("access_rebind");
    EXPECT_FALSE(keyShoots("K", save)) << "K does nothing before it is bound";
    // The click at frame 60 selects the Shoot row's key, and the next key pressed, K at frame 70,
    // becomes the binding.
    const json rebound =
        menuRun("access_rebind_1",
                inControls(click(60, kRows + "Shoot/Key") + ", " + press(70, "K")), save);
    EXPECT_EQ(textAt(rebound, kRows + "Shoot/Key/Label"), "K");
    EXPECT_TRUE(keyShoots("K", save));
    EXPECT_FALSE(keyShoots("Space", save)) << "the old key is free again";

    // A second menu run reads the saved binding back.
    const json again = menuRun("access_rebind_2", inControls(""), save);
    // This run's script only opens the panel, so the K on the label must come from the save
    // folder.
    EXPECT_EQ(textAt(again, kRows + "Shoot/Key/Label"), "K");
    const json reset = menuRun(
        "access_rebind_3",
        inControls(click(60, "MenuCanvas/SettingsMenu/Panel/Controls/ResetDefaults")), save);
    EXPECT_EQ(textAt(reset, kRows + "Shoot/Key/Label"), "Space");
    EXPECT_TRUE(keyShoots("Space", save));
}

/// The digest of every pose in Level_1 after 4 s, `key` (when given) held from 1.5 s to 3 s.
std::string poseAfterHolding(const std::string& key, const std::string& save) {
    // An empty key means that nothing is held; that run gets the folder name "idle".
    const auto dir = outputDir("access_aim_" + (key.empty() ? std::string("idle") : key));
    std::string events;
    // The fragment ends with a comma because the quit event always follows it. Without a key, quit
    // is the only event.
    if (!key.empty())
        events = R"({"time": 1.5, "key": ")" + key +
                 R"(", "action": "down"}, {"time": 3, "key": ")" + key + R"(", "action": "up"}, )";
    std::ofstream(dir / "script.json")
        << R"({"events": [)" << events << R"({"time": 4, "action": "quit"}]})";
    RunResult run = runGame("--headless --scene Level_1 --pose-hash " + save + " --input-script '" +
                            (dir / "script.json").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t at = run.output.find("{\"poseHash\"");
    EXPECT_NE(at, std::string::npos) << run.output;
    // The 32 characters start with the 11 of the marker, so up to 21 characters of what follows
    // are compared. A missing record gives an empty string, which the caller's ASSERT_FALSE on the
    // idle run catches.
    return at == std::string::npos ? "" : run.output.substr(at, 32);
}

TEST(AccessE2E, AReboundAimKeyAimsInTheLevelAndTheKeyItReplacedNoLongerDoes) {
    const std::string save = saveDir("access_aim");
    // A save folder's first level run plays differently (it records its first visit), so each
    // comparison is with a run left alone in the same folder just before.
    poseAfterHolding("", save);
    const std::string idle = poseAfterHolding("", save);
    ASSERT_FALSE(idle.empty());
    // Only equality of digests is tested, so a key counts as aiming when holding it changes some
    // pose compared with the idle run.
    EXPECT_NE(poseAfterHolding("UpArrow", save), idle) << "the up arrow aims by default";
    EXPECT_EQ(poseAfterHolding("W", save), idle) << "W does nothing before it is bound";

    const json rebound =
        menuRun("access_aim_rebind",
                inControls(click(60, kRows + "AimUp/Key") + ", " + press(70, "W")), save);
    EXPECT_EQ(textAt(rebound, kRows + "AimUp/Key/Label"), "W");
    // A new idle run is needed because the menu run has changed the save folder since the first
    // one.
    const std::string idleAfter = poseAfterHolding("", save);
    EXPECT_NE(poseAfterHolding("W", save), idleAfter);
    EXPECT_EQ(poseAfterHolding("UpArrow", save), idleAfter) << "the up arrow no longer aims";
}

TEST(AccessE2E, AKeyAlreadyBoundToAnotherActionIsRefusedWithAMessage) {
    struct Case {
        const char* lang;
        const char* message;
    };
    // R is already bound to raising the bow, so pressing it for Shoot must leave both rows as they
    // were, in either language.
    for (Case c : {Case{"en", "That key is already used for Raise the bow"},
                   Case{"fr", "Cette touche est déjà utilisée pour Lever l'arc"}}) {
        const json dump =
            menuRun("access_conflict_" + std::string(c.lang),
                    inControls(click(60, kRows + "Shoot/Key") + ", " + press(70, "R")),
                    saveDir("access_conflict_" + std::string(c.lang)) + " --lang " + c.lang);
        EXPECT_EQ(textAt(dump, "MenuCanvas/SettingsMenu/Panel/Controls/Message"), c.message);
        EXPECT_EQ(textAt(dump, kRows + "Shoot/Key/Label"), "Space") << c.lang;
        EXPECT_EQ(textAt(dump, kRows + "RaiseBow/Key/Label"), "R") << c.lang;
    }
}

/// The rectangle [x, y, w, h] of the first dumped element whose path ends with `suffix`.
json rectEndingWith(const json& dump, const std::string& suffix) {
    // Callers test the result with is_array(), so a dump without elements or without a match gives
    // null instead of throwing. An element lacking a path is compared as an empty string.
    if (dump.is_object() && dump.contains("elements"))
        for (const json& e : dump["elements"])
            if (e.value("path", "").ends_with(suffix)) return e["rect"];
    return nullptr;
}

/// Level_1's interface a second in, as the saved settings lay it out.
json levelHud(const std::string& test, const std::string& save, const std::string& extra = "") {
    const auto dir = outputDir(test);
    // The extra options passed here ask for a screenshot, and such a run is made with a window
    // instead of headless.
    const std::string window = extra.empty() ? "--headless " : "";
    RunResult run = runGame(window + "--scene Level_1 --frames 60 " + save + " --ui-dump '" +
                            (dir / "ui.json").string() + "' " + extra);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return readDump(dir / "ui.json");
}

TEST(AccessE2E, TheLeftHandedSettingPutsTheShotButtonOnTheLeft) {
    const std::string save = saveDir("access_left_handed");
    const json before = levelHud("access_right_hud", save);
    const json button = rectEndingWith(before, "/ShotButton");
    ASSERT_TRUE(button.is_array()) << before.dump();
    // Element 0 is the left edge, compared with the middle of the 1280-wide interface, 640.
    EXPECT_GT(button[0].get<float>(), 1280 / 2) << "right-handed by default";

    const json menu = menuRun("access_left_handed_menu",
                              "[" + click(5, "MenuCanvas/MainButtons/Settings") + ", " +
                                  click(40, "MenuCanvas/SettingsMenu/Panel/LeftHanded") + "]",
                              save);
    EXPECT_EQ(textAt(menu, "MenuCanvas/SettingsMenu/Panel/LeftHanded/Label"), "Left-handed: ON");
    const auto shot = outputDir("access_left_hud_shot") / "left_handed_hud.png";
    const json after = levelHud("access_left_hud", save, "--screenshot '" + shot.string() + "'");
    const json mirrored = rectEndingWith(after, "/ShotButton");
    ASSERT_TRUE(mirrored.is_array()) << after.dump();
    EXPECT_LT(mirrored[0].get<float>() + mirrored[2].get<float>(), 1280 / 2);
    // In a mirror image the new right edge is as far from the left border as the old left edge was
    // from the right one. A button 100 wide at x = 1100, for example, would end at 180 and so
    // start at 80.
    EXPECT_FLOAT_EQ(mirrored[0].get<float>() + mirrored[2].get<float>(),
                    1280 - button[0].get<float>())
        << "the mirror image of the right-handed place";
    // Mirroring moves the button sideways only, so its y stays the same.
    EXPECT_EQ(mirrored[1], button[1]);
    Png png;
    EXPECT_TRUE(png.load(shot)) << shot;
}

TEST(AccessE2E, TheInterfaceSizeScalesEveryScreenCanvasAndIsKept) {
    // Serves as the click target in the menu and as the suffix by which the same button is
    // measured in the dump.
    const std::string mainButton = "MenuCanvas/MainButtons/Settings";
    const json plain = menuRun("access_scale_plain", "[]", saveDir("access_scale_plain"));
    const json base = rectEndingWith(plain, mainButton);
    ASSERT_TRUE(base.is_array()) << plain.dump();
    // The level baseline uses the same save folder as the plain menu run, where the size was never
    // changed.
    const json baseShot = rectEndingWith(
        levelHud("access_scale_level_plain", saveDir("access_scale_plain")), "/ShotButton");
    ASSERT_TRUE(baseShot.is_array());
    struct Case {
        int clicks;
        int percent;
    };
    // The button steps through the sizes and wraps round: one click gives 125, two give 150 and
    // the third returns to 100.
    for (Case c : {Case{1, 125}, Case{2, 150}, Case{3, 100}}) {
        const std::string name = "access_scale_" + std::to_string(c.clicks);
        const std::string save = saveDir(name);
        std::string events = "[" + click(5, "MenuCanvas/MainButtons/Settings");
        // The clicks are ten frames apart, at 40, 50 and 60 for three, well before the dump at
        // frame 120.
        for (int i = 0; i < c.clicks; ++i)
            events += ", " + click(40 + 10 * i, "MenuCanvas/SettingsMenu/Panel/InterfaceSize");
        const json menu = menuRun(name, events + "]", save);
        EXPECT_EQ(textAt(menu, "MenuCanvas/SettingsMenu/Panel/InterfaceSize/Label"),
                  "Interface size " + std::to_string(c.percent) + " %");
        const float scale = float(c.percent) / 100;
        const json button = rectEndingWith(menu, mainButton);
        ASSERT_TRUE(button.is_array()) << c.percent;
        // Only width and height are compared, each within half a unit. A button 200 wide at 100 %
        // should be about 250 at 125 %.
        EXPECT_NEAR(button[2].get<float>(), base[2].get<float>() * scale, 0.5f) << c.percent;
        EXPECT_NEAR(button[3].get<float>(), base[3].get<float>() * scale, 0.5f) << c.percent;
        // The saved size reaches the level's HUD in the next run.
        const json shot = rectEndingWith(levelHud(name + "_level", save), "/ShotButton");
        ASSERT_TRUE(shot.is_array()) << c.percent;
        EXPECT_NEAR(shot[2].get<float>(), baseShot[2].get<float>() * scale, 0.5f) << c.percent;
    }
}

TEST(AccessE2E, TheControlsPanelScreenshot) {
    const std::string save = saveDir("access_controls_shot_save");
    const auto dir = outputDir("access_controls_shot");
    // inControls returns a bare array, while the script file holds an object with an "events"
    // member, so the array is wrapped here.
    std::ofstream(dir / "script.json") << R"({"events": )" << inControls("") << "}";
    const auto shot = dir / "controls_panel.png";
    RunResult run =
        runGame("--scene MainScene --frames 90 " + save + " --input-script '" +
                (dir / "script.json").string() + "' --screenshot '" + shot.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Png png;
    EXPECT_TRUE(png.load(shot)) << shot;
}

}  // namespace
}  // namespace fm::e2e
