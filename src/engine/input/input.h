// Input: keys, pointers, gamepads and named buttons/axes as the game reads them each frame.
#pragma once

#include "engine/input/input_event.h"
#include "engine/input/input_map.h"
#include "engine/input/key_bindings.h"
#include "engine/input/keys.h"
#include "engine/scene/subsystem.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Input;

/// Something that produces events once per frame, just before Input applies them (scripts).
class InputSource {
public:
    virtual ~InputSource() = default;
    /// `frame` counts from 1; `time` is unscaled seconds since the run began.
    virtual void poll(Input& input, std::int64_t frame, double time) = 0;
};

/// A mouse or a touch, as seen this frame.
struct Pointer {
    int id = kMousePointer;
    Vec2 position{0, 0};  // pixels, origin bottom-left
    Vec2 delta{0, 0};     // moved this frame
    bool pressed = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

/// Events queued by device backends and sources are applied at the start of each frame (the
/// input phase), so "down this frame" is true for exactly one frame. Escape is the back key.
class Input final : public Subsystem {
public:
    explicit Input(InputMap map = {}) : map_(std::move(map)) {}

    /// Queues an event for the next input phase (device backends, tests).
    void queue(InputEvent event) { pending_.push_back(std::move(event)); }
    void addSource(InputSource* source) { sources_.push_back(source); }
    /// Adds a source that Input keeps alive.
    void addSource(std::unique_ptr<InputSource> source) {
        sources_.push_back(source.get());
        owned_.push_back(std::move(source));
    }
    void removeSource(InputSource* source);
    void pollInput() override;

    bool keyDown(Key key) const { return test(keysDown_, key); }
    bool key(Key key) const { return test(keysHeld_, key); }
    bool keyUp(Key key) const { return test(keysUp_, key); }
    /// The back action (Escape and the pad's B unless the player rebound them).
    bool backDown() const { return actionDown("Back"); }

    /// The player's bindings of the game actions (defaults until the game loads saved ones).
    KeyBindings& bindings() { return bindings_; }
    const KeyBindings& bindings() const { return bindings_; }
    /// An action's key or pad button is held / went down this frame; unknown actions read false.
    bool action(std::string_view name) const;
    bool actionDown(std::string_view name) const;

    /// Named buttons and axes from the input settings; unknown names read as not pressed / 0.
    bool buttonDown(std::string_view name) const;
    bool button(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    float axis(std::string_view name) const;

    /// Names of the connected gamepads, in the order they were connected.
    std::vector<std::string> gamepadNames() const;
    bool padButton(int pad, PadButton b) const;
    float padAxis(int pad, PadAxis a) const;

    const std::vector<Pointer>& pointers() const { return pointers_; }
    const Pointer* pointer(int id) const;
    Vec2 mousePosition() const;
    /// Every event applied in this frame's input phase, in order.
    const std::vector<InputEvent>& events() const { return applied_; }

private:
    struct Pad {
        int id = 0;
        std::string name;
        std::bitset<kPadButtonCount> held, down, up;
        std::array<float, kPadAxisCount> axes{}, previous{};
    };
    static bool test(const std::bitset<kKeyCount>& bits, Key key) {
        int k = int(key);
        return k >= 0 && k < kKeyCount && bits[std::size_t(k)];
    }
    void beginFrame();
    void apply(const InputEvent& e);
    void applyPointer(const InputEvent& e);
    Pad& pad(int id);
    const std::vector<ButtonSource>* buttonSources(std::string_view name) const;
    bool sourceHeld(const ButtonSource& s, bool previous) const;
    bool sourceEdge(const ButtonSource& s, bool down) const;
    float axisValue(const AxisSource& s) const;

    InputMap map_;
    KeyBindings bindings_ = KeyBindings::defaults();
    std::vector<InputSource*> sources_;
    std::vector<std::unique_ptr<InputSource>> owned_;
    std::vector<InputEvent> pending_, applied_;
    std::bitset<kKeyCount> keysHeld_, keysDown_, keysUp_;
    std::vector<Pad> pads_;
    std::vector<Pointer> pointers_;
    mutable std::set<std::string, std::less<>> warnedNames_;
};

}  // namespace eng
