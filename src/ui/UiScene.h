// UiScene: the interface's per-World record of its scene-level singletons.
#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/subsystem.h"

namespace eng {
class World;
}

namespace fm {

class DialogBoxManager;

/// Kept here rather than in a class-wide variable, so two Worlds never share a box manager.
class UiScene final : public eng::Subsystem {
public:
    eng::Ref<DialogBoxManager> dialogBoxManager;

    /// The World's one instance, added on first use.
    static UiScene& of(eng::World& world);
};

}  // namespace fm
