/*
 * Connects the UI kit to a World. Component types go into the registry under fixed names, and
 * setupUikit creates the UiSystem, gives it to the World, registers the sprite loader and then
 * links the system to whichever of Renderer, Screen and Input it finds. Those three have to be
 * subsystems already when setupUikit runs, because each is looked up once and a missing one is
 * skipped. The data check uses registerSpriteLoader and checkUiFile on their own, through
 * addUikitChecks.
 */
#include "engine/uikit/uikit_types.h"

#include "base/log.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/assets.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/startup/options.h"
#include "engine/uikit/button.h"
#include "engine/uikit/canvas.h"
#include "engine/uikit/content_size_fitter.h"
#include "engine/uikit/event_system.h"
#include "engine/uikit/image.h"
#include "engine/uikit/input_pointer_source.h"
#include "engine/uikit/layout_element.h"
#include "engine/uikit/layout_group.h"
#include "engine/uikit/move_animator.h"
#include "engine/uikit/rect_mask.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/scroll_rect.h"
#include "engine/uikit/sprite_cache.h"
#include "engine/uikit/sprite_loader.h"
#include "engine/uikit/text.h"
#include "engine/uikit/ui_script_click.h"
#include "engine/uikit/ui_system.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

void registerUikitTypes(TypeRegistry& types) {
    types.add<RectTransform>("RectTransform");
    types.add<Canvas>("Canvas");
    types.add<RectMask2D>("RectMask2D");
    types.add<Text>("Text");
    types.add<Image>("Image");
    types.add<RawImage>("RawImage");
    types.add<Button>("Button");
    types.add<ScrollRect>("ScrollRect");
    types.add<VerticalLayoutGroup>("VerticalLayoutGroup");
    types.add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    types.add<GridLayoutGroup>("GridLayoutGroup");
    types.add<LayoutElement>("LayoutElement");
    types.add<ContentSizeFitter>("ContentSizeFitter");
    types.add<EventSystem>("EventSystem");
    types.add<StandaloneInputModule>("StandaloneInputModule");
    types.add<MoveAnimator>("MoveAnimator");
}

// The registered lambda holds its own copy of dir and a share of the cache, so both stay alive for
// later loads after this function has returned.
void registerSpriteLoader(World& world) {
    const std::filesystem::path dir = world.dataDir() / "ui";
    auto cache = std::make_shared<const SpriteCache>(SpriteCache::defaultDir());
    world.assets().registerKind(Sprite::kAssetKind, [dir, cache](const std::string& name,
                                                                 std::string& error) {
        // Two bitmap pixels per unit keeps edges sharp on screens twice the reference size.
        return std::static_pointer_cast<void>(loadSvgSprite(dir, name, 2.0f, error, cache.get()));
    });
}

namespace {
/// Draws through the renderer and reads pointers from Input when the run has them.
void connectPresentation(World& world, UiSystem& ui) {
    if (Renderer* renderer = world.subsystem<Renderer>()) renderer->addUiSource(&ui);
    // The lambda keeps a plain pointer, so the Screen must outlive the size source. Reading width
    // and height inside the call picks up later size changes; without a Screen, the UiSystem
    // starts from its 1280 by 720 default.
    if (const Screen* screen = world.subsystem<Screen>())
        ui.setScreenSizeSource([screen] {
            return Vec2(static_cast<float>(screen->width()), static_cast<float>(screen->height()));
        });
    if (const Input* input = world.subsystem<Input>()) {
        auto source = std::make_unique<InputPointerSource>(*input);
        // The pointer is taken before the move leaves source empty. The UiSystem reads through the
        // plain pointer and keeps the object alive through the owning one.
        ui.setPointerSource(source.get());
        ui.ownPointerSource(std::move(source));
    }
}
}  // namespace

void checkUiFile(World&, const std::filesystem::path& file, std::vector<std::string>& problems) {
    std::string error;
    if (file.extension() == ".svg") {
        // A load can succeed and still leave text in error, so that text is reported in both
        // cases. No cache is passed here, unlike in registerSpriteLoader.
        if (!loadSvgSprite(file.parent_path(), file.stem().string(), 1.0f, error))
            problems.push_back(error);
        else if (!error.empty())
            problems.push_back(error);
    } else if (file.filename() == "sprites.json") {
        // Read errors and missing pictures collect in the same context: an entry named "panel"
        // needs panel.svg in the folder of sprites.json.
        ReadContext ctx(file.string());
        for (const auto& [name, border] : readSpriteBorders(file, ctx))
            if (!std::filesystem::exists(file.parent_path() / (name + ".svg")))
                ctx.errorAt(name, "no " + name + ".svg beside it");
        problems.insert(problems.end(), ctx.errors().begin(), ctx.errors().end());
    }
}

void setupUikit(World& world, const AppOptions& options) {
    const std::string font = options.font.empty() ? kDefaultFontPath : options.font;
    auto ui = std::make_unique<UiSystem>(world, font);
    // Taken before the move into the World; the object itself does not move, so the reference
    // stays good for connectPresentation.
    UiSystem& ref = *ui;
    world.addSubsystem(std::move(ui));
    registerSpriteLoader(world);
    connectPresentation(world, ref);
    addScriptedClicks(world);  // after Input and the UI: it releases after the UI has read a press
}

}  // namespace eng
