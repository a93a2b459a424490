#include "engine/uikit/uikit_types.h"

#include "engine/app/options.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/canvas.h"
#include "engine/uikit/rect_mask.h"
#include "engine/uikit/rect_transform.h"
#include "engine/uikit/text.h"
#include "engine/uikit/ui_system.h"

#include <memory>

namespace eng {

void registerUikitTypes(TypeRegistry& types) {
    types.add<RectTransform>("RectTransform");
    types.add<Canvas>("Canvas");
    types.add<RectMask2D>("RectMask2D");
    types.add<Text>("Text");
}

void setupUikit(World& world, const AppOptions& options) {
    const std::string font = options.font.empty() ? kDefaultFontPath : options.font;
    world.addSubsystem(std::make_unique<UiSystem>(world, font));
}

}  // namespace eng
