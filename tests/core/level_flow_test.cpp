// The level flow: fade, loading scene, the level and its environment loaded beside it, the
// loading screen going away, the way back to the main scene, and the scene loaders around it.
#include "base/log.h"
#include "core/CallLoadScene.h"
#include "core/ICoinsEffect.h"
#include "core/IScreenFader.h"
#include "core/ScenesManager.h"
#include "core/TimerManager.h"
#include "core/UnlockAllLevels.h"
#include "core_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/uikit/text.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace fm::test {
namespace {

using eng::log::Level;

/// A fader that records what it was asked, with the default fade time.
class TestFader : public eng::Component, public IScreenFader {
public:
    std::vector<std::string> calls;
    // The frame counts in the tests below follow from this: at 0.02 s a frame, 1.5 s is 75 frames.
    float getFadeDuration() const override { return 1.5f; }
    void FadeIn() override { calls.push_back("FadeIn"); }
    void FadeOut() override { calls.push_back("FadeOut"); }
    void FadeIn(float duration) override {
        // to_string(0.5f) gives "0.500000", and the first three characters make it "FadeIn 0.5".
        // This keeps the two FadeIn overloads apart in the record.
        calls.push_back("FadeIn " + std::to_string(duration).substr(0, 3));
    }
    static void describe(eng::TypeInfo<TestFader>&) {}
};

/// A coin box that records the messages it was given.
class TestCoinsBox : public eng::Component, public ICoinsEffect {
public:
    std::vector<std::string> messages;
    void ShowCoinsEffect(const std::string& message) override { messages.push_back(message); }
    static void describe(eng::TypeInfo<TestCoinsBox>&) {}
};

// Handed to CoreWorld as its extra registration, so the world knows these types before a scene is
// loaded.
void registerFlowTestTypes(eng::TypeRegistry& t) {
    t.add<TestFader>("TestFader");
    t.add<TestCoinsBox>("TestCoinsBox");
}

// The ids 1 and 3 differ from the positions 0 and 1, so a mix-up of the two shows. Level_3 starts
// locked.
const char* kRegistry = R"({"ScenesManager": {"levels": [
    {"SceneID": 1, "SceneName": "Level_1", "isUnlocked": true},
    {"SceneID": 3, "SceneName": "Level_3"}]}})";

// The loading scene carries its own managers, as every scene does so that it can run alone;
// the run's registry stays the one that loads.
const char* kLoadingScene = R"({"objects": [{"template": "Managers"},
    {"name": "LoadingScreen", "tag": "Loading",
     "components": {"LoadingSceneController": {"txt": "@/LoadingScreen/Label:Text",
                                               "txtTooltips": "@/LoadingScreen/Tip:Text"}},
     "children": [{"name": "Label", "components": {"Text": {"text": "Loading"}}},
                  {"name": "Tip", "components": {"Text": {}}}]}]})";

// Fixture that starts in MainScene with the managers, a recording fader and the other scenes
// registered as text. The tests ask for a load, step frames, and then look at the active scene,
// the loaded scenes and the calls to the fader.
class LevelFlow : public ::testing::Test {
protected:
    explicit LevelFlow(platform::SystemLanguage language = platform::SystemLanguage::English)
        : cw(language, registerFlowTestTypes) {}
    void SetUp() override {
        eng::SceneManager& sm = cw.world().scenes();
        // Level_1 is in the registry but not in this list, so the tests only check that it is
        // requested and never wait for it to arrive.
        sm.setBuildList({"MainScene", "Loading_Scene", "Level_3", "MediumRoomEmpty_Scene"});
        sm.registerSource("Loading_Scene", kLoadingScene);
        sm.registerSource("Level_3", R"({"objects": [{"name": "Target"}]})");
        sm.registerSource("MediumRoomEmpty_Scene", R"({"objects": [{"name": "Room"}]})");
        cw.loadWithManagers(kRegistry);
        // Sits on the registry's object, which survives scene changes, so the pointer stays valid
        // through a whole flow.
        fader = &cw.refs().gameObject().addComponent<TestFader>();
    }
    ScenesManager& scenes() { return *cw.refs().scenesManager; }
    std::string active() {
        eng::Scene* s = cw.world().scenes().activeScene();
        return s ? s->name() : std::string();
    }
    // True for a scene loaded beside the active one as well, which active() wouldn't show.
    bool loaded(const std::string& scene) {
        return cw.world().scenes().getSceneByName(scene) != nullptr;
    }
    /// Steps one frame at a time until `done`, at most `max` frames; the frames stepped.
    int stepUntil(const std::function<bool()>& done, int max = 200) {
        // The limit keeps a flow that never finishes from hanging the test. The result is then
        // max, which falls outside the ranges the callers check.
        int frames = 0;
        while (!done() && frames < max) {
            cw.tw.step();
            ++frames;
        }
        return frames;
    }
    CoreWorld cw;
    TestFader* fader = nullptr;
};

