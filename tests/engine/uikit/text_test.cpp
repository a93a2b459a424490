// Text: UTF-8, line breaking, alignment, truncation and the glyph atlas.
#include "ui_fixture.h"

#include "engine/uikit/font.h"
#include "engine/uikit/text.h"
#include "engine/uikit/text_layout.h"
#include "engine/uikit/ui_mesh.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

// A broken sequence gives one U+FFFD and decoding resumes at the byte that broke it. In
// "\xE2\x82Z" the first two bytes start a three-byte character, Z cannot continue it, so the
// result is one replacement and then a normal Z.
TEST(Utf8, DecodesAccentsAndReplacesBrokenBytes) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> expected;
    } cases[] = {
        {"ascii", "Ok", {U'O', U'k'}},
        {"french", "é à ç Œ", {0xE9, U' ', 0xE0, U' ', 0xE7, U' ', 0x152}},
        {"three bytes", "€", {0x20AC}},
        {"four bytes", "\xF0\x9F\x8E\xAF", {0x1F3AF}},
        {"stray continuation", "a\x80z", {U'a', 0xFFFD, U'z'}},
        {"cut short", "x\xC3", {U'x', 0xFFFD}},
        {"bad continuation", "\xE2\x82Z", {0xFFFD, U'Z'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char32_t> got;
        // The loop has no step of its own: decodeUtf8 moves i past the bytes it used. It must move
        // at least one byte even on bad input, or this loop would not end.
        for (std::size_t i = 0; i < c.text.size();)
            got.push_back(decodeUtf8(c.text, i));
        EXPECT_EQ(got, c.expected);
    }
}

// Each test gets a freshly loaded font, and the helpers share one line buffer that every
// breakLines call refills. Widths are measured with the font itself, so the expected breaks do not
// depend on hard-coded glyph sizes.
class TextLayout : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(font.load(kDefaultFontPath)) << "DejaVu Sans is needed"; }
    float width(const std::string& s) {
        breakLines(font, s, 20, 0, lines);
        return lines.at(0).width;
    }
    // Turns the begin and end byte offsets of each line back into text, so tests compare strings.
    // The line records stay in lines for checks on their widths.
    std::vector<std::string> broken(const std::string& s, float wrap) {
        breakLines(font, s, 20, wrap, lines);
        std::vector<std::string> out;
        for (const TextLine& l : lines)
            out.push_back(s.substr(l.begin, l.end - l.begin));
        return out;
    }
    Font font;
    std::vector<TextLine> lines;
};

TEST_F(TextLayout, BreaksAtLineFeedsAndBeforeTheWordThatWouldCross) {
    using L = std::vector<std::string>;
    const float twoWords = width("Tir parfait");
    EXPECT_EQ(broken("Tir parfait", 0), L{"Tir parfait"});
    // A line exactly as wide as the limit still fits. One unit less moves "parfait" down, and the
    // space at the break belongs to neither line.
    EXPECT_EQ(broken("Tir parfait", twoWords), L{"Tir parfait"});
    EXPECT_EQ(broken("Tir parfait", twoWords - 1), (L{"Tir", "parfait"}));
    EXPECT_EQ(broken("Niveau\nréussi !", 0), (L{"Niveau", "réussi !"}));
    // Two line feeds in a row keep an empty line between them, with begin equal to end.
    EXPECT_EQ(broken("a\n\nb", 0), (L{"a", "", "b"}));
    // A word wider than the line is cut between letters, never inside a UTF-8 sequence.
    const std::vector<std::string> cut = broken("ééééééé", width("ééé") + 1);
    // The limit has room for three letters, so seven are cut 3 + 3 + 1. Each é takes two bytes,
    // which puts the cuts at byte offsets 6 and 12; an odd offset would split a letter.
    EXPECT_EQ(cut, (L{"ééé", "ééé", "é"}));
    // The width carried to the next line is that of the moved word only.
    broken("Tir parfait", twoWords - 1);
    EXPECT_NEAR(lines[1].width, width("parfait"), 1e-3f);
}

// One canvas C with a single text T, reached as "C/T". "Gagné" is six bytes but five glyphs, which
// is what the quad counts rely on.
const char* kTextScene =
    R"({"objects": [{"name": "C", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
    {"name": "T", "components": {"RectTransform": {"sizeDelta": [300, 100]}, "Text": {"text": "Gagné", "fontSize": 24}}}
]}]})";

