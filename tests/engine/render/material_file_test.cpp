// Material files: what they may say, and how a bad one is reported.
#include "engine/render/material_file.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(MaterialFile, ReadsEveryMemberAndDefaultsTheRest) {
    std::string error;
    auto m = parseMaterial(R"({"color": [1, 0.5, 0.25, 0.5], "emissive": [0.1, 0.2, 0.3],
                               "texture": "wood.png", "unlit": true})",
                           "Wood", "Wood.json", error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->color, (Color{1, 0.5f, 0.25f, 0.5f}));
    EXPECT_EQ(m->emissive, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(m->texture, "wood.png");
    EXPECT_TRUE(m->unlit);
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
        {"[1, 2]", "M.json: not a JSON object"},
        {R"({"color": [1, 0]})", "M.json: color: expected [r, g, b]"},
        {R"({"emissive": ["a", 0, 0]})", "M.json: emissive: expected numbers"},
        {R"({"transparent": 1})", "M.json: transparent: expected true or false"},
        {R"({"texture": 3})", "M.json: texture: expected a file name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(parseMaterial(c.text, "M", "M.json", error), nullptr) << c.text;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
    std::string error;
    EXPECT_EQ(loadMaterialFile("/nonexistent/Nope.json", "Nope", error), nullptr);
    EXPECT_NE(error.find("no such material file"), std::string::npos);
}

}  // namespace
}  // namespace eng
