// Event routing: hit testing, clicks against drags, hover, buttons, fingers, the input module.
#include "ui_fixture.h"

#include "engine/scene/scene_event.h"
#include "engine/uikit/button.h"
#include "engine/uikit/event_system.h"
#include "engine/uikit/image.h"
#include "engine/uikit/pointer_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace eng::test {
namespace {

/// Logs every UI call it receives as "name:event".
class PointerLog : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    // Static because the scene loader creates the components, leaving a test no chance to pass
    // them a log. Sharing one list also records the order of calls across objects. It must be set
    // before the first pointer event, as note() does not check for null.
    static std::vector<std::string>* sink;
    static void describe(TypeInfo<PointerLog>&) {}
    void note(const char* what) { sink->push_back(name() + ":" + what); }
    void onPointerEnter(PointerEventData&) override { note("enter"); }
    void onPointerExit(PointerEventData&) override { note("exit"); }
    void onPointerDown(PointerEventData&) override { note("down"); }
    void onPointerUp(PointerEventData&) override { note("up"); }
    void onPointerClick(PointerEventData&) override { note("click"); }
    // Copies the event so that a test can read its positions after the dispatch is over. onDrag
    // overwrites the copy, so lastDrag holds the latest of the two calls.
    void onBeginDrag(PointerEventData& e) override {
        note("begin");
        lastDrag = e;
    }
    void onDrag(PointerEventData& e) override {
        note("drag");
        lastDrag = e;
    }
    void onEndDrag(PointerEventData&) override { note("end"); }
    PointerEventData lastDrag;
};
std::vector<std::string>* PointerLog::sink = nullptr;

// Back: 200 x 100 centred at (400, 300). Front: overlaps Back's right half. Ghost: on top of
// everything but not a raycast target. Off: inactive.
const char* kScene = R"({"objects": [
    {"name": "EventSystem", "components": {"EventSystem": {"pixelDragThreshold": 10}, "StandaloneInputModule": {}}},
    {"name": "C", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
        {"name": "Back", "components": {"RectTransform": {"sizeDelta": [200, 100]}, "Image": {}, "PointerLog": {}},
         "children": [{"name": "Label", "components": {"RectTransform": {"sizeDelta": [40, 20]}, "Text": {"text": "Go"}}}]},
        {"name": "Front", "components": {"RectTransform": {"anchoredPosition": [100, 0], "sizeDelta": [100, 100]},
            "Image": {}, "PointerLog": {}}},
        {"name": "Ghost", "components": {"RectTransform": {"sizeDelta": [800, 600]}, "Image": {"raycastTarget": false}}},
        {"name": "Off", "active": false, "components": {"RectTransform": {"sizeDelta": [800, 600]}, "Image": {}, "PointerLog": {}}}
    ]}]})";

// Loads kScene into a new world for each test. log is declared before w and so outlives it, and
// TearDown clears the static pointer before log is destroyed.
class Events : public ::testing::Test {
protected:
    void SetUp() override {
        PointerLog::sink = &log;
        w.load(kScene);
    }
    void TearDown() override { PointerLog::sink = nullptr; }
    // Presses and releases at one point with no move between, so it cannot turn into a drag.
    void tap(Vec2 p) {
        w.down(p);
        w.up(p);
    }
    std::vector<std::string> log;
    UiWorld w{[](TypeRegistry& t) { t.add<PointerLog>("PointerLog"); }};
};

using Log = std::vector<std::string>;

TEST_F(Events, TheTopMostTargetReceivesThePointer) {
    EventSystem& es = w.get<EventSystem>("EventSystem");
    EXPECT_EQ(es.raycast({400, 300}), &w.object("C/Back/Label"));  // a child draws over its parent
    // Back spans x 300 to 500, the label 380 to 420 and Front 450 to 550. So 320 hits Back alone,
    // while 480 lies in both Back and Front and goes to Front, the later sibling.
    EXPECT_EQ(es.raycast({320, 300}), &w.object("C/Back"));
    EXPECT_EQ(es.raycast({480, 300}), &w.object("C/Front"));
    EXPECT_EQ(es.raycast({100, 100}), nullptr);  // only the ghost and the inactive panel are there

    tap({480, 300});
    EXPECT_EQ(log, (Log{"Front:enter", "Front:down", "Front:up", "Front:click"}));
    log.clear();
    // The label has no receivers: its parent gets the calls.
    tap({400, 300});
    // The exit comes first because the pointer was still over Front after the first tap: releasing
    // does not end the hover.
    EXPECT_EQ(log, (Log{"Front:exit", "Back:enter", "Back:down", "Back:up", "Back:click"}));
}