TEST_F(LevelFlow, ASecondRequestWhileLoadingIsIgnored) {
    eng::log::Capture logs;
    // Only the first request counts. The other two come before a frame has run, so isLoading has
    // to be set in the call itself.
    scenes().LoadLevel(3);
    scenes().LoadLevel(1);
    scenes().LoadMainScene();
    EXPECT_TRUE(scenes().isLoading);
    EXPECT_EQ(scenes().levelToLoad, "Level_3");
    EXPECT_EQ(fader->calls, (std::vector<std::string>{"FadeOut"}));
    EXPECT_TRUE(logs.contains("[Managers]Loading scene Level_3", Level::Info));
    EXPECT_FALSE(logs.contains("Level_1"));
}

TEST_F(LevelFlow, AnUnknownIdIsReportedEvenWithoutTheDebugLogAndNothingElseHappens) {
    for (bool debugLog : {true, false}) {
        SCOPED_TRACE(debugLog);
        cw.game().enableDebugLog = debugLog;
        eng::log::Capture logs;
        scenes().LoadLevel(99);
        // Longer than the 75 frames of a fade-out, so a load started by mistake would have shown
        // itself by now.
        cw.tw.step(100);
        EXPECT_TRUE(logs.contains("Error, the level of id 99 could not be found", Level::Error));
        EXPECT_FALSE(logs.contains("Level with id 99 not found!"));
        EXPECT_FALSE(scenes().isLoading);
        EXPECT_TRUE(fader->calls.empty());
        EXPECT_EQ(active(), "MainScene");
    }
}

TEST_F(LevelFlow, ALoadingSceneThatDoesNotExistFadesBackIntoTheCurrentScene) {
    scenes().loadingToolTipsSceneName = "Loading_Missing";
    eng::log::Capture logs;
    scenes().LoadLevel(3);
    // The 75-frame fade-out has to end before the missing scene is noticed, so 80 frames cover it.
    cw.tw.step(80);
    EXPECT_TRUE(
        logs.contains("Managers: ScenesManager.loadingToolTipsSceneName \"Loading_Missing\" "
                      "names no scene",
                      Level::Error));
    // Were this left set, later requests would be ignored, as in the test of the second request.
    EXPECT_FALSE(scenes().isLoading);
    // The plain FadeIn undoes the fade-out; without it the player would stay behind a dark screen.
    EXPECT_EQ(fader->calls, (std::vector<std::string>{"FadeOut", "FadeIn"}));
    EXPECT_EQ(active(), "MainScene");
    scenes().LoadLevel(1);  // a later request is heard
    EXPECT_TRUE(scenes().isLoading);
}

