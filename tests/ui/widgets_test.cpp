// The small menu widgets: drag threshold scaling, row buttons, tab buttons and model turning.
#include "ui_world.h"

#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "engine/uikit/event_system.h"
#include "engine/uikit/image.h"
#include "ui/IMenuCallback.h"
#include "ui/LoadingProgressBar.h"
#include "ui/OnMenuClick.h"
#include "ui/SwipeMenuHandler.h"
#include "ui/ToogleButtons.h"

#include <gtest/gtest.h>

namespace fm::test {

/// Records the row indexes it is called back with.
class RecordingMenu : public eng::Component, public IMenuCallback {
public:
    // Clicks and uses go into one list, so a test can check their order as well as their index.
    std::vector<std::string> calls;
    void CallBack(int index_p) override { calls.push_back("click " + std::to_string(index_p)); }
    void UseObject(int index_p) override { calls.push_back("use " + std::to_string(index_p)); }
    static void describe(eng::TypeInfo<RecordingMenu>&) {}
};

namespace {

void registerWidgets(eng::TypeRegistry& t) {
    t.add<RecordingMenu>("RecordingMenu");
}

// The product is cut and not rounded: 5 x 1.5 is 7.5 and gives 7, and 3 x 0.5 is 1.5 and gives 1.
// Rounding to nearest would give 8 and 2, so these two rows tell the methods apart.
TEST(Widgets, DragThresholdIsTheFactorTimesTheCanvasScaleTruncated) {
    struct Row {
        float scale;
        int factor, threshold;
    };
    for (const Row& r : {Row{2.0f, 5, 10}, Row{1.5f, 5, 7}, Row{0.5f, 3, 1}}) {
        UiWorld u;
        // The component that works out the threshold sits on the Canvas, but the result is read
        // from the EventSystem, a separate object. Both have to be in the scene.
        u.load(R"({"name": "EventSystem", "components": {"EventSystem": {}}},
            {"name": "Canvas", "components": {"RectTransform": {}, "Canvas": {"scaleFactor": )" +
               std::to_string(r.scale) + R"(}, "SetDragThreshold": {"dragFactor": )" +
               std::to_string(r.factor) + "}}}");
        EXPECT_EQ(u.get<eng::EventSystem>("EventSystem").pixelDragThreshold, r.threshold)
            << r.factor << " x " << r.scale;
    }
}

TEST(Widgets, RowButtonsReportTheirIndexAndTabsShowOneSelected) {
    UiWorld u(registerWidgets);
    // Three widgets share one scene without touching each other: a row button with index 4 that
    // reports to Menu, a group of three tabs that starts on the middle one, and a swipe area that
    // turns Model.
    u.load(R"({"name": "Canvas", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
        {"name": "Menu", "components": {"RecordingMenu": {}}},
        {"name": "Row", "components": {"RectTransform": {}, "Image": {}, "Button": {},
            "OnMenuClick": {"Index": 4, "menuController": "@/Canvas/Menu:RecordingMenu"}}},
        {"name": "Tabs", "components": {"ToogleButtons": {"selectedId": 1,
            "buttons": ["@/Canvas/Tab0:Button", "@/Canvas/Tab1:Button", "@/Canvas/Tab2:Button"]}}},
        {"name": "Tab0", "components": {"RectTransform": {}, "Image": {}, "Button": {}}},
        {"name": "Tab1", "components": {"RectTransform": {}, "Image": {}, "Button": {}}},
        {"name": "Tab2", "components": {"RectTransform": {}, "Image": {}, "Button": {}}},
        {"name": "Model", "components": {}},
        {"name": "Swipe", "components": {"RectTransform": {}, "SwipeMenuHandler": {"controlledModel": "@/Canvas/Model:Transform", "sensitivity": 2}}}]})");
    u.step();

    // The scene text connects nothing to the button's click, so OnMenuClick must have hooked
    // itself up by now. The use call on the next line goes straight to the component, as no button
    // is set up for it here.
    u.get<eng::Button>("Canvas/Row").onClick.invoke();
    u.get<OnMenuClick>("Canvas/Row").OnUseObject();
    EXPECT_EQ(u.get<RecordingMenu>("Canvas/Menu").calls,
              (std::vector<std::string>{"click 4", "use 4"}));

    // The selected tab is told from the rest by its size: scale 1 against 0.85. Only x is read.
    auto scaleOf = [&](const char* tab) { return u.object(tab).transform().localScale().x; };
    EXPECT_FLOAT_EQ(scaleOf("Canvas/Tab1"), 1);
    EXPECT_FLOAT_EQ(scaleOf("Canvas/Tab0"), 0.85f);
    u.get<ToogleButtons>("Canvas/Tabs").SelectButton(2);
    // Valid ids here are 0 to 2. The call must leave both the scales and selectedId as the
    // previous selection set them.
    u.get<ToogleButtons>("Canvas/Tabs").SelectButton(7);  // no such tab: ignored
    EXPECT_FLOAT_EQ(scaleOf("Canvas/Tab1"), 0.85f);
    EXPECT_FLOAT_EQ(scaleOf("Canvas/Tab2"), 1);
    EXPECT_EQ(u.get<ToogleButtons>("Canvas/Tabs").selectedId, 2);

    eng::PointerEventData drag;
    // The sideways 10 is what turns the model about its y axis. The 3 is there to show that
    // vertical movement adds nothing to that angle.
    drag.delta = {10, 3};
    u.get<SwipeMenuHandler>("Canvas/Swipe").onDrag(drag);
    u.get<SwipeMenuHandler>("Canvas/Swipe").onDrag(drag);
    // Each drag turns the model by -10 x 2 = -20 degrees, so two give -40, which reads as 320 in
    // the range 0 to 360. The second drag shows that turns add up.
    EXPECT_NEAR(u.object("Canvas/Model").transform().localEulerAngles().y, 320, 1e-3)
        << "two drags of 10 px right at sensitivity 2 turn the model 40 degrees left";
}

TEST(Widgets, TheLoadingBarFillsAsTheScenesLoadingBesideItArrive) {
    UiWorld u;
    u.load(R"({"name": "Canvas", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
        {"name": "Bar", "components": {"RectTransform": {}, "Image": {"fillAmount": 0},
                                       "LoadingProgressBar": {}}}]})");
    eng::Image& bar = u.get<eng::Image>("Canvas/Bar");
    // These frames run before any load begins, so the bar must not jump to full just because
    // nothing is left to load.
    u.step(3);
    EXPECT_EQ(bar.fillAmount, 0) << "nothing loading: the bar stays where it is";
    std::string roots;
    for (int i = 0; i < 4; ++i)
        roots += std::string(i ? "," : "") + R"({"name": "Root)" + std::to_string(i) + "\"}";
    u.world().scenes().registerSource("Level", R"({"objects": [)" + roots + "]}");
    // One root per frame makes the progress predictable: with four roots, each frame adds a
    // quarter.
    u.world().scenes().setLoadRootBudget(1);
    // The load is additive, so the Canvas with the bar stays in the world and can show the
    // progress.
    u.world().scenes().loadSceneAdditiveAsync("Level");
    std::vector<float> fills;
    // Four frames load the roots and two more show that the bar stays full afterwards.
    for (int frame = 0; frame < 6; ++frame) {
        u.step();
        fills.push_back(bar.fillAmount);
    }
    // Quarters are exact in binary floating point, so the fills can be compared without a
    // tolerance.
    EXPECT_EQ(fills, (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 1, 1}));
}

}  // namespace
}  // namespace fm::test