Rect glyphBounds(const UiMeshBuilder& out) {
    // The rectangle starts inside out, so the first vertex sets both corners. Without vertices it
    // stays inside out.
    Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const UiVertex& v : out.vertices()) {
        r.min = glm::min(r.min, Vec2(v.x, v.y));
        r.max = glm::max(r.max, Vec2(v.x, v.y));
    }
    return r;
}

TEST(TextDrawing, AlignmentPlacesTheLinesInTheRectangle) {
    UiWorld w;
    w.load(kTextScene);
    Text& text = w.get<Text>("C/T");
    const Rect r{{100, 100}, {400, 200}};
    // Calls populate directly with a chosen rectangle, so the scene's own layout plays no part. A
    // new builder for each call keeps the vertices of one alignment out of the next.
    const auto layout = [&](TextAnchor a) {
        text.alignment = a;
        UiMeshBuilder out;
        out.setTextures(&w.ui().textures());
        text.populate(out, r, 1);
        EXPECT_EQ(out.vertices().size(), 5u * 6u);  // one quad per visible letter
        return glyphBounds(out);
    };
    const Rect upperLeft = layout(TextAnchor::UpperLeft);
    const Rect middle = layout(TextAnchor::MiddleCenter);
    const Rect lowerRight = layout(TextAnchor::LowerRight);
    EXPECT_NEAR(upperLeft.min.x, 100, 3);
    // y grows upwards here: the top of the rectangle is 200, so upper text has its highest vertex
    // between 190 and 200, and lower text its lowest between 100 and 110.
    EXPECT_LE(upperLeft.max.y, 200);
    EXPECT_GT(upperLeft.max.y, 190);
    // The rectangle runs from (100, 100) to (400, 200), so its centre is (250, 150). The bounds
    // are those of the glyph quads, not of the line box, hence the few units of tolerance.
    EXPECT_NEAR(middle.center().x, 250, 3);
    EXPECT_NEAR(middle.center().y, 150, 6);
    EXPECT_NEAR(lowerRight.max.x, 400, 3);
    EXPECT_GE(lowerRight.min.y, 100);
    EXPECT_LT(lowerRight.min.y, 110);
    // The same glyphs, moved: the size of the block does not change with alignment.
    EXPECT_NEAR(middle.width(), upperLeft.width(), 1e-3f);
}

TEST(TextDrawing, TruncationDropsLinesThatDoNotFit) {
    UiWorld w;
    w.load(kTextScene);
    Text& text = w.get<Text>("C/T");
    text.setText("un\ndeux\ntrois\nquatre\ncinq");
    // At font size 24 a height of 30 holds one line and not two.
    const Rect oneLine{{0, 0}, {300, 30}};
    const auto quads = [&] {
        UiMeshBuilder out;
        out.setTextures(&w.ui().textures());
        text.populate(out, oneLine, 1);
        // A quad is two triangles without shared vertices, so six vertices make one letter.
        return out.vertices().size() / 6;
    };
    EXPECT_EQ(quads(), 2u);  // "un"
    // With overflow allowed, all five lines are drawn in the same rectangle: 2 + 4 + 5 + 6 + 4 =
    // 21 quads.
    text.verticalOverflow = VerticalWrap::Overflow;
    EXPECT_EQ(quads(), 2u + 4u + 5u + 6u + 4u);
}

TEST(TextDrawing, TheAtlasIsUploadedOnceAndGrowsOnlyForNewGlyphs) {
    UiWorld w;
    w.load(kTextScene);
    RecordingSink sink;
    w.ui().drawScreen(sink, 800, 600);
    ASSERT_EQ(sink.draws.size(), 1u);
    const TextureId atlas = sink.draws[0].texture;
    EXPECT_NE(atlas, 0u);
    const auto uploadsOf = [&] {
        return std::count_if(sink.uploads.begin(), sink.uploads.end(),
                             [&](const auto& u) { return u.id == atlas; });
    };
    const auto before = uploadsOf();  // the creation, then the first glyphs
    w.ui().drawScreen(sink, 800, 600);
    EXPECT_EQ(uploadsOf(), before);  // same glyphs: nothing to send
    w.get<Text>("C/T").setText("Gagné ŒÇ");
    w.ui().drawScreen(sink, 800, 600);
    // Both new letters travel in one update, sent by the frame that first needs them.
    EXPECT_EQ(uploadsOf(), before + 1);
    const auto& last = sink.uploads.back();
    EXPECT_EQ(last.width, Font::kAtlasSize);
    EXPECT_GT(last.height, 0);
    // New glyphs go into the existing texture. Creating another would change the id that earlier
    // draws refer to.
    EXPECT_EQ(sink.created, 1);
}

