#include "engine/uikit/ui_parts.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace eng {

UiParts uiParts(const GameObject& go) {
    UiParts parts;
    const Component* transform = &go.transform();
    for (const auto& c : go.components())
        if (c.get() != transform)  // every object has one, and it is never a UI part
            if (auto* p = dynamic_cast<UiPart*>(c.get())) p->addTo(parts);
    return parts;
}

}  // namespace eng
