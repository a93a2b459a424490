// Things that move over time: move animators, cross-fades and scroll inertia.
#include "ui_fixture.h"

#include "engine/scene/time.h"
#include "engine/uikit/event_system.h"
#include "engine/uikit/image.h"
#include "engine/uikit/move_animator.h"
#include "engine/uikit/scroll_rect.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

/// Restores the time scale a test changed.
struct TimeScaleGuard {
    ~TimeScaleGuard() { Time::setTimeScale(1); }
};

// A 100 x 100 panel centred on an 800 x 600 canvas with a child that has its own animator.
const char* kPanel =
    R"({"objects": [{"name": "C", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
    {"name": "Panel", "components": {"RectTransform": {},
        "MoveAnimator": {"from": "Left", "duration": 1, "easing": "Linear"}},
     "children": [{"name": "Star", "components": {"RectTransform": {"sizeDelta": [20, 20]},
        "MoveAnimator": {"from": "Offset", "offset": [0, 50], "duration": 0.5, "delay": 0.5, "easing": "Linear"}}}]}
]}]})";

TEST(MoveAnimator, SlidesInFromTheEdgeToItsPlace) {
    UiWorld w;
    w.load(kPanel);
    MoveAnimator& panel = w.get<MoveAnimator>("C/Panel");
    const RectTransform& rt = w.rect("C/Panel");
    // Off-screen to the left means the right edge (450) moves to x = 0.
    EXPECT_EQ(panel.awayOffset(), Vec2(-450, 0));
    panel.moveIn();
    EXPECT_FLOAT_EQ(rt.canvasRect().max.x, 0);  // at the start
    w.step(25);                                 // 0.5 s
    EXPECT_NEAR(rt.canvasRect().max.x, 225, 1e-2f);
    w.step(25);
    EXPECT_NEAR(rt.canvasRect().max.x, 450, 1e-3f);
    EXPECT_FALSE(panel.isMoving());
    // Children move with their parent; the star's own animator was not asked to move.
    EXPECT_NEAR(w.rect("C/Panel/Star").canvasRect().center().x, 400, 1e-3f);

    panel.moveOut();
    w.step(50);
    EXPECT_NEAR(rt.canvasRect().max.x, 0, 1e-3f);
}

TEST(MoveAnimator, WithChildrenRunsDescendantsWithTheirDelay) {
    UiWorld w;
    w.load(kPanel);
    w.get<MoveAnimator>("C/Panel").moveIn(true);
    const RectTransform& star = w.rect("C/Panel/Star");
    const auto starOffset = [&] { return star.animationOffset.y; };
    EXPECT_FLOAT_EQ(starOffset(), 50);
    w.step(25);  // 0.5 s: the star's delay has only just run out
    EXPECT_NEAR(starOffset(), 50, 1e-3f);
    w.step(13);  // 0.76 s
    EXPECT_NEAR(starOffset(), 50 * (1 - 0.26f / 0.5f), 0.5f);
    w.step(20);
    EXPECT_FLOAT_EQ(starOffset(), 0);
}

TEST(MoveAnimator, HoldsStillWhileTheTimeScaleIsZero) {
    TimeScaleGuard guard;
    UiWorld w;
    w.load(kPanel);
    MoveAnimator& panel = w.get<MoveAnimator>("C/Panel");
    panel.moveIn();
    Time::setTimeScale(0);
    w.step(100);
    EXPECT_FLOAT_EQ(w.rect("C/Panel").canvasRect().max.x, 0);
    EXPECT_TRUE(panel.isMoving());
    Time::setTimeScale(1);
    w.step(50);
    EXPECT_FLOAT_EQ(w.rect("C/Panel").canvasRect().max.x, 450);
}