// One world serves all the cases, so the log is cleared before each press. The end points stay
// inside Back and clear of the label, so a missing click can be due only to the drag and not to
// leaving the target.
TEST_F(Events, MovingPastTheDragThresholdStartsADragInsteadOfAClick) {
    struct Case {
        float distance;
        bool drags;
    } cases[] = {{0, false}, {6, false}, {9.9f, false}, {10, true}, {40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        log.clear();
        w.down({320, 290});
        // The factors 0.6 and 0.8 make the length of the move equal to distance: 10 gives an
        // offset of (6, 8). Neither axis reaches 10 alone, so the threshold must be measured along
        // the diagonal, and exactly 10 already counts as a drag.
        w.moveTo({320 + c.distance * 0.6f, 290 + c.distance * 0.8f});
        w.up({320 + c.distance * 0.6f, 290 + c.distance * 0.8f});
        const bool clicked = std::count(log.begin(), log.end(), "Back:click") == 1;
        const bool began = std::count(log.begin(), log.end(), "Back:begin") == 1;
        EXPECT_EQ(clicked, !c.drags);
        EXPECT_EQ(began, c.drags);
        EXPECT_EQ(std::count(log.begin(), log.end(), "Back:end"), c.drags ? 1 : 0);
    }
    PointerLog& back = w.get<PointerLog>("C/Back");
    EXPECT_EQ(back.lastDrag.pressPosition, Vec2(320, 290));
    // Left over from the last case: 40 gives an offset of (24, 32) from the press at (320, 290).
    EXPECT_EQ(back.lastDrag.position, Vec2(344, 322));
}

TEST_F(Events, ADragKeepsItsTargetWhenThePointerLeavesIt) {
    w.down({320, 300});
    // These 30 pixels pass the threshold while still over Back, so this single move sends both
    // begin and drag. The next move leaves Back, which gets its exit before the drag call.
    w.moveTo({320, 330});
    w.moveTo({700, 500});
    w.up({700, 500});
    EXPECT_EQ(log, (Log{"Back:enter", "Back:down", "Back:begin", "Back:drag", "Back:exit",
                        "Back:drag", "Back:up", "Back:end"}));
    // The delta is the step from the previous move, (700 - 320, 500 - 330). Measured from the
    // press it would be (380, 200).
    EXPECT_EQ(w.get<PointerLog>("C/Back").lastDrag.delta, Vec2(380, 170));
}

TEST_F(Events, ReleasingElsewhereIsNotAClick) {
    w.down({320, 300});
    w.up({480, 300});  // on Front, without a move event in between
    EXPECT_EQ(std::count(log.begin(), log.end(), "Back:click"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Front:click"), 0);
    // The release goes to the object that was pressed, not to the one under the pointer.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Back:up"), 1);
}

TEST_F(Events, EachFingerIsItsOwnPointer) {
    // Finger 0 stays down on Back while finger 1 taps Front, so press and hover state must be kept
    // per pointer id. Unlike the mouse in the tests above, a finger also sends an exit when it
    // lifts.
    w.down({320, 300}, 0, true);
    w.down({480, 300}, 1, true);
    w.up({480, 300}, 1, true);
    EXPECT_EQ(log, (Log{"Back:enter", "Back:down", "Front:enter", "Front:down", "Front:up",
                        "Front:click", "Front:exit"}));
    log.clear();
    w.up({320, 300}, 0, true);
    EXPECT_EQ(log, (Log{"Back:up", "Back:click", "Back:exit"}));
}

TEST_F(Events, NoEventIsSentWhileTheInputModuleIsOff) {
    w.get<StandaloneInputModule>("EventSystem").setEnabled(false);
    tap({320, 300});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(w.pointers.pending(), 0u);  // input was read and dropped, not kept for later
    w.get<StandaloneInputModule>("EventSystem").setEnabled(true);
    tap({320, 300});
    // A single set of calls shows that nothing from the first tap was replayed once the module
    // came back on.
    EXPECT_EQ(log, (Log{"Back:enter", "Back:down", "Back:up", "Back:click"}));
}

// Opaque: a red 100 x 100 square on the left. Zone: a full-screen image over everything, whose
// alpha each case sets; it listens to the pointer like the HUD's drag zone.
const char* kInvisible = R"({"objects": [
    {"name": "EventSystem", "components": {"EventSystem": {}}},
    {"name": "C", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
        {"name": "Opaque", "components": {"RectTransform": {"anchoredPosition": [-200, 0], "sizeDelta": [100, 100]},
            "Image": {"color": [1, 0, 0, 1]}}},
        {"name": "Zone", "components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "Image": {"color": [0, 0, 1, 1]}, "PointerLog": {}}}
    ]}]})";