// What the sink's atlas texture holds must be the font's coverage as alpha over white.
void expectAtlasTextureMatchesFont(const RecordingSink& sink, TextureId atlas, const Font& font,
                                   const char* when) {
    const RecordingSink::Texels& t = sink.textures.at(atlas);
    const std::vector<std::uint8_t>& coverage = font.atlasCoverage();
    EXPECT_EQ(t.width, Font::kAtlasSize) << when;
    EXPECT_EQ(t.height, font.atlasHeight()) << when;
    // The loop below indexes both arrays by the same pixel, four bytes against one, so the sizes
    // must agree first. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(t.rgba.size(), coverage.size() * 4) << when;
    // Mismatches are counted and checked once after the loop, so a wrong texture gives a few
    // messages and not one for each pixel.
    std::size_t notWhite = 0, wrongAlpha = 0, covered = 0;
    for (std::size_t p = 0; p < coverage.size(); ++p) {
        notWhite += t.rgba[p * 4] != 255 || t.rgba[p * 4 + 1] != 255 || t.rgba[p * 4 + 2] != 255;
        wrongAlpha += t.rgba[p * 4 + 3] != coverage[p];
        covered += coverage[p] != 0;
    }
    EXPECT_EQ(notWhite, 0u) << when;
    EXPECT_EQ(wrongAlpha, 0u) << when;
    // An empty atlas would match an empty texture, so some real coverage is required too.
    EXPECT_GT(covered, 100u) << when;
    EXPECT_EQ(t.rgba[3], 255) << when << ": untextured quads sample the first pixel";
}

// The font keeps coverage only and the texture is made from it, after the first glyphs and
// after more are added.
TEST(TextDrawing, TheAtlasTextureIsWhiteWithTheGlyphCoverageAsAlpha) {
    UiWorld w;
    w.load(kTextScene);
    RecordingSink sink;
    // A reference to the font the UI draws with, so it also shows the glyphs added by the second
    // frame.
    const Font& font = w.ui().textures().font();
    w.ui().drawScreen(sink, 800, 600);
    expectAtlasTextureMatchesFont(sink, sink.draws.back().texture, font, "first glyphs");
    const std::size_t uploads = sink.uploads.size();
    w.get<Text>("C/T").setText("Gagné ŒÇ qwxyz");
    w.ui().drawScreen(sink, 800, 600);
    // Makes sure the second comparison looks at a texture that was really sent again.
    ASSERT_GT(sink.uploads.size(), uploads);
    expectAtlasTextureMatchesFont(sink, sink.draws.back().texture, font, "glyphs added");
}

