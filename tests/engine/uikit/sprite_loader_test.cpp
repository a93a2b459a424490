// Sprite borders from sprites.json: read beside the SVG, and a bad entry reported, not fatal.
#include "engine/uikit/sprite_loader.h"

#include <gtest/gtest.h>

#include <fstream>

namespace eng {
namespace {

namespace fs = std::filesystem;

/// A folder holding panel.svg and the given sprites.json text.
struct SpriteDir {
    fs::path dir;
    explicit SpriteDir(const std::string& spritesJson) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / (std::string("fm_sprites_") + test->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "panel.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" )"
                                         << R"(width="4" height="4"><rect width="4" )"
                                         << R"(height="4" fill="red"/></svg>)";
        std::ofstream(dir / "sprites.json") << spritesJson;
    }
    ~SpriteDir() { fs::remove_all(dir); }
};

TEST(SpriteLoader, TheBorderComesFromSpritesJson) {
    SpriteDir d(R"({"panel": {"border": [1, 2, 3, 4]}, "other": {}})");
    std::string error;
    auto sprite = loadSvgSprite(d.dir, "panel", 1.0f, error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(sprite->border, Vec4(1, 2, 3, 4));
}

// A non-number after the first border number once threw out of the loader.
TEST(SpriteLoader, ABadBorderIsReportedAndTheSpriteHasNone) {
    struct Row {
        const char* json;
        const char* problem;
    } rows[] = {
        {R"({"panel": {"border": [1, "x", 2, 3]}})", "panel.border: expected [left, bottom"},
        {R"({"panel": {"border": [1, 2, 3]}})", "panel.border: expected [left, bottom"},
        {R"({"panel": {"border": [1, 2, 3, 1e39]}})", "panel.border[3]: number 1e+39 is too"},
        {R"({"panel": [1, 2, 3, 4]})", "panel: expected an object like"},
        {R"({"panel": {"border": [1, 2, 3, 1e999]}})", "not valid JSON"},
        {R"([{"panel": 1}])", "expected an object of sprite name"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.json);
        SpriteDir d(r.json);
        std::string error;
        auto sprite = loadSvgSprite(d.dir, "panel", 1.0f, error);
        ASSERT_TRUE(sprite) << "a bad border leaves the picture usable";
        EXPECT_EQ(sprite->border, Vec4(0));
        EXPECT_NE(error.find((d.dir / "sprites.json").string() + ": " + r.problem),
                  std::string::npos)
            << error;
    }
}

TEST(SpriteLoader, TheTextEntryPointReadsEveryEntry) {
    ReadContext ctx("sprites.json");
    auto borders = parseSpriteBorders(
        R"({"a": {"border": [1, 1, 1, 1]}, "b": {"border": "wide"}, "c": {}})", ctx);
    EXPECT_EQ(borders.at("a"), Vec4(1));
    EXPECT_EQ(borders.at("b"), Vec4(0));
    EXPECT_EQ(borders.at("c"), Vec4(0));
    EXPECT_EQ(ctx.errors(), (std::vector<std::string>{"sprites.json: b.border: expected [left, "
                                                      "bottom, right, top], got \"wide\""}));
}

}  // namespace
}  // namespace eng
