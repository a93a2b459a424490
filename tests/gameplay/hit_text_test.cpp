// The floating hit text: its number colours, its rise, its fade and its removal.
#include "engine/scene/templates.h"
#include "engine/uikit/text.h"
#include "gameplay/HitScoreDisplay.h"
#include "gameplay_world.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// The reference turns false once its object is destroyed, which is how the removal is observed.
struct Display {
    GameplayWorld g;
    eng::Ref<HitScoreDisplay> d;
    Display() {
        g.loadManagers();
        g.tw().addTemplate("Floating", R"({"name": "Floating", "components": {
            "HitScoreDisplay": {"text": "./Label:Text", "scaleFactor": 0.2}},
            "children": [{"name": "Label", "components": {"Text": {"color": [0, 0.5, 1, 1]}}}]})");
        d.reset(g.world()
                    .instantiate(*g.world().templates().get("Floating"))
                    .getComponent<HitScoreDisplay>());
    }
};

TEST(HitText, NegativeNumbersTurnRedAndOthersKeepTheTemplateColour) {
    struct Case {
        int score;
        const char* text;
        eng::Color color;
    };
    const Case cases[] = {{-5, "-5", {1, 0, 0, 1}}, {5, "5", {0, 0.5f, 1, 1}}};
    for (const Case& c : cases) {
        // A fresh display per case, so that the red of the first cannot carry over into the
        // second.
        Display s;
        s.d->DisplayScore(c.score);
        EXPECT_EQ(s.d->text->getText(), c.text);
        EXPECT_EQ(s.d->text->color, c.color) << c.score;
    }
}

TEST(HitText, ItRisesFastThenSlowsFadesAfterTwoSecondsAndGoesAfterFive) {
    Display s;
    EXPECT_FLOAT_EQ(s.d->transform().localScale().x, 1.0f);  // 0.2 x 5
    const float y0 = s.d->transform().localPosition().y;
    s.d->DisplayText("Nice!");
    // A frame is 0.02 s, so the rise is compared between the first 0.2 s and the next 0.2 s. The
    // second part must be under 60 percent of the first.
    s.g.step(10);
    const float firstRise = s.d->transform().localPosition().y - y0;
    s.g.step(10);
    const float secondRise = s.d->transform().localPosition().y - y0 - firstRise;
    EXPECT_GT(firstRise, 0.3f);
    EXPECT_LT(secondRise, firstRise * 0.6f);
    // Only 0.4 s have passed, well before the fade begins at two seconds.
    EXPECT_FLOAT_EQ(s.d->text->fadeAlpha(), 1.0f);
    s.g.step(100);  // 2.4 s
    EXPECT_LT(s.d->text->fadeAlpha(), 1.0f);
    s.g.step(120);  // 4.8 s
    EXPECT_TRUE(s.d);
    // 255 frames make 5.1 s, just past the lifetime of five seconds, while the display was still
    // there at 4.8 s.
    s.g.step(15);
    EXPECT_FALSE(s.d);
}

}  // namespace
}  // namespace fm::test