// Each case makes the zone transparent by another route, then checks drawing and clicking
// separately. A new world per case keeps a fade or tint from carrying over into the next.
TEST(InvisibleGraphics, AreNotDrawnButStillReceiveThePointer) {
    struct Case {
        const char* what;
        std::function<void(UiWorld&, Image&)> set;
        bool zoneDrawn;
    };
    const Case cases[] = {
        {"colour alpha 0", [](UiWorld&, Image& i) { i.color.a = 0; }, false},
        {"faded out at once", [](UiWorld&, Image& i) { i.crossFadeAlpha(0, 0); }, false},
        {"tint alpha 0",
         [](UiWorld&, Image& i) {
             i.setTint({1, 1, 1, 0});
         },
         false},
        {"half colour, faded to 0 over time",
         [](UiWorld& w, Image& i) {
             // The fade ends within the ten steps. Starting from half alpha shows that the fade
             // counts on top of the image's own colour.
             i.color.a = 0.5f;
             i.crossFadeAlpha(0, 0.1f);
             w.step(10);
         },
         false},
        {"midway through a fade out",
         [](UiWorld& w, Image& i) {
             // The same ten steps cover just part of this one-second fade, so some alpha is left
             // and the zone must still be drawn.
             i.crossFadeAlpha(0, 1);
             w.step(10);
         },
         true},
        {"faded out then in again",
         [](UiWorld&, Image& i) {
             // Both fades take no time, so the second must undo the first: being hidden is not a
             // state that sticks.
             i.crossFadeAlpha(0, 0);
             i.crossFadeAlpha(1, 0);
         },
         true},
        {"faint but not zero", [](UiWorld&, Image& i) { i.color.a = 1.0f / 255; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        PointerLog::sink = &log;
        UiWorld w{[](TypeRegistry& t) { t.add<PointerLog>("PointerLog"); }};
        w.load(kInvisible);
        c.set(w, w.get<Image>("C/Zone"));

        const RecordingSink sink = w.draw();
        // A plain image is one quad of two triangles, six vertices. The square alone gives 6, and
        // with the zone 12.
        ASSERT_EQ(sink.vertexCount(), c.zoneDrawn ? 12u : 6u);
        EXPECT_EQ(sink.draws.front().vertices.front().r, 255);  // the opaque square is always there
        if (c.zoneDrawn) {
            EXPECT_EQ(sink.draws.back().vertices.back().b, 255);
        }

        // (200, 300) is the centre of the square, 200 left of the canvas centre. The zone is the
        // later sibling and has the log, so it must win the hit test even when it drew nothing.
        w.down({200, 300});  // over the opaque square, under the zone
        w.up({200, 300});
        EXPECT_EQ(std::count(log.begin(), log.end(), "Zone:click"), 1);
        PointerLog::sink = nullptr;
    }
}

const char* kButtons = R"({"objects": [
    {"name": "EventSystem", "components": {"EventSystem": {}}},
    {"name": "Target"},
    {"name": "C", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
        {"name": "Play", "components": {"RectTransform": {"sizeDelta": [200, 100]}, "Image": {},
            "Button": {"highlightedColor": [0.9, 0.9, 0.9, 1], "pressedColor": [0.5, 0.5, 0.5, 1],
                       "disabledColor": [0.2, 0.2, 0.2, 0.5],
                       "onClick": [{"target": "@/Target", "method": "SetActive", "argument": false}]}}}
    ]}]})";

// The disabled click has to come first: the scene event switches Target off and nothing switches
// it on again, so afterwards an ignored click could not be told from one that ran. Target and
// heard cover the two ways a click is delivered, the event from the scene data and the listener
// added in code.
TEST(Buttons, ClickRunsTheSceneEventAndListenersOnlyWhileInteractable) {
    UiWorld w;
    w.load(kButtons);
    Button& play = w.get<Button>("C/Play");
    GameObject& target = w.object("Target");
    int heard = 0;
    play.onClick.addListener(play, [&] { ++heard; });

    play.setInteractable(false);
    w.down({400, 300});
    w.up({400, 300});
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(target.activeSelf());
    // The press while disabled must not have replaced this with pressedColor.
    EXPECT_EQ(w.get<Image>("C/Play").tint(), (Color{0.2f, 0.2f, 0.2f, 0.5f}));

    play.setInteractable(true);
    w.down({400, 300});
    w.up({400, 300});
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(target.activeSelf());
}

TEST(Buttons, TintFollowsHoverAndPress) {
    UiWorld w;
    w.load(kButtons);
    const Image& image = w.get<Image>("C/Play");
    EXPECT_EQ(image.tint(), Color::white());
    w.moveTo({400, 300});
    EXPECT_EQ(image.tint(), (Color{0.9f, 0.9f, 0.9f, 1}));
    w.down({400, 300});
    EXPECT_EQ(image.tint(), (Color{0.5f, 0.5f, 0.5f, 1}));
    w.up({400, 300});
    // The button spans (300, 250) to (500, 350), so this point is well outside and ends the hover.
    // Without the move the pointer would still be over the button after the release.
    w.moveTo({10, 10});
    EXPECT_EQ(image.tint(), Color::white());
    // The tint multiplies the colour the game set; the colour itself is left alone.
    EXPECT_EQ(image.color, Color::white());
}

}  // namespace
}  // namespace eng::test
