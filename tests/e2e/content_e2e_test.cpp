// The shipped level content: the registry, the build list and the level scenes agree, the
// environment lives in its own scene, stage 1 grows harder, and the bot finishes every level.
#include "ui_dump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fm::e2e {
namespace {

using nlohmann::json;

// Uses EXPECT rather than ASSERT because ASSERT needs a void function. A file that cannot be
// opened marks the test as failed and yields an empty object, so the caller carries on. Malformed
// text makes json::parse throw instead.
json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    return in ? json::parse(in) : json::object();
}

// The subscripts act on a non-const temporary, where a missing key gives null instead of being an
// error. The return value is a copy, so it outlives the parsed file.
json scenesManager() {
    return readJson(dataDir() + "/templates/Managers.json")["components"]["ScenesManager"];
}

// Takes the scene name without folder or suffix, and serves the environment scene as well as the
// levels.
json levelScene(const std::string& name) {
    return readJson(dataDir() + "/scenes/" + name + ".scene.json");
}

/// Calls `visit` on every object description of a scene, children included.
template <class Visit>
void eachObject(const json& objects, Visit&& visit) {
    // Parents are visited before their children, and a null list simply has nothing to visit.
    for (const json& o : objects) {
        visit(o);
        // The same visitor object goes down with the recursion, so whatever it captures
        // accumulates over all depths.
        if (o.contains("children")) eachObject(o["children"], visit);
    }
}

/// The LevelParameters a level scene gives its ArcherLevel instance (a rig riding something
/// has it below that object).
json levelParameters(const json& scene) {
    // Starting from an empty object lets callers use value() with a default when no instance is
    // found; value() on null would throw.
    json found = json::object();
    eachObject(scene["objects"], [&](const json& o) {
        // The walk does not stop at a match: with several instances the last one visited would
        // win.
        if (o.value("template", "") == "ArcherLevel") found = o["overrides"][""]["LevelParameters"];
    });
    return found;
}

// The two numbers come from separate walks and are not tied together: total counts RoundTarget
// instances, while moving counts the children of animated objects.
struct TargetCount {
    int total = 0;
    int moving = 0;
};

// Only top-level objects tagged TargetParent are searched, so a target placed elsewhere in the
// scene is not counted. Below such a parent, nesting depth does not matter.
TargetCount targets(const json& scene) {
    TargetCount count;
    for (const json& o : scene["objects"]) {
        if (o.value("tag", "") != "TargetParent") continue;
        eachObject(o["children"], [&](const json& d) {
            if (d.value("template", "") != "RoundTarget") return;
            ++count.total;
        });
        // The Animator sits on a carrier, and its direct children are what it moves: a carrier
        // with two children adds 2, whatever templates those children use.
        eachObject(o["children"], [&](const json& d) {
            if (d.contains("components") && d["components"].contains("Animator"))
                count.moving += int(d["children"].size());
        });
    }
    return count;
}

