// PaletteSwap: what an object changes under the colour-blind palette: its renderers' colours,
// its images' sprites and marker objects that show only then.
#pragma once

#include "base/maths.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/uikit/sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class GameObject;
class Image;
class MeshRenderer;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// renderers[i] takes the palette colour named colors[i] (ColorBlindPalette::color) and
/// images[i] the sprite sprites[i]; the markers are shown. Turning the palette off gives back
/// what each had. With the palette off from the start nothing is touched.
class PaletteSwap : public eng::Component {
public:
    std::vector<eng::Ref<eng::MeshRenderer>> renderers;
    std::vector<std::string> colors;
    std::vector<eng::Ref<eng::Image>> images;
    std::vector<eng::AssetRef<eng::Sprite>> sprites;
    std::vector<eng::Ref<eng::GameObject>> markers;

    /// Applies the saved switch.
    void start() override;
    /// Puts the object in the palette (`on`) or back in its own colours; a repeat does nothing.
    void apply(bool on);
    bool applied() const { return applied_; }

    static void describe(eng::TypeInfo<PaletteSwap>& t);

private:
    void keepOriginals();
    void applyColors(bool on);
    void applySprites(bool on);

    bool applied_ = false;
    bool kept_ = false;
    std::vector<eng::Color> originalColors_;
    std::vector<std::shared_ptr<eng::Sprite>> originalSprites_;
};

}  // namespace fm