TEST_F(LevelFlow, ALevelArrivesThroughTheLoadingSceneAndTheLoadingScreenGoesAway) {
    eng::log::Capture logs;
    scenes().LoadLevel(3);
    int frames = stepUntil([&] { return active() == "Loading_Scene"; });
    // The fade-out lasts 1.5 s (75 frames); the load is done at the start of the next one.
    EXPECT_GE(frames, 75);
    EXPECT_LE(frames, 77);
    EXPECT_TRUE(logs.contains("[Managers]New scene loaded : Loading_Scene", Level::Info));
    EXPECT_EQ(fader->calls, (std::vector<std::string>{"FadeOut", "FadeIn 0.5"}));
    // The flag is cleared once the loading scene is there, although the level itself comes later.
    EXPECT_FALSE(scenes().isLoading);
    EXPECT_FALSE(scenes().isMainScene());
    ASSERT_NE(cw.world().findWithTag("Loading"), nullptr);

    // Moves the clock on, so a date taken earlier would differ from now() in the _date check
    // below.
    cw.clock->advance(std::chrono::seconds(3));
    cw.tw.step(8);  // 0.16 s: the loading screen is still alone
    EXPECT_FALSE(loaded("Level_3"));
    // 13 frames, or 0.26 s, since the loading scene came up. The level and its room therefore have
    // to arrive between 0.16 s and 0.26 s.
    cw.tw.step(5);
    EXPECT_TRUE(loaded("Level_3"));
    EXPECT_TRUE(loaded("MediumRoomEmpty_Scene"));
    // loaded() would also be true for two copies, so the copies are counted here.
    int levelScenes = 0;
    for (const auto& scene : cw.world().scenes().loadedScenes())
        levelScenes += scene->name() == "Level_3";
    EXPECT_EQ(levelScenes, 1);
    EXPECT_EQ(active(), "Loading_Scene");  // additive loads leave the active scene alone
    EXPECT_EQ(cw.refs().timerManager->_date, cw.clock->now());

    // Called by hand because the Level_3 of this fixture holds nothing but a bare Target object.
    // It starts the fade of the loading screen's texts.
    scenes().OnLevelAdditiveLoaded();
    eng::Text* label = cw.tw.find("LoadingScreen/Label")->getComponent<eng::Text>();
    eng::Text* tip = cw.tw.find("LoadingScreen/Tip")->getComponent<eng::Text>();
    cw.tw.step(25);  // half of AnimationDuration
    EXPECT_NEAR(label->fadeAlpha(), 0.5f, 0.05f);
    EXPECT_NEAR(tip->fadeAlpha(), 0.5f, 0.05f);
    // 48 frames in all, 0.96 s of a 1 s animation, so the loading object must still exist. The 4
    // frames after that bring it to 1.04 s, when it must be gone.
    cw.tw.step(23);
    EXPECT_NE(cw.world().findWithTag("Loading"), nullptr);
    cw.tw.step(4);
    EXPECT_EQ(cw.world().findWithTag("Loading"), nullptr);
    EXPECT_TRUE(loaded("Level_3"));
}

TEST_F(LevelFlow, WithoutALoadingObjectTheLevelStillArrives) {
    // Replaces the source registered in SetUp with an empty scene, so no object has the Loading
    // tag.
    cw.world().scenes().registerSource("Loading_Scene", R"({"objects": []})");
    scenes().LoadLevel(3);
    stepUntil([&] { return loaded("Level_3"); });
    ASSERT_TRUE(loaded("Level_3"));
    // Set by hand, so the last check passes only if OnLevelAdditiveLoaded() clears the state even
    // without a loading screen to remove.
    scenes().isCurrentMainScene = true;
    scenes().OnLevelAdditiveLoaded();
    EXPECT_FALSE(scenes().isMainScene());
}

