#include "engine/render/render_quality.h"

#include "base/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <system_error>

namespace eng {

namespace {
std::string lowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

struct SettingName {
    const char* name;
    ShadowSetting setting;
};
constexpr std::array<SettingName, 4> kSettings{{{"auto", ShadowSetting::Auto},
                                                {"off", ShadowSetting::Off},
                                                {"low", ShadowSetting::Low},
                                                {"high", ShadowSetting::High}}};
}  // namespace

bool isSoftwareRenderer(std::string_view rendererName) {
    const std::string name = lowered(rendererName);
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

ShadowQuality autoShadowQuality(std::string_view rendererName) {
    // On llvmpipe even the low map costs about a third of a level's frame, which is over budget
    // before any shadow; an unnamed renderer may be a software one, so it is treated as one.
    if (rendererName.empty() || isSoftwareRenderer(rendererName)) return ShadowQuality::Off;
    return ShadowQuality::High;
}

ShadowQuality resolveShadowQuality(ShadowSetting setting, std::string_view rendererName) {
    switch (setting) {
        case ShadowSetting::Off:
            return ShadowQuality::Off;
        case ShadowSetting::Low:
            return ShadowQuality::Low;
        case ShadowSetting::High:
            return ShadowQuality::High;
        case ShadowSetting::Auto:
            break;
    }
    return autoShadowQuality(rendererName);
}

int shadowMapSize(ShadowQuality quality) {
    switch (quality) {
        case ShadowQuality::Low:
            return 1024;
        case ShadowQuality::High:
            return 2048;
        case ShadowQuality::Off:
            break;
    }
    return 0;
}

const char* shadowQualityName(ShadowQuality quality) {
    switch (quality) {
        case ShadowQuality::Low:
            return "low";
        case ShadowQuality::High:
            return "high";
        case ShadowQuality::Off:
            break;
    }
    return "off";
}

RenderQuality renderQualityFrom(const Json& settings, ReadContext& ctx) {
    RenderQuality q;
    const Json* block = ReadContext::member(settings, "render");
    if (!block) return q;
    ReadContext::Step step(ctx, "render");
    if (!ctx.isObject(*block, "an object such as {\"shadows\": \"auto\"}")) return q;
    const Json* shadows = ReadContext::member(*block, "shadows");
    if (!shadows) return q;
    ReadContext::Step at(ctx, "shadows");
    if (shadows->is_string()) {
        const std::string text = lowered(shadows->get<std::string>());
        for (const SettingName& s : kSettings)
            if (text == s.name) {
                q.shadows = s.setting;
                return q;
            }
    }
    ctx.expected("\"auto\", \"off\", \"low\" or \"high\"", *shadows);
    return q;
}

RenderQuality loadRenderQuality(const std::filesystem::path& settingsFile) {
    std::error_code ec;
    if (!std::filesystem::exists(settingsFile, ec)) return {};
    ReadContext ctx(settingsFile.string());
    Json root;
    RenderQuality q;
    if (ctx.parseFile(settingsFile, root) && ctx.isObject(root, "an object of settings blocks"))
        q = renderQualityFrom(root, ctx);
    for (const std::string& p : ctx.errors())
        log::warn("{}; shadows stay \"auto\"", p);
    return q;
}

}  // namespace eng