// Checks the three sources against one another: registry names must be in the build list, built
// names must have scene files, and the id in the registry must equal the one in the level's own
// parameters.
TEST(LevelContent, TheRegistryTheBuildListAndTheLevelScenesAgree) {
    const json sm = scenesManager();
    const json levels = sm["levels"];
    ASSERT_GE(levels.size(), 8u) << "stage 1 holds eight levels";
    std::set<std::string> built;
    // Kept in a named variable because a range-for over part of a temporary would be left
    // iterating destroyed data.
    const json buildList = readJson(dataDir() + "/build.json");
    for (const json& name : buildList["scenes"])
        built.insert(name);
    // These scenes are named by the manager outside its level list, so the level loop below would
    // not check them.
    for (const char* field :
         {"mainSceneName", "loadingToolTipsSceneName", "emptyMediumRoomSceneName"})
        EXPECT_TRUE(built.count(sm[field].get<std::string>())) << field << " " << sm[field];
    // The opposite direction: a build list entry without a scene file fails here, even if no level
    // refers to it.
    for (const std::string& name : built)
        EXPECT_TRUE(std::filesystem::exists(dataDir() + "/scenes/" + name + ".scene.json")) << name;

    for (std::size_t i = 0; i < levels.size(); ++i) {
        const json& level = levels[i];
        const int id = level["SceneID"];
        const std::string scene = level["SceneName"].get<std::string>();
        SCOPED_TRACE(scene);
        // The first eight ids must be exact, so index 7 holds id 8. After that an id only has to
        // be greater than the one before it, so gaps are allowed.
        if (i < 8)
            EXPECT_EQ(id, int(i) + 1) << "stage 1's ids follow the registry order from 1";
        else
            EXPECT_GT(id, levels[i - 1]["SceneID"].get<int>()) << "ids rise in registry order";
        EXPECT_TRUE(built.count(scene));
        // The default of -1 cannot equal a valid id, so a scene without level parameters fails
        // here instead of passing unnoticed.
        EXPECT_EQ(levelParameters(levelScene(scene)).value("_levelId", -1), id);
        // rfind with position 0 matches only at the start of the name, so this is a prefix test.
        if (i == 0 || scene.rfind("Training_", 0) == 0) {
            EXPECT_EQ(level["unlockType"], "ALWAYS_UNLOCKED") << "the first level and practice";
            EXPECT_TRUE(level["isUnlocked"].get<bool>());
        } else {
            EXPECT_EQ(level["unlockType"], "PREVIOUS_SCORE");
            EXPECT_GE(level["valueToUnlock"].get<int>(), 1);
            EXPECT_LE(level["valueToUnlock"].get<int>(), 3) << "a score the star rule can give";
        }
    }
    // Finishing level 8 reads the threshold of the stage that level 9 opens.
    const json stages = sm["stages"];
    // Integer division counts the full stages, and one more entry is needed for the stage after
    // them: 8 levels need 2 entries, 16 need 3.
    ASSERT_GE(stages.size(), levels.size() / 8 + 1);
    EXPECT_EQ(stages[0]["starsNeededToUnlock"], 0);
    // A player who earns two stars a level reaches each next stage.
    for (std::size_t k = 1; k < 3 && k < stages.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_GT(stages[k]["starsNeededToUnlock"].get<int>(), 0);
        // Two stars on each of eight levels for k finished stages: stage index 1 may ask for at
        // most 16 stars and index 2 for at most 32.
        EXPECT_LE(stages[k]["starsNeededToUnlock"].get<int>(), int(2 * 8 * k));
        EXPECT_TRUE(stages[k]["isUnlockable"].get<bool>());
    }
}

// A level may colour its own sky (its RenderSettings are enabled before the environment's), but
// the sun and the ground objects are the environment's.
TEST(LevelContent, LevelsLeaveTheGroundAndLightToTheSharedEnvironment) {
    // Names and component types are gathered over the whole environment first, then each level is
    // held against them.
    std::set<std::string> envObjects;
    std::set<std::string> envComponents;
    const json sm = scenesManager();
    const json env = levelScene(sm["emptyMediumRoomSceneName"].get<std::string>());
    eachObject(env["objects"], [&](const json& o) {
        envObjects.insert(o.value("name", ""));
        const json components = o.value("components", json::object());
        for (const auto& c : components.items())
            envComponents.insert(c.key());
    });
    // Proves the environment really supplies these parts; otherwise the levels could leave them
    // out and nothing would provide them.
    for (const char* needed : {"RenderSettings", "Light", "BoxCollider", "MeshRenderer"})
        EXPECT_TRUE(envComponents.count(needed)) << needed;
    for (const json& level : sm["levels"]) {
        const std::string scene = level["SceneName"].get<std::string>();
        // The parsed scene is a temporary that lives until this whole call ends, so the visitor's
        // references stay valid during the walk.
        eachObject(levelScene(scene)["objects"], [&](const json& o) {
            EXPECT_FALSE(envObjects.count(o.value("name", "-"))) << scene << ": " << o.dump();
            EXPECT_FALSE(o.value("components", json::object()).contains("Light")) << scene;
        });
    }
}

