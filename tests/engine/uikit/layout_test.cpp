// Layout rectangles, the canvas scaler, layout groups and size fitters.
#include "ui_fixture.h"

#include "engine/uikit/canvas.h"
#include "engine/uikit/layout.h"
#include "engine/uikit/text.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

// Compares the four edges one by one, so a failure names the edge that is off, and the 1e-3
// tolerance absorbs float rounding. A failure is reported at a line inside this helper, which is
// why looping callers add SCOPED_TRACE to tell which case was running.
void expectRect(const Rect& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

// One row of RectTransform inputs, the parent rectangle they are resolved in, and the expected
// lower-left and upper-right corners. Y grows upwards, so an anchor y of 1 is the parent's top
// edge.
struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect parent;
    Vec2 min, max;
};

// The rule behind every row: size is the parent's size times the anchor span, plus sizeDelta. The
// pivot point lies at the pivot's fraction between the anchors, plus the position, and the minimum
// corner is that point less pivot times size. For "top bar" the size is 800 x 30 and the pivot
// point is (400, 600 - 5), so the rectangle runs from (0, 565) to (800, 595).
TEST(RectTransformLayout, AnchorsPivotAndSizeGiveTheRectangle) {
    const Rect screen{{0, 0}, {800, 600}};
    // Where the anchors coincide, sizeDelta is the size itself; where they differ, it is added to
    // the stretched span, so a negative value insets. "pivot outside" shows that a pivot is not
    // limited to 0..1: 400 - 2 x 10 puts the left edge at 380.
    const RectCase cases[] = {
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         screen,
         {350, 275},
         {450, 325}},
        {"corner pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, screen, {10, 20}, {110, 70}},
        {"top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, screen, {740, 540}, {790, 590}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -40},
         screen,
         {10, 20},
         {790, 580}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, -5}, {0, 30}, screen, {0, 565}, {800, 595}},
        {"offset parent",
         {.25f, .5f},
         {.75f, .5f},
         {0, 0},
         {0, 0},
         {0, 10},
         {{100, 100}, {300, 200}},
         {150, 150},
         {250, 160}},
        {"pivot outside",
         {.5f, .5f},
         {.5f, .5f},
         {2, 0},
         {0, 0},
         {10, 10},
         screen,
         {380, 300},
         {390, 310}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // rectIn takes the parent rectangle as an argument, so a bare transform is enough and no
        // scene or canvas has to exist.
        RectTransform rt;
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.sizeDelta;
        expectRect(rt.rectIn(c.parent), c.min, c.max);
    }
}

// Panel stretches over the whole 800 x 600 canvas and gives up 100 units on each axis, leaving 700
// x 500. Box is anchored to the lower-left quarter of Panel with no size of its own, so changes to
// Panel show up in it directly.
const char* kPanelScene = R"({"objects": [
    {"name": "Canvas", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
        {"name": "Panel", "components": {"RectTransform": {
            "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -100], "pivot": [0.25, 0.75]}},
         "children": [{"name": "Box", "components": {"RectTransform": {
            "anchorMin": [0, 0], "anchorMax": [0.5, 0.5], "sizeDelta": [0, 0]}}}]}
    ]}]})";

TEST(RectTransformLayout, OffsetsReadAndMoveSingleEdges) {
    UiWorld w;
    w.load(kPanelScene);
    RectTransform& panel = w.rect("Canvas/Panel");
    // The pivot decides where the 100 units the size gives up are taken from.
    expectRect(panel.canvasRect(), {25, 75}, {725, 575});
    // Offsets are measured from the anchor corners to the matching rectangle corners. The upper
    // anchor is at (800, 600), so a rectangle ending at (725, 575) gives (-75, -25).
    EXPECT_EQ(panel.offsetMin(), Vec2(25, 75));
    EXPECT_EQ(panel.offsetMax(), Vec2(-75, -25));
    EXPECT_FLOAT_EQ(panel.rect().width(), 700);
    // rect() is relative to the pivot, not to the canvas: with the pivot a quarter of the way
    // across, the left edge is at -175.
    EXPECT_FLOAT_EQ(panel.rect().min.x, -0.25f * 700);

    panel.setOffsetMax({-175, -25});  // pull the right edge in by 100
    expectRect(panel.canvasRect(), {25, 75}, {625, 575});
    panel.setOffsetMin({25, 125});  // lift the bottom edge by 50
    expectRect(panel.canvasRect(), {25, 125}, {625, 575});
    // Moving the lower-left corner must leave the other one alone, although position and size both
    // have to change to achieve that with a pivot that is on neither edge.
    EXPECT_EQ(panel.offsetMax(), Vec2(-175, -25));

    // The child follows its parent's rectangle.
    expectRect(w.rect("Canvas/Panel/Box").canvasRect(), {25, 125}, {325, 350});
    // Axis 0 is the width. The anchors already span half of Panel's 600 units, so reaching 40 with
    // the anchors kept takes a sizeDelta.x of 40 - 300 = -260; writing 40 into sizeDelta would
    // give 340.
    w.rect("Canvas/Panel/Box").setSizeWithCurrentAnchors(0, 40);
    EXPECT_FLOAT_EQ(w.rect("Canvas/Panel/Box").canvasRect().width(), 40);
}