TEST(MoveAnimator, StartHiddenWaitsAwayUntilMovedIn) {
    UiWorld w;
    w.load(
        R"({"objects": [{"name": "C", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
        {"name": "Toast", "components": {"RectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "sizeDelta": [0, 80]}, "MoveAnimator": {"from": "Top", "startHidden": true}}}]}]})");
    EXPECT_FLOAT_EQ(w.rect("C/Toast").canvasRect().min.y, 600);
    w.step(50);
    EXPECT_FLOAT_EQ(w.rect("C/Toast").canvasRect().min.y, 600);
}

TEST(CrossFadeAlpha, MovesTheRenderAlphaInScaledTime) {
    TimeScaleGuard guard;
    UiWorld w;
    w.load(
        R"({"objects": [{"name": "C", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
        {"name": "Fader", "components": {"RectTransform": {}, "Image": {"color": [1, 1, 1, 0.8]}}}]}]})");
    Image& image = w.get<Image>("C/Fader");
    image.crossFadeAlpha(0, 1);
    w.step(25);
    EXPECT_NEAR(image.fadeAlpha(), 0.5f, 1e-3f);
    EXPECT_EQ(w.draw().draws.at(0).vertices.at(0).a, 102);  // 0.8 x 0.5 of 255
    EXPECT_FLOAT_EQ(image.color.a, 0.8f);                   // the colour is the game's to read

    Time::setTimeScale(0);
    w.step(10);
    EXPECT_NEAR(image.fadeAlpha(), 0.5f, 1e-3f);
    image.crossFadeAlpha(1, 0.2f, true);  // unscaled time ignores the pause
    w.step(10);
    EXPECT_FLOAT_EQ(image.fadeAlpha(), 1);
}

// A 200 x 300 list whose content is 1000 high, starting with its top in view.
const char* kList = R"({"objects": [
    {"name": "EventSystem", "components": {"EventSystem": {"pixelDragThreshold": 5}}},
    {"name": "C", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
    {"name": "List", "components": {"RectTransform": {"sizeDelta": [200, 300]}, "Image": {},
        "ScrollRect": {"content": "@/C/List/Content", "horizontal": false, "scrollSensitivity": 10}},
     "children": [{"name": "Content", "components": {"RectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1],
        "pivot": [0.5, 1], "sizeDelta": [0, 1000]}}}]}]}]})";

TEST(ScrollRect, NormalisedPositionsPlaceTheContent) {
    UiWorld w;
    w.load(kList);
    ScrollRect& list = w.get<ScrollRect>("C/List");
    const RectTransform& content = w.rect("C/List/Content");
    EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), 1);
    list.setVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content.canvasRect().min.y,
                    150);  // the bottom of the content at the bottom of the view
    list.setVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content.canvasRect().max.y, 450 + 350);
    list.setVerticalNormalizedPosition(7);
    EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), 1);
}

TEST(ScrollRect, DragMovesTheContentThenInertiaCoastsAndStops) {
    UiWorld w;
    w.load(kList);
    ScrollRect& list = w.get<ScrollRect>("C/List");
    const RectTransform& content = w.rect("C/List/Content");
    w.down({400, 300});
    w.moveTo({400, 310});  // starts the drag
    w.moveTo({400, 330});
    w.moveTo({400, 350});
    EXPECT_FLOAT_EQ(content.canvasRect().max.y, 450 + 50);
    w.up({400, 350});
    const float released = content.canvasRect().max.y;
    w.step(5);
    const float coasted = content.canvasRect().max.y - released;
    EXPECT_GT(coasted, 0);
    w.step(5);
    EXPECT_LT(content.canvasRect().max.y - released - coasted, coasted);  // slowing down
    w.step(500);
    EXPECT_EQ(list.velocity(), Vec2(0, 0));
    EXPECT_GE(list.verticalNormalizedPosition(), 0);
    // Dragging far past the end stops at the end.
    w.down({400, 300});
    w.moveTo({400, 2000});
    w.up({400, 2000});
    EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), 0);
}

TEST(ScrollRect, WheelScrollsAndClipsItsChildren) {
    UiWorld w;
    w.load(kList);
    ScrollRect& list = w.get<ScrollRect>("C/List");
    list.setVerticalNormalizedPosition(0.5f);
    const float top = w.rect("C/List/Content").canvasRect().max.y;
    w.wheel({400, 300}, {0, 2});  // away from the user: towards the top of the list
    EXPECT_FLOAT_EQ(w.rect("C/List/Content").canvasRect().max.y, top - 20);
    // Outside the list's rectangle nothing inside it can be hit.
    EXPECT_EQ(w.get<EventSystem>("EventSystem").raycast({400, 100}), nullptr);
}

}  // namespace
}  // namespace eng::test