// The target count may stay level from one scene to the next but must not drop, so reordering the
// registry can break this test as easily as editing a scene.
TEST(LevelContent, StageOneGrowsHarderWithMovingTargetsAndTimeLimits) {
    int timed = 0, withMoving = 0, previousTargets = 0;
    const json sm = scenesManager();
    for (std::size_t i = 0; i < 8 && i < sm["levels"].size(); ++i) {
        const json& level = sm["levels"][i];
        const std::string scene = level["SceneName"].get<std::string>();
        SCOPED_TRACE(scene);
        const json scn = levelScene(scene);
        const json params = levelParameters(scn);
        const TargetCount count = targets(scn);
        EXPECT_GE(count.total, previousTargets) << "no level has fewer targets than the last";
        // A missing arrow limit reads as 0 and fails as soon as the level has a target.
        EXPECT_GE(params.value("m_maxArrow", 0), count.total) << "enough arrows for every target";
        previousTargets = count.total;
        // The comparison adds 0 or 1, so this counts levels with a time limit, not seconds.
        timed += params.value("m_timeInSeconds", 0) > 0;
        withMoving += count.moving > 0;
    }
    // Totals for the whole stage: which levels are timed or have moving targets is left open.
    EXPECT_GE(timed, 2);
    EXPECT_GE(withMoving, 2);
}

// Picks the JSON result out of the mixed log by its opening characters. The first such line wins,
// and no match gives nullopt, which callers must rule out before dereferencing.
std::optional<json> resultLine(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("{\"level\":", 0) == 0) return json::parse(line);
    return std::nullopt;
}

class EveryLevel : public ::testing::TestWithParam<int> {};

// The scene name is built from the id, so this relies on stage 1 scenes being called Level_1 to
// Level_8. The fixed seed asks for the same bot run each time.
TEST_P(EveryLevel, TheBotFinishesItWithAtLeastOneStar) {
    const int id = GetParam();
    RunResult run =
        runGame("--headless --scene Level_" + std::to_string(id) + " --autoplay --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto result = resultLine(run.output);
    ASSERT_TRUE(result) << run.output;
    EXPECT_EQ((*result)["level"], id);
    EXPECT_EQ((*result)["points"], (*result)["targets"]) << result->dump();
    EXPECT_GE((*result)["stars"].get<int>(), 1) << result->dump();
}

// Range leaves out its end value, so this runs levels 1 to 8.
INSTANTIATE_TEST_SUITE_P(StageOne, EveryLevel, ::testing::Range(1, 9));

/// Runs a scene with an input script and returns the interface dumped at its last frame; a
/// scripted click may miss.
json sceneDumpAfter(const std::string& test, const std::string& args, const std::string& events) {
    return runScripted(test, args, events, Clicks::MayMiss).dump;
}

TEST(MainMenu, TheBackKeyAsksBeforeQuittingAndTheMenuStaysUsable) {
    const json dump = sceneDumpAfter("main_back_key", "--scene MainScene --frames 20 --lang fr",
                                     R"([{"frame": 5, "key": "Escape", "action": "down"},
                                    {"frame": 6, "key": "Escape", "action": "up"}])");
    const json question = element(dump, "MenuCanvas/QuitConfirmation/Box/Message");
    // Stops the test before the subscripts below, which need an object to look into.
    ASSERT_TRUE(question.is_object()) << dump.dump();
    EXPECT_EQ(question["text"], "Voulez-vous quitter le jeu ?");
    // The question must not disable the buttons behind it.
    EXPECT_EQ(element(dump, "MenuCanvas/MainButtons/Play")["interactable"], true);
    EXPECT_EQ(element(dump, "MenuCanvas/MainButtons/Shop")["interactable"], true);
}

