/*
 * Looks up the World's single record of interface singletons, creating it on first use.
 */
#include "ui/UiScene.h"

#include "engine/scene/world.h"
#include "ui/DialogBoxManager.h"

#include <memory>

namespace fm {

UiScene& UiScene::of(eng::World& world) {
    if (auto* s = world.subsystem<UiScene>()) return *s;
    auto owned = std::make_unique<UiScene>();
    // Taken before the move, which leaves `owned` empty.
    UiScene& s = *owned;
    world.addSubsystem(std::move(owned));
    return s;
}

}  // namespace fm
