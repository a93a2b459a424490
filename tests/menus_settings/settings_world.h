// SettingsWorld: a test world for the settings and HUD widgets: the managers object with the
// economy and audio, the interface and menu types, a Screen (the window) that drives the UI
// size, and a store the test may hand in, so that a second world can play the next run.
#pragma once

#include "core/core_world.h"
#include "engine/render/screen.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace eng {
class AudioSystem;
}

namespace fm::test {

class SettingsWorld {
public:
    explicit SettingsWorld(std::unique_ptr<platform::Prefs> store = nullptr, int width = 800,
                           int height = 600);

    CoreWorld cw;
    eng::Screen* screen = nullptr;
    eng::AudioSystem* audio = nullptr;

    eng::World& world() { return cw.world(); }
    /// The managers object plus `objects` (a JSON list body), one frame run.
    void load(const std::string& objects) { cw.loadWithManagers("{}", objects); }
    /// Runs frames of 0.02 s for `seconds`.
    void run(float seconds);
    eng::GameObject& object(const std::string& path);
    template <class T>
    T& get(const std::string& path) {
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
};

/// Scene text of the scene's two message boxes under a canvas named "Boxes": the yes/no box
/// "Boxes/YesNo" and the OK box "Boxes/Ok", each showing its text on "<box>/Panel".
std::string messageBoxes();

}  // namespace fm::test
