// FiguresWorld: a test world for the walkers, the model swap and the training components: the
// managers (for the sound switch), physics, animation, navigation and a headless mixer.
#pragma once

#include "base/assert.h"
#include "core/core_world.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

#include <string>

namespace fm::test {

/// Counts the calls a scene event makes to it.
class CallCounter : public eng::Component {
public:
    int calls = 0;
    void Call() { ++calls; }
    static void describe(eng::TypeInfo<CallCounter>& t) { t.method("Call", &CallCounter::Call); }
};

class FiguresWorld {
public:
    FiguresWorld();

    CoreWorld cw;
    eng::World& world() { return cw.world(); }
    /// Loads the managers, then `objects` (a JSON list body) as a level scene; one frame each.
    void load(const std::string& objects);
    void step(int frames = 1) { cw.tw.step(frames); }
    void stepSeconds(float s);
    eng::GameObject& find(const std::string& nameOrPath);
    template <class T>
    T& get(const std::string& nameOrPath) {
        T* c = find(nameOrPath).getComponent<T>();
        FM_ASSERT(c != nullptr, "the test object lacks the component it asks for");
        return *c;
    }
};

/// A 20 m square NavWalkable floor at y = 0, centred on the origin.
std::string floorObject();

}  // namespace fm::test
