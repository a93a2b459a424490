// MotionWorld: a test world with the managers, physics, the gameplay and the adventure motion
// types, and a counter that scene events can call.
#pragma once

#include "core/core_world.h"
#include "engine/scene/world.h"

#include <string>

namespace fm::test {

/// Counts the scene-event calls it gets.
class EventCounter : public eng::Component {
public:
    int count = 0;
    void Count() { ++count; }
    static void describe(eng::TypeInfo<EventCounter>& t);
};

class MotionWorld {
public:
    MotionWorld();

    CoreWorld cw;
    eng::World& world() { return cw.world(); }

    /// Loads the managers plus `objects` (a JSON list body) and runs one frame.
    void load(const std::string& objects);
    /// Runs `frames` frames of `dt` seconds (one physics step a frame at the default).
    void step(int frames = 1, float dt = 0.02f) { cw.tw.step(frames, dt); }
    /// Runs whole frames of `dt` for about `seconds`.
    void stepSeconds(float seconds, float dt = 0.02f);
    eng::GameObject& object(const std::string& nameOrPath);
    template <class T>
    T& component(const std::string& nameOrPath) {
        T* c = object(nameOrPath).getComponent<T>();
        if (!c) throw std::runtime_error(nameOrPath + " lacks the component asked for");
        return *c;
    }
    /// The "Counter" object's count (see counterObject()).
    int counted();
};

/// Scene text of the object "Counter" carrying an EventCounter.
std::string counterObject();
/// Scene-event text calling Counter's Count().
std::string countEvent();
/// Scene text of a LevelParameters object with this time scale.
std::string levelWithTimeScale(float timeScale);

}  // namespace fm::test
