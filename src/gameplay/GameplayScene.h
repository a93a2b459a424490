// GameplayScene: where the scene-wide gameplay singletons (the player rig registry and the
// level's parameters) are remembered for one World.
#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/subsystem.h"

#include <string>

namespace eng {
class World;
}

namespace fm {

class HashID;
class LevelParameters;

/// Holds weak handles only: a singleton removed with its scene reads as absent.
class GameplayScene final : public eng::Subsystem {
public:
    eng::Ref<HashID> hashId;
    eng::Ref<LevelParameters> levelParameters;

    /// The World's one instance, added on first use.
    static GameplayScene& of(eng::World& world);
};

/// Writes a gameplay debug line through the game manager's log (nothing without a registry).
void gameplayLog(eng::World& world, const std::string& caller, const std::string& text);
void gameplayWarn(eng::World& world, const std::string& caller, const std::string& text);

}  // namespace fm
