// Reading the physics block of settings.json: layer names, ignored pairs, bad entries.
#include "base/log.h"
#include "engine/physics/physics_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace eng {
namespace {

TEST(PhysicsSettings, IgnoredPairsByNumberNameOrWildcardStopBothDirections) {
    PhysicsSettings s = parsePhysicsSettings(R"({"physics": {
        "gravity": [0, -5, 0],
        "layerNames": ["Default", "Water", "", "", "", "Held"],
        "ignore": [["Held", "*"], [1, 3]]}})",
                                             "settings.json");
    EXPECT_EQ(s.gravity, Vec3(0, -5, 0));
    EXPECT_EQ(s.layerByName("Held"), 5);
    for (int other : {0, 1, 5, 31}) {
        EXPECT_FALSE(s.layersCollide(5, other)) << other;
        EXPECT_FALSE(s.layersCollide(other, 5)) << other;
    }
    EXPECT_FALSE(s.layersCollide(3, 1));
    EXPECT_TRUE(s.layersCollide(1, 2));
    EXPECT_TRUE(s.layersCollide(0, 0));
}

TEST(PhysicsSettings, BadEntriesAreLoggedWithTheirPlaceAndSkipped) {
    log::Capture capture;
    PhysicsSettings s = parsePhysicsSettings(R"({"physics": {
        "gravity": "down",
        "ignore": [[1, 2], ["Nowhere", 0], [40, 1], [3]]}})",
                                             "settings.json");
    EXPECT_FALSE(s.layersCollide(1, 2));
    EXPECT_TRUE(s.layersCollide(0, 0));
    EXPECT_TRUE(s.layersCollide(0, 1));  // the skipped entries ignored nothing
    EXPECT_EQ(s.gravity, Vec3(0, -9.81f, 0));
    EXPECT_TRUE(capture.contains("physics.gravity", log::Level::Warning));
    EXPECT_TRUE(capture.contains("physics.ignore[1]", log::Level::Warning));
    EXPECT_TRUE(capture.contains("physics.ignore[2]", log::Level::Warning));
    EXPECT_TRUE(capture.contains("physics.ignore[3]", log::Level::Warning));
}

TEST(PhysicsSettings, TheShippedSettingsKeepTheHeldLayerApart) {
    PhysicsSettings s = loadPhysicsSettings(std::string(FM_TEST_DATA_DIR) + "/settings.json");
    int held = s.layerByName("Held");
    ASSERT_EQ(held, 5);
    EXPECT_FALSE(s.layersCollide(held, 0));
    EXPECT_TRUE(s.layersCollide(0, 0));
}

}  // namespace
}  // namespace eng