TEST(MainMenu, PlayOpensStageOneWithItsEightLevelsAndALevelButtonLoadsItsLevel) {
    const json before = sceneDumpAfter("main_play_before", "--scene MainScene --frames 20", "[]");
    // Shows that the panel is absent before the click, so finding it afterwards is the click's
    // doing.
    EXPECT_TRUE(element(before, "MenuCanvas/PlayMenu/Panel/StageName").is_null());
    const json dump = sceneDumpAfter("main_play", "--scene MainScene --frames 60",
                                     R"([{"frame": 5, "click": "MenuCanvas/MainButtons/Play"}])");
    const json stage = element(dump, "MenuCanvas/PlayMenu/Panel/StageName");
    ASSERT_TRUE(stage.is_object()) << dump.dump();
    EXPECT_EQ(stage["text"], "The old range:");
    // Eight levels at three stars each.
    EXPECT_EQ(element(dump, "MenuCanvas/PlayMenu/Panel/StageStars/Total")["text"], "24");
    int rows = 0, named = 0;
    // The cloned buttons share one path, so looking up a single element cannot count them; the
    // whole dump is scanned and each match adds 1.
    for (const json& e : dump["elements"]) {
        const std::string path = e.value("path", "");
        rows += path == "MenuCanvas/PlayMenu/Panel/Pages/Stage1/Levels/LevelButton(Clone)";
        named += path == "MenuCanvas/PlayMenu/Panel/Pages/Stage1/Levels/LevelButton(Clone)/Label";
    }
    EXPECT_EQ(rows, 8);
    EXPECT_EQ(named, 1) << "only level 1 is open on a fresh save";

    // The first row is level 1: through the loading scene into the level and its environment.
    const json level = sceneDumpAfter("main_play_level", "--scene MainScene --frames 300",
                                      R"js([{"frame": 5, "click": "MenuCanvas/MainButtons/Play"},
        {"frame": 40,
         "click": "MenuCanvas/PlayMenu/Panel/Pages/Stage1/Levels/LevelButton(Clone)"}])js");
    const json hit = element(level, "Level/Hud/TargetsHit");
    ASSERT_TRUE(hit.is_object()) << level.dump();
    EXPECT_EQ(hit["text"], "Targets hit : 0 / 5");
    EXPECT_TRUE(element(level, "LoadingScreen/Tip").is_null()) << "the loading screen has gone";
}

// One click opens the play menu and three on Next turn the pages, spaced 40 frames apart. Adding a
// stage page would need another click here.
TEST(MainMenu, TheLastPageIsPracticeWithBothTrainingLevelsOpenOnAFreshSave) {
    const json dump = sceneDumpAfter("main_practice", "--scene MainScene --frames 200",
                                     R"([{"frame": 5, "click": "MenuCanvas/MainButtons/Play"},
                                    {"frame": 40, "click": "MenuCanvas/PlayMenu/Panel/Next"},
                                    {"frame": 80, "click": "MenuCanvas/PlayMenu/Panel/Next"},
                                    {"frame": 120, "click": "MenuCanvas/PlayMenu/Panel/Next"}])");
    const json stage = element(dump, "MenuCanvas/PlayMenu/Panel/StageName");
    ASSERT_TRUE(stage.is_object()) << dump.dump();
    EXPECT_EQ(stage["text"], "Practice:");
    // Two levels at three stars each.
    EXPECT_EQ(element(dump, "MenuCanvas/PlayMenu/Panel/StageStars/Total")["text"], "6");
    EXPECT_TRUE(element(dump, "MenuCanvas/PlayMenu/Panel/Next").is_null()) << "the last page";
    std::vector<std::string> names;
    for (const json& e : dump["elements"])
        if (e.value("path", "") ==
            "MenuCanvas/PlayMenu/Panel/Pages/Practice/Levels/LevelButton(Clone)/Label")
            names.push_back(e.value("text", ""));
    // Compares order as well as content, so the dump must list the levels in this sequence.
    EXPECT_EQ(names, (std::vector<std::string>{"Level 25", "Level 26"}));
}

