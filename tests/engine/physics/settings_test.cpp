// Reading the physics block of settings.json: layer names, ignored pairs, bad entries.
#include "base/log.h"
#include "engine/physics/physics_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace eng {
namespace {

// Gives JSON text to parsePhysicsSettings and asks the resulting PhysicsSettings about gravity,
// layer names and which layers collide. Bad values do not stop the parse: they leave their
// defaults and are reported by path, such as physics.ignore[1]. The report goes one of two ways,
// by the second argument: a plain file name logs warnings, while a ReadContext collects them in
// errors(). A log::Capture therefore has to exist before the parse it listens to. The last test
// reads a real settings.json from the test data directory.
TEST(PhysicsSettings, IgnoredPairsByNumberNameOrWildcardStopBothDirections) {
    // A layer's number is its index in layerNames, so the empty strings hold places 2 to 4 and
    // "Held" becomes 5. The pair [1, 3] shows that a number works for a layer whose name is empty.
    PhysicsSettings s = parsePhysicsSettings(R"({"physics": {
        "gravity": [0, -5, 0],
        "layerNames": ["Default", "Water", "", "", "", "Held"],
        "ignore": [["Held", "*"], [1, 3]]}})",
                                             "settings.json");
    EXPECT_EQ(s.gravity, Vec3(0, -5, 0));
    EXPECT_EQ(s.layerByName("Held"), 5);
    // 5 itself and 31, the last layer number, show that the wildcard takes in the layer's own pair
    // and layers beyond the end of layerNames.
    for (int other : {0, 1, 5, 31}) {
        EXPECT_FALSE(s.layersCollide(5, other)) << other;
        EXPECT_FALSE(s.layersCollide(other, 5)) << other;
    }
    EXPECT_FALSE(s.layersCollide(3, 1));
    // Layer 1 is in an ignored pair, but only with 3; its other pairs must stay on.
    EXPECT_TRUE(s.layersCollide(1, 2));
    EXPECT_TRUE(s.layersCollide(0, 0));
}

TEST(PhysicsSettings, BadEntriesAreLoggedWithTheirPlaceAndSkipped) {
    log::Capture capture;
    // One good pair comes before an unknown name, a number above 31 and a pair with one element.
    // The index in a warning counts every entry, good ones too, so the bad ones are 1 to 3.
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

// Each bad value is one warning naming where it is, and the settings keep their defaults.
TEST(PhysicsSettings, WrongKindsAndOutOfRangeNumbersKeepTheDefaults) {
    // The first string replaces the whole physics value, which lets a row swap the block itself
    // for []. 1e39 is a valid JSON number too big for a float, while 1e999 is too big for a double
    // as well and makes the whole text invalid.
    struct Row {
        const char* physics;
        const char* warning;
    } rows[] = {
        {R"({"gravity": [0, 1e39, 0]})", "settings.json: physics.gravity[1]: number 1e+39 is too"},
        {R"({"gravity": [0, "down", 0]})", "settings.json: physics.gravity: expected [x, y, z]"},
        {R"({"ignore": [[4294967296, "*"]]})",
         "settings.json: physics.ignore[0][0]: integer 4294967296 is out of range"},
        {R"({"ignore": [[1.5, "*"]]})",
         "settings.json: physics.ignore[0][0]: expected an integer, got 1.5"},
        {R"({"ignore": [[0, true]]})", "settings.json: physics.ignore[0][1]: expected an integer"},
        {R"({"layerNames": [5]})",
         "settings.json: physics.layerNames[0]: expected a string, got 5"},
        {R"({"layerNames": "Default"})", "settings.json: physics.layerNames: expected an array"},
        {R"([])", "settings.json: physics: expected an object, got []"},
        {R"({"gravity": [0, 1e999, 0]})", "settings.json: not valid JSON"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.physics);
        // A new capture for each row, or the count below would include the warnings of earlier
        // rows.
        log::Capture capture;
        PhysicsSettings s =
            parsePhysicsSettings(std::string(R"({"physics": )") + r.physics + "}", "settings.json");
        EXPECT_EQ(s.gravity, Vec3(0, -9.81f, 0));
        // 4294967296 is 2^32, which cut to 32 bits would be 0; with "*" it would then switch off
        // this pair.
        EXPECT_TRUE(s.layersCollide(0, 0));
        EXPECT_EQ(s.layerName(0), "Default");
        EXPECT_EQ(capture.count(log::Level::Warning), 1);
        EXPECT_TRUE(capture.contains(r.warning, log::Level::Warning));
    }
}

TEST(PhysicsSettings, TheTextEntryPointRecordsInsteadOfLogging) {
    log::Capture capture;
    ReadContext ctx("settings.json");
    PhysicsSettings s =
        parsePhysicsSettings(R"({"physics": {"gravity": [0, -2, 0], "ignore": [[0, 40]]}})", ctx);
    EXPECT_EQ(s.gravity, Vec3(0, -2, 0));
    // Only the 40 is wrong, at index 1 of pair 0; the gravity beside it is still taken.
    EXPECT_EQ(ctx.errors(), (std::vector<std::string>{"settings.json: physics.ignore[0][1]: "
                                                      "expected a layer number 0..31, got 40"}));
    EXPECT_TRUE(capture.lines().empty());
}

TEST(PhysicsSettings, TheShippedSettingsKeepTheHeldLayerApart) {
    PhysicsSettings s = loadPhysicsSettings(std::string(FM_TEST_DATA_DIR) + "/settings.json");
    int held = s.layerByName("Held");
    // Stops here if the name was not found, so that the checks below do not ask about a wrong
    // layer.
    ASSERT_EQ(held, 5);
    EXPECT_FALSE(s.layersCollide(held, 0));
    EXPECT_TRUE(s.layersCollide(0, 0));
}

}  // namespace
}  // namespace eng
