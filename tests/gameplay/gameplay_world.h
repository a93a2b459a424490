// GameplayWorld: a test world with the managers, physics and the gameplay types, able to load a
// level scene (the managers survive it) and build the pieces the shot tests share.
#pragma once

#include "core/core_world.h"
#include "engine/scene/world.h"

#include <string>

namespace fm {
class BowManager;
class GameInventoryManager;
}  // namespace fm

namespace fm::test {

class GameplayWorld {
public:
    GameplayWorld();

    CoreWorld cw;
    eng::World& world() { return cw.world(); }
    eng::test::TestWorld& tw() { return cw.tw; }

    /// Loads the managers scene; call before changing the inventory for a level.
    void loadManagers();
    /// Loads `objects` (a JSON list body) as a level scene single-mode and runs one frame.
    void loadLevel(const std::string& objects);
    GameInventoryManager& inventory();
    void step(int frames = 1) { cw.tw.step(frames); }
    eng::GameObject* find(const std::string& nameOrPath) { return world().find(nameOrPath); }
    /// Steps until `done` holds, at most `maxFrames`; returns the frames run.
    template <class Pred>
    int stepUntil(Pred done, int maxFrames = 500) {
        int n = 0;
        while (!done() && n < maxFrames) {
            step();
            ++n;
        }
        return n;
    }
};

/// The plain arrow template "TestArrow": box collider, "Sphere" child, mass 0.05, tag "Arrow",
/// impact effect "TestImpact".
void addTestArrow(GameplayWorld& g);
/// Scene text of the player (tagged "Player", with a capsule and the arm bones) and a bow
/// "Bow" under it with `bowFields` added to its BowManager.
std::string playerWithBow(const std::string& bowFields = "");
/// Scene text of a LevelParameters object allowing `maxArrow` arrows.
std::string levelParameters(int maxArrow);

void registerGameplayTestTypes(eng::TypeRegistry& types);

}  // namespace fm::test
