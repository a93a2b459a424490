#include "engine/uikit/uikit_types.h"

#include "engine/app/options.h"
#include "engine/base/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "engine/uikit/canvas.h"
#include "engine/uikit/content_size_fitter.h"
#include "engine/uikit/event_system.h"
#include "engine/uikit/image.h"
#include "engine/uikit/layout_element.h"
#include "engine/uikit/layout_group.h"
#include "engine/uikit/move_animator.h"
#include "engine/uikit/rect_mask.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/scroll_rect.h"
#include "engine/uikit/sprite_loader.h"
#include "engine/uikit/text.h"
#include "engine/uikit/ui_system.h"

#include <memory>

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

void registerSpriteLoader(World& world) {
    const std::filesystem::path dir = world.dataDir() / "ui";
    world.assets().registerKind(Sprite::kAssetKind, [dir](const std::string& name, std::string& error) {
        // Two bitmap pixels per unit keeps edges sharp on screens twice the reference size.
        return std::static_pointer_cast<void>(loadSvgSprite(dir, name, 2.0f, error));
    });
}

void setupUikit(World& world, const AppOptions& options) {
    const std::string font = options.font.empty() ? kDefaultFontPath : options.font;
    world.addSubsystem(std::make_unique<UiSystem>(world, font));
    registerSpriteLoader(world);
}

}  // namespace eng
