// The shadow quality: "auto" from the GL renderer's name, and the settings block that chooses.
#include "engine/render/render_quality.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace eng {
namespace {

struct NamedRenderer {
    const char* name;
    ShadowQuality expected;
};

class AutoShadows : public testing::TestWithParam<NamedRenderer> {};

TEST_P(AutoShadows, AreHighOnHardwareAndOffOnSoftwareRasterisers) {
    EXPECT_EQ(autoShadowQuality(GetParam().name), GetParam().expected) << GetParam().name;
    EXPECT_EQ(resolveShadowQuality(ShadowSetting::Auto, GetParam().name), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    RendererNames, AutoShadows,
    testing::Values(NamedRenderer{"llvmpipe (LLVM 15.0.7, 256 bits)", ShadowQuality::Off},
                    NamedRenderer{"softpipe", ShadowQuality::Off},
                    NamedRenderer{"Mesa X11 SWRAST", ShadowQuality::Off},
                    NamedRenderer{"Google SwiftShader", ShadowQuality::Off},
                    NamedRenderer{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", ShadowQuality::High},
                    NamedRenderer{"NVIDIA GeForce GTX 1660/PCIe/SSE2", ShadowQuality::High},
                    NamedRenderer{"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6)",
                                  ShadowQuality::High},
                    // Nothing known of it: maybe a software one.
                    NamedRenderer{"", ShadowQuality::Off}));

TEST(ShadowSetting, AnExplicitChoiceWinsOverTheRenderer) {
    for (const char* name : {"llvmpipe (LLVM 15.0.7, 256 bits)", "NVIDIA GeForce RTX 3060"}) {
        EXPECT_EQ(resolveShadowQuality(ShadowSetting::Off, name), ShadowQuality::Off);
        EXPECT_EQ(resolveShadowQuality(ShadowSetting::Low, name), ShadowQuality::Low);
        EXPECT_EQ(resolveShadowQuality(ShadowSetting::High, name), ShadowQuality::High);
    }
    EXPECT_EQ(shadowMapSize(ShadowQuality::Off), 0);
    EXPECT_LT(shadowMapSize(ShadowQuality::Low), shadowMapSize(ShadowQuality::High));
}

struct SettingsCase {
    const char* json;
    ShadowSetting expected;
    const char* problem;  // part of the reported problem, or null for none
};

class RenderSettingsBlock : public testing::TestWithParam<SettingsCase> {};

TEST_P(RenderSettingsBlock, IsReadWithBadValuesReportedAndAutoKept) {
    const SettingsCase& c = GetParam();
    ReadContext ctx("settings.json");
    const RenderQuality q = renderQualityFrom(Json::parse(c.json), ctx);
    EXPECT_EQ(q.shadows, c.expected) << c.json;
    if (!c.problem) {
        EXPECT_TRUE(ctx.ok()) << ctx.errors().front();
        return;
    }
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
        SettingsCase{R"({"render": ["high"]})", ShadowSetting::Auto,
                     "render: expected an object"}));

}  // namespace
}  // namespace eng