// A match of 0 uses the width ratio and 1 the height ratio. Between them the blend is geometric:
// 1600 x 600 has ratios 2 and 1, and half of each gives 2^0.5 x 1^0.5 = sqrt(2), where a plain
// average would give 1.5. At the reference size both ratios are 1, so the match value makes no
// difference.
TEST(CanvasScaler, ScaleFactorFollowsTheReferenceResolution) {
    struct Case {
        const char* name;
        Vec2 screen;
        float match;
        float expected;
    } cases[] = {
        {"twice the width", {1600, 1200}, 0, 2},
        {"match height", {800, 1200}, 1, 2},
        {"wide screen, half match", {1600, 600}, 0.5f, std::sqrt(2.0f)},
        {"reference size", {800, 600}, 0.3f, 1},
    };
    UiWorld w;
    w.load(R"({"objects": [{"name": "C", "components": {"RectTransform": {}, "Canvas": {
        "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [800, 600]}}}]})");
    Canvas& canvas = w.get<Canvas>("C");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.ui().setScreenSize(c.screen);
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-4f);
        // The canvas rectangle is in canvas units, which are screen pixels divided by the scale:
        // 1600 x 1200 at scale 2 is still 800 x 600 to the layout.
        expectRect(w.rect("C").canvasRect(), {0, 0}, c.screen / c.expected);
    }
    // The last case left the screen at the reference size, where scaling by screen size gives 1,
    // so a result of 1.5 can only come from the constant factor.
    canvas.uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas.constantScaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.5f);
}

// A fixed 200 x 400 group at the top-left of the screen.
std::string groupScene(const std::string& group, const std::string& children,
                       const std::string& extra = "") {
    // The arguments are pasted into the JSON as they are. The group text follows a comma and must
    // hold a component, extra must bring its own leading comma, and children is a comma-separated
    // list. The group covers x 0 to 200 and y 200 to 600.
    return R"({"objects": [{"name": "C", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
        {"name": "G", "components": {"RectTransform": {"anchorMin": [0, 1], "anchorMax": [0, 1],
            "pivot": [0, 1], "sizeDelta": [200, 400]}, )" +
           group + extra + R"(}, "children": [)" + children + "]}]}]}";
}

// The element text becomes the body of LayoutElement. Neither it nor the name is escaped, so
// quotes have to be balanced by the caller.
std::string child(const std::string& name, const std::string& element, bool active = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": {"RectTransform": {}, "LayoutElement": {)" + element + "}}}";
}

// Positions run down from the top: 600 - 20 padding puts A at 580 to 550, a gap of 5 puts B at 545
// to 505, and another puts D at 500 to 450. Hidden and Free sit between A and B, so the single gap
// there shows that skipped children take neither space nor spacing.
TEST(LayoutGroups, VerticalStacksChildrenWithSpacingAndPadding) {
    UiWorld w;
    w.load(groupScene(
        R"("VerticalLayoutGroup": {"spacing": 5, "padding": {"left": 10, "right": 10, "top": 20, "bottom": 5}})",
        child("A", R"("preferredHeight": 30)") + "," +
            child("Hidden", R"("preferredHeight": 99)", false) + "," +
            child("Free", R"("ignoreLayout": true)") + "," +
            child("B", R"("preferredHeight": 40)") + "," +
            child("D", R"("minHeight": 50, "preferredHeight": 10)")));
    // The group's top edge is at y = 600.
    expectRect(w.rect("C/G/A").canvasRect(), {10, 550}, {190, 580});
    expectRect(w.rect("C/G/B").canvasRect(), {10, 505}, {190, 545});
    expectRect(w.rect("C/G/D").canvasRect(), {10, 450}, {190, 500});  // the minimum wins
    EXPECT_FLOAT_EQ(layoutPreferredSize(w.object("C/G"), 1), 20 + 30 + 5 + 40 + 5 + 50 + 5);
    // Axis 0 is the width: the children state no preferred width, so only the left and right
    // padding of 10 each remains.
    EXPECT_FLOAT_EQ(layoutPreferredSize(w.object("C/G"), 0), 20);
}

TEST(LayoutGroups, HorizontalAlignsItsRowInsideTheGroup) {
    UiWorld w;
    // Forced expansion is off so that the spare width stays free for the alignment to distribute.
    w.load(groupScene(R"("HorizontalLayoutGroup": {"spacing": 10, "childAlignment": "MiddleCenter",
                           "childForceExpandWidth": false})",
                      child("A", R"("preferredWidth": 50, "preferredHeight": 20)") + "," +
                          child("B", R"("preferredWidth": 70, "preferredHeight": 40)")));
    // 130 wide in 200: 35 free on each side; each child centred in the 400 high group.
    expectRect(w.rect("C/G/A").canvasRect(), {35, 390}, {85, 410});
    expectRect(w.rect("C/G/B").canvasRect(), {95, 380}, {165, 420});
}

