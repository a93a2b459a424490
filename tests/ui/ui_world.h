// UiWorld: a test world with the managers object, the UI kit, the interface types, the input
// map of the game (Escape and the pad's B and Back are the back key) and an 800 x 600 screen.
#pragma once

#include "core/core_world.h"
#include "economy/INotification.h"
#include "engine/input/input.h"
#include "ui/IInputAnswer.h"
#include "ui/IMenuOpenClose.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fm::test {

/// Records every answer it is given.
class RecordingAnswer : public eng::Component, public IInputAnswer {
public:
    std::vector<bool> answers;
    void YesNoAnswer(bool answer) override { answers.push_back(answer); }
    static void describe(eng::TypeInfo<RecordingAnswer>&) {}
};

/// Counts the open and close calls its panel hands on.
class RecordingMenuHook : public eng::Component, public IMenuOpenClose {
public:
    int opened = 0;
    int closed = 0;
    void OpenMenu() override { ++opened; }
    void CloseMenu() override { ++closed; }
    static void describe(eng::TypeInfo<RecordingMenuHook>&) {}
};

/// A toast area that logs "show:<text>" and "close", with the game time of each.
class RecordingArea : public eng::Component, public INotification {
public:
    std::vector<std::string> log;
    std::vector<double> times;
    void DisplayNotification(const std::string& text) override;
    void CloseNotification() override;
    static void describe(eng::TypeInfo<RecordingArea>&) {}
};

class UiWorld {
public:
    explicit UiWorld(const std::function<void(eng::TypeRegistry&)>& extraTypes = {});

    CoreWorld cw;
    eng::Input* input = nullptr;

    eng::World& world() { return cw.world(); }
    /// The managers object plus `objects` (a JSON list body), one frame run.
    void load(const std::string& objects) { cw.loadWithManagers("{}", objects); }
    /// Runs frames of 0.02 s for `seconds`.
    void run(float seconds);
    void step(int frames = 1) { cw.tw.step(frames); }
    eng::GameObject& object(const std::string& path);
    template <class T>
    T& get(const std::string& path) {
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    /// Presses the back key (Escape) for one frame, then lets it go for one frame.
    void pressBack();
    void keyDown(eng::Key key);
    void keyUp(eng::Key key);
};

/// Scene text of a panel component `type` on object `name`, showing the inactive child
/// "Panel" (with a move animator and a text), plus `fields` (JSON members, may be empty).
std::string panelObject(const std::string& name, const std::string& type,
                        const std::string& fields = "");

}  // namespace fm::test
