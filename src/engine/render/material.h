// Material: how a surface is shaded: colour, optional texture, emissive glow, transparency.
#pragma once

#include "base/maths.h"
#include "engine/render/ui_draw.h"

#include <string>

namespace eng {

/// Loaded by name from data/materials/NAME.json; renderers share one instance until they write.
struct Material {
    static constexpr const char* kAssetKind = "material";

    std::string name;
    Color color = Color::white();
    Color emissive = Color::black();
    std::string texture;       // image under data/textures/, empty for none
    bool transparent = false;  // blended and drawn back to front after the opaque objects
    bool unlit = false;        // colour as it is, no lights or fog

    /// Set by the renderer once it loaded the texture (0, the white texture, when there is none).
    mutable TextureId textureHandle = 0;
    mutable bool textureResolved = false;

    /// Transparent when asked, or when the colour is not fully opaque.
    bool blended() const { return transparent || color.a < 0.999f; }
};

}  // namespace eng