// One run covers the whole trip by frame number: the level starts after frame 40, the bot must
// have finished with the dialog open by 1100, and the menu must be back by 1300. A slower level or
// longer loading means moving these frames.
TEST(MainMenu, ALevelPlayedFromTheMenuComesBackWithItsStarsAndTheNextLevelOpen) {
    const std::string row = "MenuCanvas/PlayMenu/Panel/Pages/Stage1/Levels/LevelButton(Clone)";
    const json dump =
        sceneDumpAfter("main_round_trip", "--scene MainScene --autoplay --seed 1 --frames 1400",
                       R"js([{"frame": 5, "click": "MenuCanvas/MainButtons/Play"},
        {"frame": 40, "click": ")js" +
                           row + R"js("},
        {"frame": 1100,
         "click": "Level/Dialogs/Result/ResultDialog/Containing/Buttons/ButtonMenu"},
        {"frame": 1300, "click": "MenuCanvas/MainButtons/Play"}])js");
    ASSERT_TRUE(element(dump, "MenuCanvas/PlayMenu/Panel/StageName").is_object()) << dump.dump();
    // Only level 1 has been played, so the overall total and the stage total are both its three
    // stars.
    EXPECT_EQ(element(dump, "MenuCanvas/Stars/Value")["text"], "3");
    EXPECT_EQ(element(dump, "MenuCanvas/PlayMenu/Panel/StageStars/Current")["text"], "3");
    int labels = 0, goldStars = 0;
    for (const json& e : dump["elements"]) {
        const std::string path = e.value("path", "");
        labels += path == row + "/Label";
        // A prefix test, because the star elements have differing endings; stars of any row would
        // be counted, and only level 1 should have some.
        goldStars += path.rfind(row + "/Stars/Star", 0) == 0;
    }
    EXPECT_EQ(labels, 2) << "level 2 opened";
    EXPECT_EQ(goldStars, 3);
}

TEST(MainMenu, FromTheMenuThroughLevelOneAndItsResultDialogToLevelTwo) {
    // No --scene: the run opens the main menu, the first scene of the build list.
    const std::string play = R"js([{"frame": 5, "click": "MenuCanvas/MainButtons/Play"},
        {"frame": 40,
         "click": "MenuCanvas/PlayMenu/Panel/Pages/Stage1/Levels/LevelButton(Clone)"})js";
    const std::string dialog = "Level/Dialogs/Result/ResultDialog/Containing/";
    // Ends at frame 1095, just before the second run clicks Next at 1100, so it shows the dialog
    // that click will meet.
    const json result =
        sceneDumpAfter("road_result", "--autoplay --seed 1 --frames 1095", play + "]");
    const json title = element(result, dialog + "LevelTitle");
    ASSERT_TRUE(title.is_object()) << result.dump();
    EXPECT_EQ(title["text"], "Level 1 Complete !");
    for (const char* star : {"Star1", "Star2", "Star3"})
        EXPECT_TRUE(element(result, dialog + "Stars/" + star).is_object()) << star;
    EXPECT_EQ(element(result, dialog + "Buttons/ButtonNext")["interactable"], true);

    const auto dir = outputDir("road_next");
    const auto script = dir / "script.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the program reads it.
    std::ofstream(script) << R"({"events": )" << play << R"(, {"frame": 1100, "click": ")" << dialog
                          << R"(Buttons/ButtonNext"}]})";
    const auto dumpFile = dir / "ui.json";
    // Launched directly because the log is needed too, and sceneDumpAfter hands back only the
    // dump.
    RunResult run = runGame("--headless --autoplay --seed 1 --frames 1400 --input-script '" +
                            script.string() + "' --ui-dump '" + dumpFile.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto firstResult = run.output.find(R"({"level":1,"stars":3)");
    const auto nextLoad = run.output.find("Loading scene Level_2");
    // Both positions must be real before they are compared: npos is the largest value, so a
    // missing load line would otherwise satisfy the order check.
    ASSERT_NE(firstResult, std::string::npos) << run.output;
    ASSERT_NE(nextLoad, std::string::npos) << run.output;
    EXPECT_LT(firstResult, nextLoad) << "level 2 comes after level 1's result";
    // Here a click that misses fails the test, unlike in the runs through sceneDumpAfter.
    EXPECT_FALSE(run.saw("[warning] input script")) << run.output;
    const json level2 = readDump(dumpFile);
    const json hit = element(level2, "Level/Hud/TargetsHit");
    ASSERT_TRUE(hit.is_object()) << level2.dump();
    // Only the total is checked, since the bot is already playing and may have hit something by
    // the last frame.
    EXPECT_NE(hit["text"].get<std::string>().find(" / 5"), std::string::npos) << hit.dump();
    EXPECT_TRUE(element(level2, dialog + "LevelTitle").is_null()) << "level 2's own dialog waits";
    EXPECT_TRUE(element(level2, "LoadingScreen/Tip").is_null()) << "the loading screen has gone";
}

