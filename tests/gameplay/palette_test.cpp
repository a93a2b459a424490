// The colour-blind palette in a level: read from the saved switch when the level starts, and
// applied at once when the switch changes, to the shipped round target (ring colours and marks),
// its broken pieces, its hit texts and result stars.
#include "base/log.h"
#include "core/SaverManager.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "engine/scene/world.h"
#include "engine/uikit/image.h"
#include "engine/uikit/text.h"
#include "engine/uikit/uikit_types.h"
#include "gameplay/AlmostHit.h"
#include "gameplay/ColorBlindPalette.h"
#include "gameplay/GameplayChecks.h"
#include "gameplay/HitScoreDisplay.h"
#include "gameplay/PaletteSwap.h"
#include "gameplay/SimpleTarget.h"
#include "gameplay_world.h"

#include <gtest/gtest.h>

#include <string>

namespace fm::test {
namespace {

using P = ColorBlindPalette;

// Two shipped targets and, as the level's result dialog has them, a star whose image sits in
// a dialog that is still closed.
const char* kLevel = R"({"name": "Targets", "tag": "TargetParent", "children": [
      {"template": "RoundTarget", "name": "A", "transform": {"position": [-2, 1.5, 10]}},
      {"template": "RoundTarget", "name": "B", "transform": {"position": [2, 1.5, 10]}}]},
    {"name": "Result", "components": {"PaletteSwap": {
        "images": ["@/Result/Dialog/Empty1:Image"], "sprites": ["star_outline"]}},
     "children": [{"name": "Dialog", "active": false, "children": [
        {"name": "Empty1", "components": {"Image": {"sprite": "star_empty"}}}]}]})";

/// The gameplay world with the game's materials and sprites.
struct PaletteWorld : GameplayWorld {
    // The shipped targets and stars name real materials and sprites, so their loaders must be
    // registered before a level is loaded.
    PaletteWorld() {
        eng::registerRenderAssets(world());
        eng::registerSpriteLoader(world());
    }
};

