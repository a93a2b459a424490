// The shadow and lighting quality: "auto" from the GL renderer's name, and the settings block
// that chooses.
#include "engine/render/render_quality.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace eng {
namespace {

// Checks how the shadow and lighting quality are chosen, first from a renderer name and then from
// a settings block. One table feeds names to the auto functions and expects software rasterisers
// to get no shadows and vertex lighting. The other parses short JSON texts with renderQualityFrom,
// then compares the resulting RenderQuality and the errors gathered in a ReadContext. Each table
// row runs as a test of its own, so a new case needs only a new row.
struct NamedRenderer {
    const char* name;
    bool software;
};

class AutoQuality : public testing::TestWithParam<NamedRenderer> {};

// One flag in the row decides both expectations: the llvmpipe row wants Off and Vertex, the
// GeForce row High and Pixel. Shadow quality is asked for twice, directly and through the Auto
// setting, so that the two ways cannot drift apart.
TEST_P(AutoQuality, IsHighAndPerPixelOnHardwareAndCheapOnSoftwareRasterisers) {
    const NamedRenderer& r = GetParam();
    const ShadowQuality shadows = r.software ? ShadowQuality::Off : ShadowQuality::High;
    EXPECT_EQ(autoShadowQuality(r.name), shadows) << r.name;
    EXPECT_EQ(resolveShadowQuality(ShadowSetting::Auto, r.name), shadows);
    EXPECT_EQ(resolveLightingQuality(LightingSetting::Auto, r.name),
              r.software ? LightingQuality::Vertex : LightingQuality::Pixel)
        << r.name;
}

// The Radeon row has "LLVM" in its name and still counts as hardware, so that word alone must not
// mark a renderer as software. "SWRAST" in capitals has to be recognised too.
INSTANTIATE_TEST_SUITE_P(
    RendererNames, AutoQuality,
    testing::Values(NamedRenderer{"llvmpipe (LLVM 15.0.7, 256 bits)", true},
                    NamedRenderer{"softpipe", true}, NamedRenderer{"Mesa X11 SWRAST", true},
                    NamedRenderer{"Google SwiftShader", true},
                    NamedRenderer{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                    NamedRenderer{"NVIDIA GeForce GTX 1660/PCIe/SSE2", false},
                    NamedRenderer{"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6)", false},
                    // Nothing known of it: maybe a software one.
                    NamedRenderer{"", true}));

// Each choice is tried with a software and a hardware name. High on llvmpipe and Off on the
// GeForce are the telling pairs, since Auto would give the opposite there.
TEST(ShadowSetting, AnExplicitChoiceWinsOverTheRenderer) {
    for (const char* name : {"llvmpipe (LLVM 15.0.7, 256 bits)", "NVIDIA GeForce RTX 3060"}) {
        EXPECT_EQ(resolveShadowQuality(ShadowSetting::Off, name), ShadowQuality::Off);
        EXPECT_EQ(resolveShadowQuality(ShadowSetting::Low, name), ShadowQuality::Low);
        EXPECT_EQ(resolveShadowQuality(ShadowSetting::High, name), ShadowQuality::High);
    }
    for (const char* name : {"llvmpipe (LLVM 15.0.7, 256 bits)", "NVIDIA GeForce RTX 3060"}) {
        EXPECT_EQ(resolveLightingQuality(LightingSetting::Pixel, name), LightingQuality::Pixel);
        EXPECT_EQ(resolveLightingQuality(LightingSetting::Vertex, name), LightingQuality::Vertex);
    }
    // Off needs no map, hence size 0. Low and High are compared only with each other, so their
    // sizes can be tuned without touching this test.
    EXPECT_EQ(shadowMapSize(ShadowQuality::Off), 0);
    EXPECT_LT(shadowMapSize(ShadowQuality::Low), shadowMapSize(ShadowQuality::High));
}

// Rows are filled by position and the last two members have defaults. A row that expects another
// cell size must therefore spell out the lighting before it, even when that is Auto.
struct SettingsCase {
    const char* json;
    ShadowSetting shadows;
    const char* problem;  // part of the reported problem, or null for none
    LightingSetting lighting = LightingSetting::Auto;
    float cell = 1.5f;
};

class RenderSettingsBlock : public testing::TestWithParam<SettingsCase> {};

TEST_P(RenderSettingsBlock, IsReadWithBadValuesReportedAndDefaultsKept) {
    const SettingsCase& c = GetParam();
    ReadContext ctx("settings.json");
    const RenderQuality q = renderQualityFrom(Json::parse(c.json), ctx);
    EXPECT_EQ(q.shadows, c.shadows) << c.json;
    EXPECT_EQ(q.lighting, c.lighting) << c.json;
    EXPECT_EQ(q.vertexLightCell, c.cell) << c.json;
    // A row without a problem ends here, because the checks below need an error to look at. The
    // text after << is evaluated only on failure, so front() is not called when the read went
    // well.
    if (!c.problem) {
        EXPECT_TRUE(ctx.ok()) << ctx.errors().front();
        return;
    }
    // Stops the test on a wrong count, since the next lines index the first error. Exactly one is
    // wanted: a bad value is reported once, with the file's name and the key or value at fault.
    ASSERT_EQ(ctx.errors().size(), 1u) << c.json;
    EXPECT_NE(ctx.errors()[0].find("settings.json"), std::string::npos) << ctx.errors()[0];
    EXPECT_NE(ctx.errors()[0].find(c.problem), std::string::npos) << ctx.errors()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderSettingsBlock,
    testing::Values(
        SettingsCase{R"({})", ShadowSetting::Auto, nullptr},
        SettingsCase{R"({"render": {}})", ShadowSetting::Auto, nullptr},
        SettingsCase{R"({"render": {"shadows": "auto"}})", ShadowSetting::Auto, nullptr},
        SettingsCase{R"({"render": {"shadows": "off"}})", ShadowSetting::Off, nullptr},
        SettingsCase{R"({"render": {"shadows": "Low"}})", ShadowSetting::Low, nullptr},
        SettingsCase{R"({"render": {"shadows": "high"}})", ShadowSetting::High, nullptr},
        SettingsCase{R"({"render": {"shadows": "ultra"}})", ShadowSetting::Auto,
                     "render.shadows: expected \"auto\", \"off\", \"low\" or \"high\""},
        SettingsCase{R"({"render": {"shadows": true}})", ShadowSetting::Auto, "got true"},
        SettingsCase{R"({"render": {"shadows": 2}})", ShadowSetting::Auto, "got 2"},
        SettingsCase{R"({"render": ["high"]})", ShadowSetting::Auto, "render: expected an object"},
        SettingsCase{R"({"render": {"lighting": "vertex", "vertexLightCell": 3}})",
                     ShadowSetting::Auto, nullptr, LightingSetting::Vertex, 3.f},
        SettingsCase{R"({"render": {"shadows": "low", "lighting": "PIXEL"}})", ShadowSetting::Low,
                     nullptr, LightingSetting::Pixel},
        SettingsCase{R"({"render": {"lighting": "auto"}})", ShadowSetting::Auto, nullptr},
        // A bad value of one key leaves the others read.
        SettingsCase{
            R"({"render": {"shadows": "high", "lighting": "gouraud"}})", ShadowSetting::High,
            "render.lighting: expected \"auto\", \"pixel\" or \"vertex\", got \"gouraud\""},
        SettingsCase{R"({"render": {"lighting": 1, "vertexLightCell": 2}})", ShadowSetting::Auto,
                     "got 1", LightingSetting::Auto, 2.f},
        SettingsCase{R"({"render": {"lighting": "vertex", "vertexLightCell": 0}})",
                     ShadowSetting::Auto, "render.vertexLightCell: expected metres from 0.25 to 50",
                     LightingSetting::Vertex},
        SettingsCase{R"({"render": {"vertexLightCell": "big"}})", ShadowSetting::Auto,
                     "render.vertexLightCell: expected a number"}));

}  // namespace
}  // namespace eng
