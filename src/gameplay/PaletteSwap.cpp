/*
 * Switches an object between its own look and the colour-blind one. start() passes the saved
 * switch to apply(), which snapshots the originals once, before the first change, and then gives
 * the same flag to the colour, sprite and marker steps. The snapshots match the lists by index, so
 * renderers and images must keep their order and length after that first change.
 */
#include "gameplay/PaletteSwap.h"

#include "base/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/image.h"
#include "gameplay/ColorBlindPalette.h"

namespace fm {

void PaletteSwap::start() {
    apply(ColorBlindPalette::enabled(world()));
}

void PaletteSwap::apply(bool on) {
    // applied_ begins as false, so a start with the palette off returns here, before any snapshot
    // is taken.
    if (on == applied_) return;
    if (!kept_) keepOriginals();
    applied_ = on;
    applyColors(on);
    applySprites(on);
    for (const eng::Ref<eng::GameObject>& marker : markers)
        if (eng::GameObject* go = marker.get()) go->setActive(on);
}

void PaletteSwap::keepOriginals() {
    // Taken when the palette first goes on: a level played without it is never touched, and
    // its renderers keep sharing their materials.
    kept_ = true;
    originalColors_.clear();
    for (const eng::Ref<eng::MeshRenderer>& ref : renderers) {
        const eng::MeshRenderer* r = ref.get();
        const eng::Material* m = r ? r->sharedMaterial() : nullptr;
        // An unset renderer still gets an entry, white, so that originalColors_[i] belongs to
        // renderers[i]; applyColors skips such a renderer.
        originalColors_.push_back(m ? m->color : eng::Color::white());
    }
    originalSprites_.clear();
    for (const eng::Ref<eng::Image>& ref : images)
        originalSprites_.push_back(ref ? ref->sprite.asset : nullptr);
}

void PaletteSwap::applyColors(bool on) {
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        eng::MeshRenderer* r = renderers[i].get();
        if (!r || !r->sharedMaterial()) continue;
        if (!on) {
            r->material().color = originalColors_[i];
            continue;
        }
        // colors may be shorter than renderers: with three renderers and two names, renderers[2]
        // logs the warning with an empty name.
        const std::optional<eng::Color> c =
            i < colors.size() ? ColorBlindPalette::color(colors[i]) : std::nullopt;
        if (c)
            r->material().color = *c;
        else
            eng::log::warn(
                "{}: PaletteSwap: renderers[{}] has no palette colour (\"{}\"); its "
                "own colour kept",
                gameObject().path(), i, i < colors.size() ? colors[i] : "");
    }
}

void PaletteSwap::applySprites(bool on) {
    for (std::size_t i = 0; i < images.size(); ++i) {
        eng::Image* image = images[i].get();
        if (!image) continue;
        if (!on)
            image->setSprite(originalSprites_[i]);
        else if (i < sprites.size() && sprites[i])
            image->setSprite(sprites[i].asset);
    }
}

void PaletteSwap::describe(eng::TypeInfo<PaletteSwap>& t) {
    t.field("renderers", &PaletteSwap::renderers)
        .field("colors", &PaletteSwap::colors)
        .field("images", &PaletteSwap::images)
        .field("sprites", &PaletteSwap::sprites)
        .field("markers", &PaletteSwap::markers);
}

}  // namespace fm
