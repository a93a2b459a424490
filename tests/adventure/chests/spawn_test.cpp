// Where, whether and which chest a level's generator places, and the gate of levels without
// chests.
#include "adventure/chests/ChestEventGenerator.h"
#include "chests_world.h"
#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include <map>

namespace fm::test {
namespace {

/// The template a copy was made from: copies are named "<template>(Clone)".
std::string templateOf(const eng::Transform& copy) {
    const std::string& name = copy.gameObject().name();
    // "TestBrown(Clone)" gives "TestBrown". A name without the suffix comes back whole, because
    // find then returns npos and substr takes everything.
    return name.substr(0, name.find("(Clone)"));
}

class Spawning : public ::testing::Test {
protected:
    void SetUp() override {
        // The templates hold nothing but a name, which is all placed() needs to tell the colours
        // apart.
        for (const char* colour : {"TestBrown", "TestBlue", "TestGold"})
            w.cw.tw.addTemplate(colour, std::string(R"({"name": ")") + colour + "\"}");
        w.loadManagers();
    }
    /// A generator over `spots` (a JSON list of reference paths) and the spots SpotA, SpotB.
    void loadGenerator(const std::string& spots, const std::string& fields = "") {
        // The extra fields go inside the generator's own JSON after a comma, which is added only
        // when there are some.
        w.loadLevel(
            R"({"name": "SpotA", "transform": {"position": [1, 0, 2], "rotation": [0, 90, 0]}},
                       {"name": "SpotB", "transform": {"position": [-1, 0, 2]}},
                       {"name": "Generator", "components": {"ChestEventGenerator": {
                          "highChest": "TestGold", "normalChest": "TestBlue", "lowChest": "TestBrown",
                          "positionSpawns": )" +
            spots + (fields.empty() ? "" : ", " + fields) + "}}}");
    }
    ChestEventGenerator& generator() { return w.component<ChestEventGenerator>("Generator"); }
    /// Chests placed so far, by template name, over both spots.
    std::map<std::string, int> placed() {
        // A placed chest is a child of its spot, so counting children finds them. Both spots must
        // exist, since object() throws on a missing one.
        std::map<std::string, int> out;
        for (const char* spot : {"SpotA", "SpotB"}) {
            const eng::Transform& t = w.object(spot).transform();
            for (int i = 0; i < t.childCount(); ++i)
                ++out[templateOf(*t.child(i))];
        }
        return out;
    }
    int placedCount() {
        int n = 0;
        for (const auto& [name, count] : placed())
            n += count;
        return n;
    }
    ChestsWorld w;
};

// Fifty rolls with the player's luck, the ring taking 0.2 off each draw in [0, 1].
struct ChanceRow {
    float luck;
    bool ring;
    int least, most;
};

// With luck 0.1 about 5 of 50 rolls place a chest; the ring makes that 0.1 + 0.2 = 0.3, or about
// 15. With luck 0.85 and the ring the highest draw is 1 - 0.2 = 0.8, still under the luck, so all
// 50 succeed. The bounds leave room for chance in the rows between.
TEST_F(Spawning, PlacesAChestWithTheLuckChanceRaisedByTheRing) {
    loadGenerator(R"(["@/SpotA"])");
    for (const ChanceRow& r :
         {ChanceRow{0, false, 0, 0}, ChanceRow{0.1f, false, 1, 12}, ChanceRow{0.1f, true, 8, 25},
          ChanceRow{0.85f, true, 50, 50}, ChanceRow{1, false, 50, 50}}) {
        SCOPED_TRACE("luck " + std::to_string(r.luck) + (r.ring ? " with the ring" : ""));
        w.setLuck(r.luck, r.ring);
        // Chests from earlier rows stay under the spot, so each row counts only what it adds.
        const int before = placedCount();
        for (int roll = 0; roll < 50; ++roll)
            generator().SpawnChest();
        EXPECT_GE(placedCount() - before, r.least);
        EXPECT_LE(placedCount() - before, r.most);
    }
}

// The default weights split the draws 0 to 99 into brown below 50, blue from 50 to 84 (50 + 35 =
// 85) and gold from 85. The goldProba of 90 moves none of these limits.
TEST_F(Spawning, TheColourFollowsTheBrownAndBlueWeightsAndGoldTakesTheRest) {
    loadGenerator(R"(["@/SpotA"])", R"("goldProba": 90)");
    struct Row {
        int a;
        const char* chest;
    };
    for (const Row& r : {Row{0, "TestBrown"}, Row{49, "TestBrown"}, Row{50, "TestBlue"},
                         Row{84, "TestBlue"}, Row{85, "TestGold"}, Row{99, "TestGold"}})
        EXPECT_EQ(generator().chestFor(r.a).name, r.chest) << "draw " << r.a;
    // A weight of 0 leaves brown no draw at all, and 100 for blue leaves nothing over for gold, so
    // both ends of the range give blue.
    generator().brownProba = 0;
    generator().blueProba = 100;
    EXPECT_EQ(generator().chestFor(0).name, "TestBlue");
    EXPECT_EQ(generator().chestFor(99).name, "TestBlue");
}

// Luck 1 makes every roll place a chest, so 1000 rolls should give about 500, 350 and 150. The
// tolerances are close to four standard deviations; for brown one is about 16.
TEST_F(Spawning, SeededDrawsComeOutNearTheWeights) {
    loadGenerator(R"(["@/SpotA", "@/SpotB"])");
    w.setLuck(1, false);
    for (int roll = 0; roll < 1000; ++roll)
        generator().SpawnChest();
    std::map<std::string, int> byColour = placed();
    EXPECT_NEAR(byColour["TestBrown"], 500, 60);
    EXPECT_NEAR(byColour["TestBlue"], 350, 60);
    EXPECT_NEAR(byColour["TestGold"], 150, 45);
    EXPECT_NEAR(w.object("SpotA").transform().childCount(), 500, 60) << "both spots serve";
}

// SpotA is turned by 90 degrees and stands away from the origin, so a chest that kept a placement
// of its own would show up in the local values.
TEST_F(Spawning, AChestSitsAtItsSpotWithNoOffsetOrTurnOfItsOwn) {
    loadGenerator(R"(["@/SpotA"])");
    w.setLuck(1, false);
    generator().SpawnChest();
    const eng::Transform& spot = w.object("SpotA").transform();
    ASSERT_EQ(spot.childCount(), 1);
    const eng::Transform& chest = *spot.child(0);
    EXPECT_EQ(chest.localPosition(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(chest.localRotation(), eng::math::identity());
    EXPECT_EQ(chest.position(), eng::Vec3(1, 0, 2));
}

TEST_F(Spawning, WithoutSpotsOrWithAGoneSpotNothingIsPlaced) {
    loadGenerator("[]");
    w.setLuck(1, false);
    generator().SpawnChest();
    EXPECT_EQ(placedCount(), 0);
    loadGenerator(R"(["@/SpotB"])");
    // Removed after loading, so the generator is left with a reference to an object that is gone.
    w.world().destroyImmediate(w.object("SpotB"));
    generator().SpawnChest();
    // Looks at SpotA directly because placedCount() would throw on the missing SpotB.
    EXPECT_EQ(w.object("SpotA").transform().childCount(), 0);
}

// The level text of a row ends in its own comma, so it can be put in front of the spot, and the
// empty row still gives a valid list.
TEST(ChestSpot, OneObjectGivesALevelAChestUnlessTheLevelAllowsNone) {
    struct Row {
        const char* level;
        bool chest;
    };
    for (
        const Row& r :
        {Row{"", true}, Row{R"({"name": "Level", "components": {"LevelParameters": {}}},)", true},
         Row{R"({"name": "Level", "components": {"LevelParameters": {"CanSpawnTreasureChest": false}}},)",
             false}}) {
        SCOPED_TRACE(r.level);
        ChestsWorld w;
        w.loadManagers();
        // The luck has to be set before the level loads, because here the spot places its chest
        // without the test calling SpawnChest.
        w.setLuck(1, false);
        w.loadLevel(
            std::string(r.level) +
            R"({"template": "ChestSpot", "name": "Spot", "transform": {"position": [0, 0, 6]}})");
        w.step();
        // Uses find rather than object(), since a missing spot is the expected result in the last
        // row.
        eng::GameObject* spot = w.world().find("Spot");
        ASSERT_EQ(spot != nullptr, r.chest) << "the gate removes the spot itself";
        if (!spot) continue;
        ASSERT_EQ(spot->transform().childCount(), 1);
        const std::string chest = templateOf(*spot->transform().child(0));
        // The colour is left to the draw, so any of the three real chests will do.
        EXPECT_TRUE(chest == "ChestBrown" || chest == "ChestBlue" || chest == "ChestGold") << chest;
    }
}

}  // namespace
}  // namespace fm::test
