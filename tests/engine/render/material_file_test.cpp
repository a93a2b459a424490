// Material files: what they may say, and how a bad one is reported.
#include "engine/render/material_file.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Parses material JSON and checks either the material returned or the problems reported. Unlike a
// reader that falls back to defaults, parseMaterial returns null when a member is bad. One
// overload puts the report in an error string, the other collects every problem in a ReadContext;
// the file label given by the caller starts each message. A missing member is no problem and takes
// its default.
TEST(MaterialFile, ReadsEveryMemberAndDefaultsTheRest) {
    std::string error;
    auto m = parseMaterial(R"({"color": [1, 0.5, 0.25, 0.5], "emissive": [0.1, 0.2, 0.3],
                               "texture": "wood.png", "unlit": true})",
                           "Wood", "Wood.json", error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->color, (Color{1, 0.5f, 0.25f, 0.5f}));
    // Three numbers are enough for a colour; the alpha left out becomes 1.
    EXPECT_EQ(m->emissive, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(m->texture, "wood.png");
    EXPECT_TRUE(m->unlit);
    // The flag stays as the file left it, while blended() also looks at the alpha, here 0.5.
    EXPECT_FALSE(m->transparent);
    EXPECT_TRUE(m->blended()) << "alpha below 1 blends";
    auto plain = parseMaterial("{}", "Plain", "Plain.json", error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->color, Color::white());
    EXPECT_FALSE(plain->blended());
}

TEST(MaterialFile, ReportsTheFileAndTheMember) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"[1, 2]", "M.json: expected an object, got [1,2]"},
        {R"({"color": [1, 0]})", "M.json: color: expected [r, g, b]"},
        {R"({"emissive": ["a", 0, 0]})", "M.json: emissive: expected [r, g, b]"},
        {R"({"transparent": 1})", "M.json: transparent: expected true or false"},
        {R"({"texture": 3})", "M.json: texture: expected a string, got 3"},
        // Numbers past a float's range were once read as infinities (undefined behaviour).
        {R"({"color": [1, 1e39, 0]})", "M.json: color[1]: number 1e+39 is too large"},
        {R"({"emissive": [0, 0, 0, -1e300]})", "M.json: emissive[3]: number -1e+300 is too"},
        {R"({"color": [1, 1e999, 0]})", "M.json: not valid JSON"},
        {R"({"unlit": "yes"})", "M.json: unlit: expected true or false, got \"yes\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(parseMaterial(c.text, "M", "M.json", error), nullptr) << c.text;
        // rfind with position 0 can match only at the start, so the message must begin with the
        // expected text but may go on after it.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
    std::string error;
    EXPECT_EQ(loadMaterialFile("/nonexistent/Nope.json", "Nope", error), nullptr);
    EXPECT_NE(error.find("no such material file"), std::string::npos);
}

TEST(MaterialFile, TheTextEntryPointListsEveryProblem) {
    ReadContext ctx("M.json");
    EXPECT_EQ(parseMaterial(R"({"color": "red", "unlit": 1, "texture": "a.png"})", "M", ctx),
              nullptr);
    // Reading goes on after the bad colour, so unlit is reported too. The exact comparison also
    // fixes the order of the messages and shows that the valid texture adds none.
    EXPECT_EQ(ctx.errors(), (std::vector<std::string>{
                                "M.json: color: expected [r, g, b] or [r, g, b, a], got \"red\"",
                                "M.json: unlit: expected true or false, got 1"}));
}

}  // namespace
}  // namespace eng