TEST_F(LevelFlow, TheResultIsToldATenthOfASecondAfterTheFadedReturnToTheMainScene) {
    auto& screen = cw.newObserver("ResultScreen");
    // Without this the observer would be destroyed with its scene by the loads that follow,
    // leaving the pointer to it dangling.
    cw.world().dontDestroyOnLoad(screen.gameObject());
    scenes().setLevelResultObserver(&screen);
    cw.tw.loadScene("Level_3", R"({"objects": [{"name": "Target"}]})");
    cw.tw.step();
    fader->calls.clear();

    scenes().SetLevelResults(SimpleLevelResult(3, 2, 0, 0));
    scenes().LoadMainScene();
    // A repeated request, as from a double press. The single FadeOut below shows that it was
    // ignored.
    scenes().LoadMainScene();
    EXPECT_EQ(scenes().levelToLoad, "MainScene");
    int frames = stepUntil([&] { return active() == "MainScene"; });
    EXPECT_GE(frames, 75);
    EXPECT_LE(frames, 77);
    EXPECT_TRUE(scenes().isMainScene());
    EXPECT_FALSE(scenes().isLoading);
    EXPECT_EQ(fader->calls, (std::vector<std::string>{"FadeOut", "FadeIn"}));
    // 4 frames are 0.08 s and the 2 more below make 0.12 s, so the call has to fall around 0.1 s
    // after the arrival.
    cw.tw.step(4);
    EXPECT_TRUE(screen.calls.empty());
    cw.tw.step(2);
    EXPECT_EQ(screen.calls.size(), 1u);

    // A second return with no new result. The 20 frames after it are 0.4 s, well past the delay,
    // and the observer must not be told again.
    scenes().LoadMainScene();
    stepUntil([&] { return !scenes().isLoading; });
    cw.tw.step(20);
    EXPECT_EQ(screen.calls.size(), 1u);
}

TEST_F(LevelFlow, CallLoadSceneRoutesToTheRightLoad) {
    struct Case {
        const char* name;
        bool mainScene, loadAdditive;
        float delayAndroid;
        int framesBeforeRequest;  // frames until the request reaches the scenes manager
        bool isLoading;
        std::vector<std::string> fades;
        std::string arrives;  // the scene active 80 frames later
    };
    // A delay of 0.5 s is 25 frames. For the main scene loadAdditive means an immediate load, so
    // that row expects no fade and no loading state.
    const Case cases[] = {
        {"a level", false, false, 0, 0, true, {"FadeOut"}, "Loading_Scene"},
        {"a level after a delay", false, false, 0.5f, 25, true, {"FadeOut"}, "Loading_Scene"},
        {"the main scene", true, false, 0, 0, true, {"FadeOut"}, "MainScene"},
        {"the main scene at once", true, true, 0, 0, false, {}, "MainScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from a level with a new loader. The 80 frames at the end of the
        // previous case have finished its load, so this one isn't ignored.
        cw.tw.loadScene("Level_3", R"({"objects": [{"name": "Loader",
            "components": {"CallLoadScene": {"sceneId": 3}}}]})");
        cw.tw.step();
        fader->calls.clear();
        auto* loader = cw.tw.find("Loader")->getComponent<CallLoadScene>();
        loader->mainScene = c.mainScene;
        loader->loadAdditive = c.loadAdditive;
        loader->delayAndroid = c.delayAndroid;
        loader->LoadScene();
        if (c.framesBeforeRequest > 0) {
            // For a delay of 25 frames this steps 23, where nothing may have started, and then 3
            // more. The request must fall within those three.
            cw.tw.step(c.framesBeforeRequest - 2);
            EXPECT_FALSE(scenes().isLoading);
            cw.tw.step(3);
        } else {
            cw.tw.step();
        }
        EXPECT_EQ(scenes().isLoading, c.isLoading);
        EXPECT_EQ(fader->calls, c.fades);
        // Enough for the 75-frame fade-out and the scene change after it.
        cw.tw.step(80);
        EXPECT_EQ(active(), c.arrives);
    }
}

TEST_F(LevelFlow, LoadingWithoutDelayEndsAPauseAndReloadLoadsTheLevelGiven) {
    cw.tw.loadScene("Level_3", R"({"objects": [{"name": "Loader",
        "components": {"CallLoadScene": {"sceneId": 1, "delayAndroid": 5}}}]})");
    cw.tw.step();
    auto* loader = cw.tw.find("Loader")->getComponent<CallLoadScene>();
    // A pause, during which a wait in scaled time would never end.
    eng::Time::setTimeScale(0);
    loader->LoadSceneWithoutDelay();
    EXPECT_EQ(eng::Time::timeScale(), 1);
    // No frame has run since the call, so the 5 s of delayAndroid must have been skipped.
    EXPECT_EQ(scenes().levelToLoad, "Level_1");
    // Cleared by hand, because the reload would otherwise be ignored as a second request.
    scenes().isLoading = false;
    loader->ReloadThisScene(3);
    // The argument 3 decides, not the loader's own sceneId of 1.
    EXPECT_EQ(scenes().levelToLoad, "Level_3");
}

