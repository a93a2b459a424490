// ChestsWorld: a test world for in-level chests: the managers, physics, the session and
// gameplay types, the chest manager and the adventure chest types.
#pragma once

#include "core/core_world.h"
#include "engine/scene/world.h"

#include <stdexcept>
#include <string>

namespace fm::test {

/// Counts the scene-event calls it gets.
class HitCounter : public eng::Component {
public:
    int count = 0;
    void Count() { ++count; }
    static void describe(eng::TypeInfo<HitCounter>& t);
};

class ChestsWorld {
public:
    ChestsWorld();

    CoreWorld cw;
    eng::World& world() { return cw.world(); }

    /// Loads the managers scene, which survives the level.
    void loadManagers() { cw.loadWithManagers(); }
    /// Loads `objects` (a JSON list body) as the level scene "Level_Test"; runs one frame.
    void loadLevel(const std::string& objects);
    void step(int frames = 1) { cw.tw.step(frames); }
    eng::GameObject& object(const std::string& nameOrPath);
    template <class T>
    T& component(const std::string& nameOrPath) {
        T* c = object(nameOrPath).getComponent<T>();
        if (!c) throw std::runtime_error(nameOrPath + " lacks the component asked for");
        return *c;
    }
    /// Sets the player's luck and whether the luck ring (item 201) is equipped.
    void setLuck(float luck, bool ringEquipped);
};

}  // namespace fm::test
