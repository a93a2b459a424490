// Render quality: the "render" block of data/settings.json and the shadow quality it resolves to
// for the GL renderer at hand.
//
//   "render": {
//     "shadows": "auto"    // "auto" | "off" | "low" | "high"
//   }
//
// "auto" gives high shadows on graphics hardware and none on a software rasteriser, where the
// shadow map's depth pass and every tap of it are paid on the CPU ("low" is there to ask for). A
// missing block or key keeps "auto"; a bad value is reported and "auto" is kept.
#pragma once

#include "base/read_context.h"

#include <filesystem>
#include <string_view>

namespace eng {

/// What the sun's shadow map costs and looks like: off, a small map with one filtered tap, or a
/// large map with nine.
enum class ShadowQuality { Off, Low, High };

/// The shadow choice as written in the settings.
enum class ShadowSetting { Auto, Off, Low, High };

struct RenderQuality {
    ShadowSetting shadows = ShadowSetting::Auto;
};

/// True for GL renderers that rasterise on the CPU (llvmpipe, softpipe, swrast and the like).
bool isSoftwareRenderer(std::string_view rendererName);
/// The quality "auto" stands for with this renderer (an empty name is an unknown renderer).
ShadowQuality autoShadowQuality(std::string_view rendererName);
ShadowQuality resolveShadowQuality(ShadowSetting setting, std::string_view rendererName);
/// Width and height of the shadow map in texels; 0 when off.
int shadowMapSize(ShadowQuality quality);
const char* shadowQualityName(ShadowQuality quality);

/// Reads the "render" block of a parsed settings file; problems go to `ctx`.
RenderQuality renderQualityFrom(const Json& settings, ReadContext& ctx);
/// The same from the file, each problem logged as a warning; a missing file gives the defaults.
RenderQuality loadRenderQuality(const std::filesystem::path& settingsFile);

}  // namespace eng