TEST_F(LevelFlow, UsingALevelRecordLoadsItsSceneByName) {
    SimpleLevel level;
    level.Name = "Bonus";
    level.SceneName = "Level_3";  // the name counts, not the id
    // No registry entry has the id 42, so a lookup by id would end in an error and not in a load.
    level.SceneID = 42;
    level.UseItem(cw.world());
    EXPECT_EQ(scenes().levelToLoad, "Level_3");
    EXPECT_TRUE(scenes().isLoading);
    stepUntil([&] { return loaded("Level_3"); });
    EXPECT_TRUE(loaded("Level_3"));
}

TEST_F(LevelFlow, UnlockAllOpensEveryLevel) {
    auto& button = cw.world().createObject("Button").addComponent<UnlockAllLevels>();
    button.UnlockAll();
    // With both levels open the answer is -1, neither an id nor a position.
    EXPECT_EQ(scenes().lastLevelUnlocked(), -1);
    // Opening a level also saves it, under "levelWithId" and its id. Level 3 is checked because it
    // started locked.
    EXPECT_EQ(cw.saver().getStringParameter("levelWithId3"),
              R"({"Score":0,"isUnlocked":true,"isUnlockable":false})");
}

// The same fixture on a French device, for texts that must come out translated.
class InFrench : public LevelFlow {
protected:
    InFrench() : LevelFlow(platform::SystemLanguage::French) {}
    std::string shown(const std::string& tips, std::uint64_t seed) {
        // Seeded before the load, as the tip is drawn while the new scene starts; the same seed
        // then gives the same tip.
        cw.world().random().setSeed(seed);
        cw.tw.loadScene("Loading_Scene", R"({"objects": [{"name": "Tip",
            "components": {"Text": {"text": "placeholder"},
                           "DisplayRandomTips": {"_text": "@/Tip:Text", "_tips": )" +
                                             tips + "}}}]}");
        cw.tw.step();
        return cw.tw.find("Tip")->getComponent<eng::Text>()->text;
    }
};

TEST_F(InFrench, NoTipsShowTheEmptyText) {
    // An empty list clears the label, so the placeholder from the scene must not stay visible.
    EXPECT_EQ(shown("[]", 1), "");
}

TEST_F(InFrench, EveryTipCanBeDrawnAndIsShownTranslated) {
    std::set<std::string> seen;
    // If both tips are equally likely, 30 draws miss one of them with a chance of about 1 in 500
    // million. The seeds are fixed, so the outcome doesn't change between runs.
    for (std::uint64_t seed = 1; seed <= 30; ++seed)
        seen.insert(shown(R"(["Perfect!", "Available!"])", seed));
    EXPECT_EQ(seen, (std::set<std::string>{"Parfait !", "Disponible !"}));
}

TEST_F(InFrench, TheCoinRewardGoesToTheScenesBoxInTheTablesLanguage) {
    // The purse grows even when no box can show the message.
    cw.game().AddCoinsWithEffect(15);  // no box in this scene
    EXPECT_EQ(cw.game().coins, 15);
    auto& box = cw.world().createObject("Boxes").addComponent<TestCoinsBox>();
    cw.game().AddCoinsWithEffect(5);
    EXPECT_EQ(cw.game().coins, 20);
    // Only the second reward is here: the message for the first 15 coins isn't kept for a box that
    // appears later.
    EXPECT_EQ(box.messages, (std::vector<std::string>{"Vous avez gagné 5 pièces !"}));
}

}  // namespace
}  // namespace fm::test
