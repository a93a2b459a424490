// Sprite borders from sprites.json: read beside the SVG, and a bad entry reported, not fatal;
// bitmaps of earlier runs read back from the sprite cache only for the same SVG text.
#include "engine/uikit/sprite_loader.h"
#include "engine/uikit/sprite_cache.h"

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

// The cache answers for the SVG text it was filled from: a stored bitmap is used as it is (here
// one that is not red, to tell it from a fresh drawing), an edited SVG or a damaged file (cut
// short or changed in place) is drawn again and stored anew, and the border is read either way.
TEST(SpriteLoader, TheCacheGivesBackTheBitmapOfTheSameSvgTextOnly) {
    SpriteDir d(R"({"panel": {"border": [1, 2, 3, 4]}})");
    const SpriteCache cache(d.dir / "cache");
    const auto red = [](const Sprite& s) {
        return s.pixels.size() == 4u * 4 * 4 && s.pixels[0] == 255 && s.pixels[1] == 0;
    };
    std::string error;
    auto drawn = loadSvgSprite(d.dir, "panel", 1.0f, error, &cache);
    ASSERT_TRUE(drawn) << error;
    EXPECT_TRUE(red(*drawn));
    std::ifstream in(d.dir / "panel.svg");
    const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const fs::path file = cache.fileFor(svg, 1.0f);
    ASSERT_TRUE(fs::exists(file));

    ASSERT_TRUE(cache.write(svg, 1.0f, 4, 4, std::vector<std::uint8_t>(64, 7)));
    auto stored = loadSvgSprite(d.dir, "panel", 1.0f, error, &cache);
    ASSERT_TRUE(stored) << error;
    EXPECT_EQ(stored->pixels, std::vector<std::uint8_t>(64, 7));
    EXPECT_EQ(stored->width, 4);
    EXPECT_EQ(stored->border, Vec4(1, 2, 3, 4));
    auto twice = loadSvgSprite(d.dir, "panel", 2.0f, error, &cache);
    ASSERT_TRUE(twice) << error;
    EXPECT_EQ(twice->width, 8) << "another scale is another bitmap";

    fs::resize_file(file, fs::file_size(file) - 1);
    auto redrawn = loadSvgSprite(d.dir, "panel", 1.0f, error, &cache);
    ASSERT_TRUE(redrawn) << error;
    EXPECT_TRUE(red(*redrawn)) << "a damaged file is not used";
    EXPECT_TRUE(red(*loadSvgSprite(d.dir, "panel", 1.0f, error, &cache))) << "and was replaced";
    ASSERT_TRUE(cache.write(svg, 1.0f, 4, 4, std::vector<std::uint8_t>(64, 7)));
    {
        std::fstream changed(file, std::ios::in | std::ios::out | std::ios::binary);
        changed.seekp(-3, std::ios::end);
        changed.put(8);  // the same size: only the checksum can tell
    }
    EXPECT_TRUE(red(*loadSvgSprite(d.dir, "panel", 1.0f, error, &cache)))
        << "a byte changed in place is not used either";

    ASSERT_TRUE(cache.write(svg, 1.0f, 4, 4, std::vector<std::uint8_t>(64, 7)));
    std::ofstream(d.dir / "panel.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" )"
                                       << R"(width="4" height="4"><rect width="4" )"
                                       << R"(height="4" fill="#0000ff"/></svg>)";
    auto edited = loadSvgSprite(d.dir, "panel", 1.0f, error, &cache);
    ASSERT_TRUE(edited) << error;
    EXPECT_EQ(edited->pixels[0], 0);
    EXPECT_EQ(edited->pixels[2], 255) << "the edited SVG is drawn, not the old bitmap";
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
