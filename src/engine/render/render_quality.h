// Render quality: the "render" block of data/settings.json and the shadow and lighting quality it
// resolves to for the GL renderer at hand.
//
//   "render": {
//     "shadows": "auto",     // "auto" | "off" | "low" | "high"
//     "lighting": "auto",    // "auto" | "pixel" | "vertex"
//     "vertexLightCell": 1.5 // metres: the largest box face cell lit per vertex by point lights
//   }
//
// "auto" gives high shadows on graphics hardware and none on a software rasteriser, where the
// shadow map's depth pass and every tap of it are paid on the CPU ("low" is there to ask for).
// Lighting "auto" is per pixel on hardware and per vertex on a software rasteriser, where the
// lit pixel shader is half a frame. A missing block or key keeps its default; a bad value is
// reported and the default is kept.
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

/// Where the mesh program lights: per pixel, or per vertex with the pixels interpolating.
enum class LightingQuality { Pixel, Vertex };

/// The lighting choice as written in the settings.
enum class LightingSetting { Auto, Pixel, Vertex };

struct RenderQuality {
    ShadowSetting shadows = ShadowSetting::Auto;
    LightingSetting lighting = LightingSetting::Auto;
    float vertexLightCell = 1.5f;
};

/// The range "vertexLightCell" must lie in, metres.
inline constexpr float kMinVertexLightCell = 0.25f, kMaxVertexLightCell = 50.f;

/// True for GL renderers that rasterise on the CPU (llvmpipe, softpipe, swrast and the like).
bool isSoftwareRenderer(std::string_view rendererName);
/// The quality "auto" stands for with this renderer (an empty name is an unknown renderer).
ShadowQuality autoShadowQuality(std::string_view rendererName);
ShadowQuality resolveShadowQuality(ShadowSetting setting, std::string_view rendererName);
/// Width and height of the shadow map in texels; 0 when off.
int shadowMapSize(ShadowQuality quality);
const char* shadowQualityName(ShadowQuality quality);
LightingQuality resolveLightingQuality(LightingSetting setting, std::string_view rendererName);
const char* lightingQualityName(LightingQuality quality);

/// Reads the "render" block of a parsed settings file; problems go to `ctx`.
RenderQuality renderQualityFrom(const Json& settings, ReadContext& ctx);
/// The same from the file, each problem logged as a warning; a missing file gives the defaults.
RenderQuality loadRenderQuality(const std::filesystem::path& settingsFile);

}  // namespace eng
