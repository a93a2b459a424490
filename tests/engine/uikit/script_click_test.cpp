// Clicks from input scripts: through Input's pointer path to the button, with one warning for a
// button that cannot be clicked; and the interface dump that scripts read back.
#include "test_world.h"

#include "base/log.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/uikit/button.h"
#include "engine/uikit/input_pointer_source.h"
#include "engine/uikit/ui_dump.h"
#include "engine/uikit/ui_script_click.h"
#include "engine/uikit/ui_system.h"
#include "engine/uikit/uikit_types.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

namespace eng::test {
namespace {

// 800 x 600 screen, canvas units are pixels. Buttons are 200 x 60 with their lower-left corner
// at the given position. Cover lies over Under; Twin is an inactive and an active namesake.
const char* kScene = R"({"objects": [
  {"name": "EventSystem", "components": {"EventSystem": {}, "StandaloneInputModule": {}}},
  {"name": "C", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
    {"name": "Go", "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [100, 50], "sizeDelta": [200, 60]}, "Image": {}, "Button": {}},
     "children": [{"name": "Label", "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "Text": {"text": "Go!", "raycastTarget": false}}}]},
    {"name": "Dead", "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [100, 150], "sizeDelta": [200, 60]}, "Image": {}, "Button": {"interactable": false}}},
    {"name": "Off", "active": false, "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [100, 250], "sizeDelta": [200, 60]}, "Image": {}, "Button": {}}},
    {"name": "Disabled", "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [100, 350], "sizeDelta": [200, 60]}, "Image": {}, "Button": {"enabled": false}}},
    {"name": "Away", "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [900, 50], "sizeDelta": [200, 60]}, "Image": {}, "Button": {}}},
    {"name": "Under", "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [400, 50], "sizeDelta": [200, 60]}, "Image": {}, "Button": {}}},
    {"name": "Cover", "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [380, 40], "sizeDelta": [240, 80]}, "Image": {}}},
    {"name": "Twin", "active": false, "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [400, 250], "sizeDelta": [200, 60]}, "Image": {}, "Button": {}}},
    {"name": "Box", "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [400, 350], "sizeDelta": [200, 60]}}, "children": [
      {"name": "Twin", "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "Image": {}, "Button": {}}}]}
  ]}
]})";

/// A headless World with Input, the UI kit reading pointers from Input, scripted clicks, and
/// one input script; every button counts its clicks by path.
class ScriptWorld {
public:
    // Builds the chain from script to button: the script feeds Input, the pointer source reads
    // Input, and the UI reads the pointer source. The closing step uses up frame 1, so the first
    // step a test makes is frame 2 and scripted events should come later than frame 1.
    explicit ScriptWorld(const std::string& scriptJson)
        : tw([](TypeRegistry& types) { registerUikitTypes(types); }) {
        World& w = tw.world();
        auto input = std::make_unique<Input>();
        // The reference is taken before ownership moves to the world, since the local pointer is
        // no use afterwards. ui_ is filled the same way below.
        Input& in = *input;
        w.addSubsystem(std::move(input));
        auto ui = std::make_unique<UiSystem>(w);
        ui->setScreenSize({800, 600});
        auto pointers = std::make_unique<InputPointerSource>(in);
        // The raw pointer has to be handed over before the next line moves ownership into the UI
        // system.
        ui->setPointerSource(pointers.get());
        ui->ownPointerSource(std::move(pointers));
        ui_ = ui.get();
        w.addSubsystem(std::move(ui));
        // This has to come before the ScriptedClicks lookup below, whose result the script's click
        // hook captures.
        addScriptedClicks(w);
        std::vector<std::string> problems;
        auto script = std::make_unique<InputScript>(InputScript::parse(scriptJson, "t", problems));
        // The message is only evaluated when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        ScriptedClicks* clicks = w.subsystem<ScriptedClicks>();
        // Only the third hook is filled; it passes the target text of a click event on to
        // ScriptedClicks.
        script->setHooks({{}, {}, [clicks](const std::string& t) { clicks->click(t); }});
        in.addSource(std::move(script));
        tw.loadScene("Ui", kScene);
        tw.step();
        // Passing true takes in inactive buttons too, so a click that wrongly reached Off or the
        // inactive Twin would be counted.
        for (Button* b : w.findObjectsOfType<Button>(true)) {
            const std::string path = uiPath(b->gameObject());
            // The path is captured by value because it ends with the loop body. The listener also
            // holds this, so a ScriptWorld must stay at the address where it was built.
            b->onClick.addListener(*b, [this, path] { ++clicks_[path]; });
        }
    }
    // An unknown path reads as 0 instead of failing, so a mistyped path looks like a button that
    // was not clicked. The zero entry this adds does not change totalClicks().
    int clicks(const std::string& path) { return clicks_[path]; }
    int totalClicks() const {
        int n = 0;
        for (const auto& [path, count] : clicks_)
            n += count;
        return n;
    }
    UiSystem& ui() { return *ui_; }

    TestWorld tw;

private:
    UiSystem* ui_ = nullptr;
    std::map<std::string, int> clicks_;
};

// Wraps a single click in a complete script. The target is not escaped, so it must not contain
// quotes or backslashes.
std::string clickAt(int frame, const std::string& target) {
    return R"({"events": [{"frame": )" + std::to_string(frame) + R"(, "click": ")" + target +
           "\"}]}";
}

// Absent values are empty strings, not null, because the test looks at the first character to see
// whether one is set.
struct ClickCase {
    const char* target;
    const char* clicked;  // path of the button that hears it, or "" for none
    const char* warning;  // fragment of the one warning, or "" for none
};

TEST(ScriptClick, ReachesAButtonThatAPlayerCouldClickAndWarnsOnceOtherwise) {
    // The first rows show that a bare name, a scene path and a path with a leading slash all find
    // the same button. The others each give one reason for refusing. Under, for example, spans 400
    // to 600 by 50 to 110, entirely inside Cover's 380 to 620 by 40 to 120.
    const ClickCase cases[] = {
        {"Go", "C/Go", ""},
        {"C/Go", "C/Go", ""},
        {"/C/Go", "C/Go", ""},
        {"Twin", "C/Box/Twin", ""},  // the active namesake, not the first in the scene
        {"Missing", "", "no button \"Missing\""},
        {"C/Nope/Go", "", "no button \"C/Nope/Go\""},
        {"Off", "", "\"C/Off\" is inactive"},
        {"Disabled", "", "\"C/Disabled\" has its Button disabled"},
        {"Dead", "", "\"C/Dead\" is not interactable"},
        {"Away", "", "\"C/Away\" is outside the screen"},
        {"Under", "", "\"C/Under\" is covered by \"C/Cover\""},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.target);
        // The capture starts before the world is built, so a warning from loading the scene would
        // also break the exact count below.
        log::Capture log;
        ScriptWorld w(clickAt(3, c.target));
        // Runs frames 2 to 5: the press falls in frame 3, the release in frame 4, and one frame is
        // left over in which a repeated click or warning would show.
        w.tw.step(4);
        if (*c.clicked) {
            EXPECT_EQ(w.clicks(c.clicked), 1);
        }
        // The total catches a click that landed on some other button, which the check by path
        // would miss.
        EXPECT_EQ(w.totalClicks(), *c.clicked ? 1 : 0);
        EXPECT_EQ(log.count(log::Level::Warning), *c.warning ? 1 : 0);
        if (*c.warning) {
            EXPECT_TRUE(log.contains(c.warning, log::Level::Warning));
        }
    }
}

TEST(ScriptClick, PressesInItsFrameAndReleasesInTheNextLikeAPlayer) {
    ScriptWorld w(R"({"events": [{"frame": 3, "click": "Go"}, {"frame": 6, "click": "Go"},
                                 {"frame": 6, "click": "Go"}]})");
    const Button& go = *w.tw.find("C/Go")->getComponent<Button>();
    w.tw.step();  // frame 2
    EXPECT_FALSE(go.pressed());
    w.tw.step();  // frame 3: down
    EXPECT_TRUE(go.pressed());
    EXPECT_EQ(w.clicks("C/Go"), 0);
    w.tw.step();  // frame 4: up, the click
    EXPECT_FALSE(go.pressed());
    EXPECT_EQ(w.clicks("C/Go"), 1);
    EXPECT_TRUE(go.hovered()) << "the mouse stays where it clicked";
    // Runs frames 5 to 7. Both clicks are due in frame 6 and must be complete by the end of frame
    // 7, taking the count from 1 to 3.
    w.tw.step(3);  // two clicks in frame 6: the first ends before the second begins
    EXPECT_EQ(w.clicks("C/Go"), 3);
}

TEST(ScriptClick, AClickWithoutAButtonNameIsAProblemOfTheScript) {
    // One value has the wrong type and the other is the right type but empty; both must give the
    // same message up to the value found.
    for (const char* bad : {R"({"frame": 1, "click": 5})", R"({"frame": 1, "click": ""})"}) {
        std::vector<std::string> problems;
        InputScript s =
            InputScript::parse(std::string(R"({"events": [)") + bad + "]}", "s.json", problems);
        // The faulty event is dropped altogether, leaving nothing in the script to play.
        EXPECT_EQ(s.size(), 0u) << bad;
        // An ASSERT, because problems[0] is read next and must exist.
        ASSERT_EQ(problems.size(), 1u) << bad;
        EXPECT_EQ(
            problems[0].rfind(
                "s.json: events[0].click: expected a button's object name or scene path, got", 0),
            0u)
            << problems[0];
    }
}

TEST(UiDump, ListsWhatIsDrawnWithKindsTextsStatesAndPixelRectangles) {
    ScriptWorld w(R"({"events": []})");
    // The 7 is simply the number passed in, which the dump must repeat; the world itself has only
    // run one frame.
    const auto dump = nlohmann::json::parse(uiDumpJson(w.ui(), 7));
    EXPECT_EQ(dump["frame"], 7);
    EXPECT_EQ(dump["screen"], nlohmann::json::array({800, 600}));
    std::map<std::string, nlohmann::json> byPath;
    // Indexing by path keeps the checks independent of the order in which elements are listed.
    for (const auto& e : dump["elements"])
        byPath[e["path"].get<std::string>()] = e;
    // Each is left out for its own reason: Off and the outer Twin are inactive, Away lies beyond
    // the right edge of the screen, and Box has a rectangle but nothing to draw.
    for (const char* gone : {"C/Off", "C/Twin", "C/Away", "C/Box"})
        EXPECT_FALSE(byPath.contains(gone)) << gone << " is not drawn";
    const auto& go = byPath["C/Go"];
    EXPECT_EQ(go["name"], "Go");
    EXPECT_EQ(go["kind"], "button");
    // Go has no Text of its own; the words come from its Label child, which is also listed as an
    // element in its own right.
    EXPECT_EQ(go["text"], "Go!");
    EXPECT_EQ(go["interactable"], true);
    // The order is x, y, width, height with the origin at the lower left, not two corners.
    EXPECT_EQ(go["rect"], nlohmann::json::array({100, 50, 200, 60}));
    EXPECT_EQ(byPath["C/Dead"]["interactable"], false);
    EXPECT_EQ(byPath["C/Go/Label"]["kind"], "text");
    EXPECT_EQ(byPath["C/Go/Label"]["text"], "Go!");
    EXPECT_EQ(byPath["C/Cover"]["kind"], "image");
    // For something that is not a button the key is missing, not false, so readers must test for
    // its presence.
    EXPECT_FALSE(byPath["C/Cover"].contains("interactable"));
    EXPECT_EQ(byPath["C/Box/Twin"]["kind"], "button");
}

}  // namespace
}  // namespace eng::test