// The preferred widths take 40 of the 200 units. The remaining 160 are split 1 to 3, adding 40 to
// A and 120 to B.
TEST(LayoutGroups, FlexibleChildrenShareTheFreeSpace) {
    UiWorld w;
    w.load(groupScene(R"("HorizontalLayoutGroup": {"childForceExpandWidth": false})",
                      child("A", R"("preferredWidth": 20, "flexibleWidth": 1)") + "," +
                          child("B", R"("preferredWidth": 20, "flexibleWidth": 3)")));
    EXPECT_FLOAT_EQ(w.rect("C/G/A").canvasRect().width(), 20 + 40);
    EXPECT_FLOAT_EQ(w.rect("C/G/B").canvasRect().width(), 20 + 120);
}

TEST(LayoutGroups, GridFillsRowsOfCellsAndTheFitterSizesIt) {
    std::string cells;
    // The cells carry no LayoutElement, so their size can only come from the grid's cellSize. The
    // comma goes before every cell but the first to keep the list valid JSON.
    for (int i = 0; i < 5; ++i)
        cells += std::string(i ? "," : "") + R"({"name": "K)" + std::to_string(i) +
                 R"(", "components": {"RectTransform": {}}})";
    UiWorld w;
    w.load(groupScene(
        R"("GridLayoutGroup": {"cellSize": [60, 50], "spacing": [10, 10], "padding": {"left": 5, "top": 5}})",
        cells, R"(, "ContentSizeFitter": {"verticalFit": "PreferredSize"})"));
    // Width 200 - 5 padding holds 2 columns of 60 + 10 (a third needs 210): 3 rows.
    expectRect(w.rect("C/G/K0").canvasRect(), {5, 545}, {65, 595});
    // Cells fill a row before starting the next. K3 is the second cell of the second row: 5 + 70 =
    // 75 across, with its top 60 below the first row's 595. K4 then opens the third row.
    expectRect(w.rect("C/G/K3").canvasRect(), {75, 485}, {135, 535});
    expectRect(w.rect("C/G/K4").canvasRect(), {5, 425}, {65, 475});
    // The fitter replaces the authored height of 400 with 175. The group's pivot is on its top
    // edge, so it shrinks from below and the cell positions still count from y = 600.
    EXPECT_FLOAT_EQ(w.rect("C/G").canvasRect().height(), 5 + 3 * 50 + 2 * 10);
}

TEST(ContentSizeFitter, TextFitsItsLaidOutLines) {
    UiWorld w;
    // An ASSERT ends the test at once, because the checks that follow measure laid-out text.
    ASSERT_TRUE(w.ui().font().loaded()) << "DejaVu Sans is needed for the text tests";
    w.load(
        R"({"objects": [{"name": "C", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
        {"name": "One", "components": {"RectTransform": {}, "Text": {"text": "Niveau", "fontSize": 20},
            "ContentSizeFitter": {"horizontalFit": "PreferredSize", "verticalFit": "PreferredSize"}}},
        {"name": "Three", "components": {"RectTransform": {}, "Text": {"text": "Niveau\nà\nréussi", "fontSize": 20},
            "ContentSizeFitter": {"horizontalFit": "PreferredSize", "verticalFit": "PreferredSize"}}},
        {"name": "Narrow", "components": {"RectTransform": {"sizeDelta": [60, 10]},
            "Text": {"text": "un deux trois quatre", "fontSize": 20},
            "ContentSizeFitter": {"verticalFit": "PreferredSize"}}}
    ]}]})");
    // These are copies, so one keeps the single-line size for the comparison after the text has
    // been changed.
    const Rect one = w.rect("C/One").canvasRect(), three = w.rect("C/Three").canvasRect();
    EXPECT_GT(one.width(), 40);
    EXPECT_NEAR(three.height(), 3 * one.height(), 1e-3f);
    EXPECT_NEAR(three.width(), one.width(), 1e-3f);  // its widest line is "Niveau"
    // Only the vertical fit is set, so the width stays at 60 and the text has to wrap. The height
    // is a lower bound because the exact number of lines depends on the glyph widths.
    EXPECT_FLOAT_EQ(w.rect("C/Narrow").canvasRect().width(), 60);
    EXPECT_GE(w.rect("C/Narrow").canvasRect().height(), 3 * one.height() - 1e-3f);

    w.get<Text>("C/One").setText("Niveau\nNiveau");
    w.ui().layout();
    EXPECT_NEAR(w.rect("C/One").canvasRect().height(), 2 * one.height(), 1e-3f);
}

}  // namespace
}  // namespace eng::test
