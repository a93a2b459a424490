// MechanismsWorld: a test world for the levers, traps and triggers: the managers over a store
// the test keeps (so a second world can play a later run of the same installation), physics,
// the null audio device, input from the game's input settings, and a recorder for scene-event
// calls.
#pragma once

#include "core/core_world.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace fm::test {

/// Scene events call `Mark(label)`; each call is logged with the scaled time it came at.
class CallRecorder : public eng::Component {
public:
    struct Call {
        std::string label;
        double time = 0;
    };
    std::vector<Call> calls;
    void Mark(const std::string& label);
    int count(const std::string& label) const;
    static void describe(eng::TypeInfo<CallRecorder>& t);
};

class MechanismsWorld {
public:
    explicit MechanismsWorld(std::shared_ptr<platform::Prefs> store = nullptr);

    std::shared_ptr<platform::Prefs> store;
    CoreWorld cw;
    eng::Input* input = nullptr;

    eng::World& world() { return cw.world(); }
    /// The managers object plus `objects` (a JSON list body); runs one frame.
    void loadWithManagers(const std::string& objects);
    /// `objects` alone, without a registry; runs one frame.
    void loadBare(const std::string& objects);
    void step(int frames = 1) { cw.tw.step(frames); }
    void stepSeconds(float s) { step(static_cast<int>(std::lround(s / 0.02f))); }
    eng::GameObject& object(const std::string& name);
    template <class T>
    T& component(const std::string& name) {
        T* c = object(name).getComponent<T>();
        if (!c) throw std::runtime_error(name + " lacks the component");
        return *c;
    }
    /// The recorder object "Log" that every scene text below places.
    CallRecorder& log() { return component<CallRecorder>("Log"); }
};

/// The recorder object "Log".
std::string logObject();
/// A scene-event list calling Log's Mark(label).
std::string mark(const std::string& label);

void registerMechanismsTestTypes(eng::TypeRegistry& types);

}  // namespace fm::test