// The atlas starts small and grows taller as glyphs need rows. Glyphs are rasterised as each
// text is built, so the big text grows the atlas after the first text's quads were made: the
// frame must still draw every glyph where it now lies, the same quads as the next frame.
TEST(TextDrawing, TheAtlasGrowsForBigGlyphsWithoutAStaleFrame) {
    UiWorld w;
    w.load(R"({"objects": [{"name": "C", "components": {"RectTransform": {}, "Canvas": {}},
        "children": [
        {"name": "First", "components": {"RectTransform": {"sizeDelta": [300, 40]},
            "Text": {"text": "Gagné !", "fontSize": 24}}},
        {"name": "S", "transform": {"scale": [3, 3, 1]},
            "components": {"RectTransform": {"sizeDelta": [260, 260]}}, "children": [
        {"name": "T", "components": {"RectTransform": {"sizeDelta": [260, 260]},
            "Text": {"text": "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789",
                     "fontSize": 30}}}]}]}]})");
    const Font& font = w.ui().textures().font();
    // Loading the scene and stepping it has not grown the atlas; the growth has to happen inside
    // the first drawScreen for this test to mean anything.
    ASSERT_EQ(font.atlasHeight(), Font::kFirstAtlasHeight);
    RecordingSink first, next;
    w.ui().drawScreen(first, 800, 600);
    ASSERT_GT(font.atlasHeight(), Font::kFirstAtlasHeight) << "the glyphs should not fit";
    w.ui().drawScreen(next, 800, 600);
    // Both texts share one draw, so the scale of 3 on S is already in the vertices: a font size of
    // 30 there needs glyphs of about 90 pixels.
    ASSERT_EQ(first.draws.size(), 1u);
    ASSERT_EQ(next.draws.size(), 1u);
    const auto& a = first.draws[0].vertices;
    const auto& b = next.draws[0].vertices;
    ASSERT_EQ(a.size(), b.size());
    // Texture coordinates are fractions of the atlas size, so growth changes them even for glyphs
    // that stay put. A glyph at row 64 has v = 0.5 in an atlas 128 tall, but 0.25 once it is 256
    // tall.
    std::size_t moved = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        moved += a[i].u != b[i].u || a[i].v != b[i].v;
    EXPECT_EQ(moved, 0u) << "of " << a.size() << " vertices";
    expectAtlasTextureMatchesFont(first, first.draws[0].texture, font, "grown");
    // Each glyph's quad spans as many texels as it is pixels tall and wide, over inked texels.
    const RecordingSink::Texels& t = first.textures.at(first.draws[0].texture);
    std::size_t misplaced = 0, blank = 0;
    for (std::size_t q = 0; q + 6 <= a.size(); q += 6) {
        Vec2 p0{1e9f, 1e9f}, p1{-1e9f, -1e9f}, t0{1e9f, 1e9f}, t1{-1e9f, -1e9f};
        for (std::size_t k = q; k < q + 6; ++k) {
            p0 = glm::min(p0, Vec2(a[k].x, a[k].y));
            p1 = glm::max(p1, Vec2(a[k].x, a[k].y));
            // Multiplying by the texture size turns the 0 to 1 coordinates back into texels,
            // comparable with the pixel size of the quad.
            t0 = glm::min(t0, Vec2(a[k].u * float(t.width), a[k].v * float(t.height)));
            t1 = glm::max(t1, Vec2(a[k].u * float(t.width), a[k].v * float(t.height)));
        }
        misplaced += std::abs((t1 - t0).x - (p1 - p0).x) > 0.01f ||
                     std::abs((t1 - t0).y - (p1 - p0).y) > 0.01f;
        int ink = 0;
        // The end is rounded because the product can fall just short of a whole number: 11.9999
        // cut down to 11 would skip the last row or column.
        for (int y = int(t0.y); y < int(std::lround(t1.y)); ++y)
            for (int x = int(t0.x); x < int(std::lround(t1.x)); ++x)
                ink += t.rgba[(std::size_t(y) * std::size_t(t.width) + std::size_t(x)) * 4 + 3];
        blank += ink == 0;
    }
    EXPECT_EQ(misplaced, 0u);
    EXPECT_EQ(blank, 0u);
}

TEST(TextDrawing, GlyphsFollowTheCanvasScaleForCrispText) {
    UiWorld w;
    w.load(kTextScene);
    Text& text = w.get<Text>("C/T");
    const Rect r{{0, 0}, {300, 100}};
    UiMeshBuilder one, two;
    one.setTextures(&w.ui().textures());
    two.setTextures(&w.ui().textures());
    text.populate(one, r, 1);
    text.populate(two, r, 2);
    // Rasterised at twice the pixels but laid out in the same canvas units.
    EXPECT_NEAR(glyphBounds(two).width(), glyphBounds(one).width(), 1.5f);
    const auto &a = one.vertices(), &b = two.vertices();
    // Vertices 0 and 2 lie on opposite sides of the first letter's quad. The atlas has a fixed
    // width, so twice the pixels means twice the span in u; v would also depend on the atlas
    // height.
    EXPECT_NEAR((b[2].u - b[0].u) / (a[2].u - a[0].u), 2, 0.2f);
}

}  // namespace
}  // namespace eng::test
