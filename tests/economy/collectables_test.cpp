// Collectables: what is left to find, collecting (and collecting again), reset.
#include "economy/CollectableFind.h"
#include "economy_world.h"

#include <gtest/gtest.h>

#include <set>

namespace fm::test {
namespace {

// The manager advances the achievement with the id collectAllObjects. Its target of 5 lies above
// the four collections made in the longest test, so repeated finds are not hidden by the clamp.
const std::string kCollectables = R"({
  "CollectionableObjectsManager": {"_collectionableObjects": [
    {"_id": "feather"}, {"_id": "coin"}, {"_id": "statue"}]},
  "AchievmentManager": {"Achievments": [
    {"Id": "collectAllObjects", "Name": "Treasure seeker", "MaxIncrement": 5}]}
})";

// Samples the random pick 50 times and keeps the distinct ids. With three objects left and an even
// pick, the chance of missing a given one is (2/3)^50, about two in a billion. Null picks are
// skipped, so an empty set means nothing was left.
std::set<std::string> leftToFind(CollectionableObjectsManager& m) {
    std::set<std::string> ids;
    for (int i = 0; i < 50; ++i)
        if (auto* o = m.getRandomCollectableObject()) ids.insert(o->_id);
    return ids;
}

TEST(Collectables, StartListsThoseNotCollectedAndTheRandomPickComesFromThem) {
    auto store = std::make_shared<platform::MemoryPrefs>();
    {
        // The first world saves the coin as collected and is destroyed before the second one loads
        // from the same store.
        EconomyWorld first(store);
        first.load(kCollectables);
        first.collectables().CollectObject("coin");
    }
    EconomyWorld next(store);
    next.load(kCollectables);
    auto& m = next.collectables();
    EXPECT_EQ(CollectionableObjectsManager::getInstance(next.world()), &m);
    EXPECT_TRUE(m.getObjectById("coin")->_isCollected);
    EXPECT_EQ(leftToFind(m), (std::set<std::string>{"feather", "statue"}));
}

TEST(Collectables, CollectingSavesAdvancesTheAchievementEachTimeAndTells) {
    EconomyWorld ew;
    ew.load(kCollectables);
    auto& m = ew.collectables();
    std::vector<std::string> told;
    m.addObserver(&ew.labelObserver("statue", told), "statue");

    m.CollectObject("statue");
    EXPECT_EQ(ew.saved("collectionableObjectWithIdstatue"), R"({"_isCollected":true})");
    EXPECT_EQ(ew.achievments().getAchievmentValue("collectAllObjects"), 1);
    EXPECT_EQ(told.size(), 1u);
    m.CollectObject("statue");  // collected again: counted again
    EXPECT_EQ(ew.achievments().getAchievmentValue("collectAllObjects"), 2);
    EXPECT_EQ(told.size(), 2u);

    // An id outside the catalogue neither advances the achievement nor writes a record.
    m.CollectObject("nope");
    EXPECT_EQ(ew.achievments().getAchievmentValue("collectAllObjects"), 2);
    EXPECT_EQ(ew.saved("collectionableObjectWithIdnope"), "");

    m.CollectObject("feather");
    m.CollectObject("coin");
    EXPECT_TRUE(m._notCollectedObjects.empty());
    // Once the list has run out the pick is null, so callers have to test it before use.
    EXPECT_EQ(m.getRandomCollectableObject(), nullptr);
}

TEST(Collectables, ResetPutsEveryObjectBackToFind) {
    EconomyWorld ew;
    ew.load(kCollectables);
    auto& m = ew.collectables();
    m.CollectObject("coin");
    // Reset clears the collected flags and also refills the list the random pick draws from,
    // without a reload.
    m.ResetAll();
    EXPECT_FALSE(m.getObjectById("coin")->_isCollected);
    EXPECT_EQ(leftToFind(m), (std::set<std::string>{"feather", "coin", "statue"}));
}

TEST(Collectables, WithSavingOffNothingIsLoadedAndNothingIsLeftToFind) {
    EconomyWorld ew;
    // The coin is in the catalogue and not collected, yet the pick is null: the list of what is
    // left is filled while loading progress, which this setting turns off.
    ew.load(R"({"SaverManager": {"saveProgression": false},
                "CollectionableObjectsManager": {"_collectionableObjects": [{"_id": "coin"}]}})");
    EXPECT_EQ(ew.collectables().getRandomCollectableObject(), nullptr);
}

// A level brings its own copy of the managers, which removes itself when the run has one: the
// find in the level must reach the run's collectables all the same, and only once per visit.
TEST(Collectables, AFindInALevelCollectsThroughTheRunsManagerOncePerVisit) {
    EconomyWorld ew;
    ew.load(kCollectables);
    // The level brings the Managers template a second time, next to one find with a known id and
    // one with an unknown id.
    ew.cw.tw.loadScene("Level_7", R"({"objects": [{"template": "Managers"},
        {"name": "Find", "components": {"CollectableFind": {"collectableId": "statue"}}},
        {"name": "Stray", "components": {"CollectableFind": {"collectableId": "nope"}}}]})");
    ew.cw.tw.step();
    auto& find = *ew.cw.tw.find("Find")->getComponent<CollectableFind>();
    find.Collect();
    find.Collect();  // a second arrow into the same find
    auto& m = ew.collectables();
    EXPECT_TRUE(m.getObjectById("statue")->_isCollected);
    EXPECT_EQ(ew.saved("collectionableObjectWithIdstatue"), R"({"_isCollected":true})");
    // Two hits count once here, although calling CollectObject twice on the manager counts twice.
    // The guard against repeats therefore belongs to CollectableFind, not to the manager.
    EXPECT_EQ(ew.achievments().getAchievmentValue("collectAllObjects"), 1);
    EXPECT_EQ(leftToFind(m), (std::set<std::string>{"feather", "coin"}));

    // This find is fresh, so it is the unknown id that keeps the count at 1.
    ew.cw.tw.find("Stray")->getComponent<CollectableFind>()->Collect();
    EXPECT_EQ(ew.achievments().getAchievmentValue("collectAllObjects"), 1);
}

}  // namespace
}  // namespace fm::test
