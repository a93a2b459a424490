/*
 * Turns the "render" block of a settings file, together with the renderer's name, into shadow and
 * lighting choices. Loading gives a RenderQuality whose settings may still be Auto; the resolve
 * functions settle Auto from the renderer name. Bad values are collected in the ReadContext and
 * leave their field at its default, while the other fields are still read.
 */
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
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold for bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Pairs a settings word with its value. Names must be lower case, since readChoice lowers only the
// text it compares with them.
template <class Setting>
struct SettingName {
    const char* name;
    Setting setting;
};
constexpr std::array<SettingName<ShadowSetting>, 4> kShadowSettings{
    {{"auto", ShadowSetting::Auto},
     {"off", ShadowSetting::Off},
     {"low", ShadowSetting::Low},
     {"high", ShadowSetting::High}}};
constexpr std::array<SettingName<LightingSetting>, 3> kLightingSettings{
    {{"auto", LightingSetting::Auto},
     {"pixel", LightingSetting::Pixel},
     {"vertex", LightingSetting::Vertex}}};

/// Reads the member `key` of `block` as one of `names` (any case) into `out`; a bad value is
/// reported as expecting `choices` and leaves `out` as it was.
template <class Setting, std::size_t N>
void readChoice(const Json& block, const char* key,
                const std::array<SettingName<Setting>, N>& names, const char* choices, Setting& out,
                ReadContext& ctx) {
    const Json* value = ReadContext::member(block, key);
    if (!value) return;
    ReadContext::Step at(ctx, key);
    if (value->is_string()) {
        const std::string text = lowered(value->get<std::string>());
        for (const SettingName<Setting>& s : names)
            if (text == s.name) {
                out = s.setting;
                return;
            }
    }
    // Reached by a value that is not a string and by a string matching no name; an absent key has
    // already returned without an error.
    ctx.expected(choices, *value);
}

// Reads into a copy, so an out-of-range number never reaches `out`. Both limits are accepted.
void readCell(const Json& block, float& out, ReadContext& ctx) {
    float cell = out;
    if (!ctx.read(block, "vertexLightCell", cell)) return;
    if (cell >= kMinVertexLightCell && cell <= kMaxVertexLightCell) {
        out = cell;
        return;
    }
    ReadContext::Step at(ctx, "vertexLightCell");
    // The limits in this text are written by hand and must follow kMinVertexLightCell and
    // kMaxVertexLightCell.
    ctx.expected("metres from 0.25 to 50", *ReadContext::member(block, "vertexLightCell"));
}
}  // namespace

// Matches a word anywhere in the name, in any case, so "Mesa LLVMpipe" counts. An empty name gives
// false, so callers test for that separately.
bool isSoftwareRenderer(std::string_view rendererName) {
    const std::string name = lowered(rendererName);
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

// Chooses between Off and High; Low comes only from an explicit setting.
ShadowQuality autoShadowQuality(std::string_view rendererName) {
    // On llvmpipe even the low map costs about a third of a level's frame, which is over budget
    // before any shadow; an unnamed renderer may be a software one, so it is treated as one.
    if (rendererName.empty() || isSoftwareRenderer(rendererName)) return ShadowQuality::Off;
    return ShadowQuality::High;
}

// An explicit setting wins even on a software renderer; the name matters only for Auto.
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

// Texels along one side of the square map, so High has four times the texels of Low. Off gives 0.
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

// Follows the shadow rule, except that the cheap choice is per-vertex lighting rather than none.
LightingQuality resolveLightingQuality(LightingSetting setting, std::string_view rendererName) {
    switch (setting) {
        case LightingSetting::Pixel:
            return LightingQuality::Pixel;
        case LightingSetting::Vertex:
            return LightingQuality::Vertex;
        case LightingSetting::Auto:
            break;
    }
    // As with shadows, a renderer that does not say what it is may be a software one.
    if (rendererName.empty() || isSoftwareRenderer(rendererName)) return LightingQuality::Vertex;
    return LightingQuality::Pixel;
}

const char* lightingQualityName(LightingQuality quality) {
    return quality == LightingQuality::Vertex ? "per vertex" : "per pixel";
}

// A missing block is not an error and gives the defaults. With a misspelt "shadows" and a valid
// "lighting", the first is reported and the second still applies.
RenderQuality renderQualityFrom(const Json& settings, ReadContext& ctx) {
    RenderQuality q;
    const Json* block = ReadContext::member(settings, "render");
    if (!block) return q;
    ReadContext::Step step(ctx, "render");
    if (!ctx.isObject(*block, "an object such as {\"shadows\": \"auto\"}")) return q;
    readChoice(*block, "shadows", kShadowSettings, "\"auto\", \"off\", \"low\" or \"high\"",
               q.shadows, ctx);
    readChoice(*block, "lighting", kLightingSettings, "\"auto\", \"pixel\" or \"vertex\"",
               q.lighting, ctx);
    readCell(*block, q.vertexLightCell, ctx);
    return q;
}

RenderQuality loadRenderQuality(const std::filesystem::path& settingsFile) {
    std::error_code ec;
    // The error_code overload does not throw; a missing file, or one whose status cannot be read,
    // gives the defaults without a warning.
    if (!std::filesystem::exists(settingsFile, ec)) return {};
    ReadContext ctx(settingsFile.string());
    Json root;
    RenderQuality q;
    // The root is inspected only once parsing has succeeded; otherwise q keeps its defaults.
    if (ctx.parseFile(settingsFile, root) && ctx.isObject(root, "an object of settings blocks"))
        q = renderQualityFrom(root, ctx);
    // The readers only collect problems, so this loop is where they reach the log.
    for (const std::string& p : ctx.errors())
        log::warn("{}; the default is kept", p);
    return q;
}

}  // namespace eng