struct PaletteLevel {
    PaletteWorld g;
    // The switch is saved after the managers, which hold the saver, and before the level, whose
    // objects read it as they start.
    explicit PaletteLevel(bool saved) {
        g.loadManagers();
        if (saved) g.cw.saver().saveBoolParameter(P::kSavedKey, true);
        g.loadLevel(kLevel);
    }
    /// The object at `path`, inactive ones included, below the active root it starts with.
    eng::GameObject& object(const std::string& path) {
        // The first part of the path is found by the world and so must be active. The rest is
        // resolved through its transform, which also reaches children that are switched off, such
        // as the star in the closed dialog.
        const std::size_t slash = path.find('/');
        eng::Transform* t = g.find(path.substr(0, slash))->transform().find(path.substr(slash + 1));
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    eng::MeshRenderer& ring(const std::string& path) {
        return *object(path).getComponent<eng::MeshRenderer>();
    }
    // Reads the material the renderer is using now, so it gives the palette colour after a swap
    // and the shipped one after it is undone.
    eng::Color color(const std::string& path) { return ring(path).sharedMaterial()->color; }
    bool shown(const std::string& path) { return object(path).activeSelf(); }
    std::string star() {
        const eng::Sprite* s =
            object("Result/Dialog/Empty1").getComponent<eng::Image>()->getSprite();
        return s ? s->name : "<none>";
    }
    /// The text of the newest hit text.
    eng::Text& hitText() {
        // Needs a hit beforehand. The last display in the list is taken as the newest.
        auto displays = g.world().findObjectsOfType<HitScoreDisplay>();
        EXPECT_FALSE(displays.empty());
        return *displays.back()->text;
    }
};

// Expected colours of the shipped materials, written out so that the tests notice when the plain
// look changes.
const eng::Color kShippedRed{0.85f, 0.12f, 0.1f, 1};
const eng::Color kShippedYellow{0.95f, 0.8f, 0.15f, 1};

TEST(ColorBlindPalette, TheSavedSwitchRecoloursAndMarksTheTargetsAndStarsWhenTheLevelStarts) {
    struct Case {
        bool saved;
        eng::Color middle, bull;
        const char* star;
    };
    // The star changes its sprite and not its colour, so the last column holds a sprite name for
    // each state.
    const Case cases[] = {{false, kShippedRed, kShippedYellow, "star_empty"},
                          {true, P::kBlue, P::kOrange, "star_outline"}};
    for (const Case& c : cases) {
        // A new level for each case, because the saved switch is applied as the level starts.
        PaletteLevel level(c.saved);
        for (const char* t : {"Targets/A", "Targets/B"}) {
            const std::string face = std::string(t) + "/Face/";
            EXPECT_EQ(level.color(face + "Middle"), c.middle) << t << " saved " << c.saved;
            EXPECT_EQ(level.color(face + "Bull"), c.bull) << t;
            EXPECT_EQ(level.shown(face + "PerfectMarks"), c.saved) << "the bull's ring and cross";
            EXPECT_EQ(level.shown(face + "NormalMarks"), c.saved) << "the dots of the normal band";
        }
        // A level played without the palette leaves every material shared.
        EXPECT_EQ(level.ring("Targets/A/Face/Middle").hasOwnMaterial(), c.saved);
        EXPECT_EQ(level.star(), c.star) << "reached inside the closed dialog";
    }
}

TEST(ColorBlindPalette, HitTextsTakeThePaletteColourAndAMarkPerHitQuality) {
    // Turns byte channels into the 0 to 1 range; the green of 150, for example, becomes about
    // 0.588.
    const eng::Vec4 almost = eng::Vec4(255, 150, 40, 255) / 255.0f;  // the shipped ring's colour
    struct Case {
        HIT_TYPE type;
        const char* plain;
        eng::Color plainColor;
        const char* marked;
        eng::Color markedColor;
    };
    // In plain colours, perfect and normal hits look the same apart from the words. The palette
    // gives each quality its own colour and a leading shape (star, circle or triangle), so colour
    // is never the only sign.
    const Case cases[] = {
        {HIT_TYPE::PERFECT, "Perfect!", {1, 0.85f, 0.15f, 1}, "\u2605 Perfect!", P::kYellow},
        {HIT_TYPE::NORMAL, "Nice!", {1, 0.85f, 0.15f, 1}, "\u25CF Nice!", P::kSkyBlue},
        {HIT_TYPE::ALMOST,
         "Almost!",
         {almost.x, almost.y, almost.z, almost.w},
         "\u25B2 Almost!",
         P::kVermillion},
    };
    for (bool saved : {false, true})
        for (const Case& c : cases) {
            // Six levels in all, one for each switch state and hit type, so each hit text is the
            // first in its world.
            PaletteLevel level(saved);
            // An almost hit comes from the ring around the target, which has its own component;
            // the other two go through the target itself.
            if (c.type == HIT_TYPE::ALMOST)
                level.g.find("Targets/A/AlmostRing")->getComponent<AlmostHit>()->Hit();
            else
                level.g.find("Targets/A")->getComponent<SimpleTarget>()->Hit(c.type);
            eng::Text& text = level.hitText();
            EXPECT_EQ(text.getText(), saved ? c.marked : c.plain);
            EXPECT_EQ(text.color, saved ? c.markedColor : c.plainColor) << c.plain;
        }
}

TEST(ColorBlindPalette, TheBrokenTargetLeftByAHitWearsThePalette) {
    for (bool saved : {false, true}) {
        PaletteLevel level(saved);
        level.g.find("Targets/B")->getComponent<SimpleTarget>()->Hit(HIT_TYPE::NORMAL);
        // The broken target is looked up after a frame, under the name its instance gets.
        level.g.step();
        // The pieces appear only at the hit, so they must take the palette when they are created
        // and not from the pass made at level start. PieceB carries the red and PieceC the yellow
        // of the whole target.
        EXPECT_EQ(level.color("RoundTargetBroken(Clone)/PieceB"), saved ? P::kBlue : kShippedRed);
        EXPECT_EQ(level.color("RoundTargetBroken(Clone)/PieceC"),
                  saved ? P::kOrange : kShippedYellow);
    }
}

TEST(ColorBlindPalette, SwitchingItInTheSceneSavesItAppliesAtOnceAndGivesTheOwnColoursBack) {
    PaletteLevel level(false);
    // No frame is stepped after the switch, so objects already in the scene have to change within
    // this call, the image in the closed dialog included.
    P::setEnabled(level.g.world(), true);
    EXPECT_TRUE(P::enabled(level.g.world()));
    // The fallback is false, so a true here can only come from the saved value.
    EXPECT_TRUE(level.g.cw.saver().getBoolParameter(P::kSavedKey, false));
    EXPECT_EQ(level.color("Targets/B/Face/Middle"), P::kBlue);
    EXPECT_TRUE(level.shown("Targets/B/Face/PerfectMarks"));
    EXPECT_EQ(level.star(), "star_outline");

    P::setEnabled(level.g.world(), false);
    EXPECT_FALSE(P::enabled(level.g.world()));
    // The own colours must return exactly, which means the swap has to remember them before it
    // overwrites anything.
    EXPECT_EQ(level.color("Targets/B/Face/Middle"), kShippedRed);
    EXPECT_EQ(level.color("Targets/B/Face/Bull"), kShippedYellow);
    EXPECT_FALSE(level.shown("Targets/B/Face/PerfectMarks"));
    EXPECT_EQ(level.star(), "star_empty");
    // A hit after switching it off reads the switch again.
    level.g.find("Targets/B")->getComponent<SimpleTarget>()->Hit(HIT_TYPE::PERFECT);
    EXPECT_EQ(level.hitText().getText(), "Perfect!");
}

TEST(ColorBlindPalette, AnUnknownColourKeepsTheRenderersOwnAndTheDataCheckNamesIt) {
    PaletteWorld g;
    g.loadManagers();
    g.cw.saver().saveBoolParameter(P::kSavedKey, true);
    // Starts before the level loads, because the warnings are logged while its objects start.
    eng::log::Capture capture;
    // Three mistakes at once: Crimson is no palette colour, the second renderer has no colour, and
    // the image has no sprite. With the palette switched on, each must keep its own look instead
    // of failing.
    g.loadLevel(R"({"name": "Sign", "components": {"PaletteSwap": {
        "renderers": ["@/Sign/Board:MeshRenderer", "@/Sign/Post:MeshRenderer"],
        "colors": ["Crimson"], "images": ["@/Sign/Icon:Image"]}},
      "children": [
        {"name": "Board", "components": {"MeshRenderer": {"mesh": "Box", "material": "Red"}}},
        {"name": "Post", "components": {"MeshRenderer": {"mesh": "Box", "material": "Wood"}}},
        {"name": "Icon", "components": {"Image": {"sprite": "star_empty"}}}]})");
    eng::GameObject* sign = g.find("Sign");
    EXPECT_EQ(g.find("Sign/Board")->getComponent<eng::MeshRenderer>()->sharedMaterial()->color,
              kShippedRed);
    EXPECT_EQ(g.find("Sign/Icon")->getComponent<eng::Image>()->sprite.name, "star_empty");
    EXPECT_TRUE(capture.contains("Sign: PaletteSwap: renderers[0]")) << "the name is wrong";
    EXPECT_TRUE(capture.contains("renderers[1]")) << "no name given";

    std::vector<std::string> problems;
    // The data check runs on the same object and finds these mistakes from its fields, without
    // needing the palette to be on.
    checkGameplayObjects(*sign, "Sign.json", problems);
    const std::vector<std::string> expected = {
        "Sign.json: Sign: PaletteSwap has 2 renderers but 1 colors: give each renderer one",
        "Sign.json: Sign: PaletteSwap colors[0] \"Crimson\" is not a palette colour (Black, "
        "White, Orange, SkyBlue, BluishGreen, Yellow, Blue, Vermillion, ReddishPurple)",
        "Sign.json: Sign: PaletteSwap has 1 images but 0 sprites: give each image one"};
    // Comparing the whole list fixes the number and order of the messages: the renderer count
    // first, then the wrong name, then the image count.
    EXPECT_EQ(problems, expected);
}

}  // namespace
}  // namespace fm::test