TEST(LevelTemplate, TheBackKeyPausesAndTheEndOpensTheResultDialog) {
    const json paused = sceneDumpAfter("level_pause", "--scene Level_3 --frames 60",
                                       R"([{"frame": 40, "key": "Escape", "action": "down"},
                                      {"frame": 41, "key": "Escape", "action": "up"}])");
    ASSERT_TRUE(element(paused, "Level/Dialogs/PausePanel/Box/Title").is_object()) << paused.dump();
    EXPECT_TRUE(
        element(paused, "Level/Dialogs/Result/ResultDialog/Containing/LevelTitle").is_null());

    // The bot's run goes on past the result when its length is given.
    const json finished =
        sceneDumpAfter("level_result", "--scene Level_3 --autoplay --seed 1 --seconds 30", "[]");
    const json title = element(finished, "Level/Dialogs/Result/ResultDialog/Containing/LevelTitle");
    ASSERT_TRUE(title.is_object()) << finished.dump();
    EXPECT_EQ(title["text"], "Level 3 Complete !");
    EXPECT_EQ(element(finished,
                      "Level/Dialogs/Result/ResultDialog/Containing/TargetsLine/Targets")["text"],
              "6 / 6");
}

// One row of the panel test: the label for failure messages, the input events as a JSON array, and
// the log line that proves the destination was reached.
struct PanelRoad {
    const char* what;
    const char* events;
    const char* arrival;
};

// Retry is recognised by the loading scene, which the reload passes through, rather than by the
// level itself. Events are given in seconds, to fit the run's 8 second limit.
TEST(LevelTemplate, ThePausePanelLeadsToTheMenuAndTheRetryPanelReloadsTheLevel) {
    const PanelRoad roads[] = {
        {"pause, then main menu",
         R"([{"time": 2, "key": "Escape", "action": "down"},
             {"time": 2.1, "key": "Escape", "action": "up"},
             {"time": 3, "click": "Level/Dialogs/PausePanel/Box/Buttons/ButtonMenu"}])",
         "New scene loaded : MainScene"},
        {"retry, then retry",
         R"([{"time": 2, "click": "Level/Dialogs/HudButtons/ButtonRetry"},
             {"time": 3, "click": "Level/Dialogs/RetryPanel/Box/Buttons/ButtonRetry"}])",
         "New scene loaded : Loading_Scene"},
    };
    for (const PanelRoad& road : roads) {
        SCOPED_TRACE(road.what);
        const auto script = outputDir("level_panels") / "script.json";
        // Both roads write the same file; opening it truncates the previous script, and the stream
        // closes before the run starts.
        std::ofstream(script) << R"({"events": )" << road.events << "}";
        RunResult run = runGame("--headless --scene Level_4 --seconds 8 --input-script '" +
                                script.string() + "'");
        // EXPECT lets the second road run even when the first one fails.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(run.saw(road.arrival)) << run.output;
        EXPECT_FALSE(run.saw("[warning] input script")) << run.output;
    }
}

}  // namespace
}  // namespace fm::e2e
