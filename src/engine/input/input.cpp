/*
 * Turns queued device events into per-frame state and answers the game's queries from it.
 * pollInput() clears last frame's edges, lets the sources queue their events, then applies the
 * whole batch in order. Keys and pad buttons keep a held bit beside separate down and up bits, so
 * a tap that starts and ends within one frame still shows both edges although held ends false.
 * Named buttons and axes are looked up in map_ and actions in bindings_, and both are resolved
 * against the same key and pad state at the moment of the query.
 */
#include "engine/input/input.h"

#include "base/log.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Stops the polling only: a source that Input owns stays alive in owned_. Not for use inside a
// source's poll(), because pollInput() is iterating sources_ at that point.
void Input::removeSource(InputSource* source) {
    std::erase(sources_, source);
}

void Input::pollInput() {
    beginFrame();
    // Sources run before the swap, so what they queue is applied this same frame, behind whatever
    // the device backends queued since the last one.
    for (InputSource* s : sources_)
        s->poll(*this, Time::frameCount(), Time::unscaledTime());
    // Swap, so that events queued while applying (none today) wait for the next frame.
    applied_.swap(pending_);
    // After the swap this holds the previous frame's batch. applied_ stays filled until the next
    // call, which is what lets events() be read all frame.
    pending_.clear();
    for (const InputEvent& e : applied_)
        apply(e);
}

// Clears edges and deltas but leaves held state alone, since a key held across frames sends no
// further event that would set it again.
void Input::beginFrame() {
    keysDown_.reset();
    keysUp_.reset();
    for (Pad& p : pads_) {
        p.down.reset();
        p.up.reset();
        // Must be copied before this frame's events arrive: sourceEdge() compares the two arrays
        // to find an axis crossing its threshold.
        p.previous = p.axes;
    }
    // A released touch survives until the next frame begins, so releasedThisFrame can be seen
    // once. The mouse is kept even when not pressed, so its position remains known between clicks.
    std::erase_if(pointers_, [](const Pointer& p) { return p.id != kMousePointer && !p.pressed; });
    for (Pointer& p : pointers_) {
        p.delta = {0, 0};
        p.pressedThisFrame = p.releasedThisFrame = false;
    }
}

void Input::apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp: {
            // The code indexes the bitsets directly, so one outside the range is dropped here.
            if (e.code < 0 || e.code >= kKeyCount) return;
            auto k = std::size_t(e.code);
            bool down = e.type == T::KeyDown;
            if (down && !keysHeld_[k]) keysDown_[k] = true;  // key repeats are not new presses
            if (!down && keysHeld_[k]) keysUp_[k] = true;
            keysHeld_[k] = down;
            return;
        }
        case T::PointerDown:
        case T::PointerMove:
        case T::PointerUp:
            applyPointer(e);
            return;
        case T::PadAdded:
            // pad() adds the entry if needed; a pad already known from an earlier control event
            // just receives its name.
            pad(e.device).name = e.name.empty() ? "Gamepad" : e.name;
            return;
        case T::PadRemoved:
            // The held bits go with the pad, so buttons held at that moment read as not held
            // afterwards and give no up edge.
            std::erase_if(pads_, [&](const Pad& p) { return p.id == e.device; });
            return;
        case T::PadButtonDown:
        case T::PadButtonUp: {
            if (e.code < 0 || e.code >= kPadButtonCount) return;
            Pad& p = pad(e.device);
            auto b = std::size_t(e.code);
            bool down = e.type == T::PadButtonDown;
            if (down && !p.held[b]) p.down[b] = true;
            if (!down && p.held[b]) p.up[b] = true;
            p.held[b] = down;
            return;
        }
        case T::PadAxisMoved:
            if (e.code >= 0 && e.code < kPadAxisCount)
                pad(e.device).axes[std::size_t(e.code)] = std::clamp(e.value, -1.f, 1.f);
            return;
        case T::Wheel:
            return;  // read from events() by the UI
    }
}

void Input::applyPointer(const InputEvent& e) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Pointer& p) { return p.id == e.device; });
    if (it == pointers_.end()) {
        // A new pointer starts at the event's own position, so its first delta is 0 and not a jump
        // from the origin.
        pointers_.push_back({e.device, e.position});
        it = pointers_.end() - 1;
    }
    Pointer& p = *it;
    // Added up over the frame's events, and taken before position is overwritten: moves from x 10
    // to 14 and then to 11 leave a delta of 1.
    p.delta += e.position - p.position;
    p.position = e.position;
    if (e.type == InputEvent::Type::PointerDown && !p.pressed)
        p.pressed = p.pressedThisFrame = true;
    if (e.type == InputEvent::Type::PointerUp && p.pressed) {
        p.pressed = false;
        p.releasedThisFrame = true;
    }
}

// Finds the pad or adds it. The reference is good only until pads_ next grows or shrinks, so
// callers use it at once.
Input::Pad& Input::pad(int id) {
    for (Pad& p : pads_)
        if (p.id == id) return p;
    // A control event from a pad we were not told about: it is connected now.
    pads_.push_back({id, "Gamepad"});
    return pads_.back();
}

const Pointer* Input::pointer(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

Vec2 Input::mousePosition() const {
    const Pointer* m = pointer(kMousePointer);
    return m ? m->position : Vec2(0);
}

std::vector<std::string> Input::gamepadNames() const {
    std::vector<std::string> names;
    for (const Pad& p : pads_)
        names.push_back(p.name);
    return names;
}

bool Input::padButton(int id, PadButton b) const {
    for (const Pad& p : pads_)
        if (p.id == id) return p.held[std::size_t(b)];
    return false;
}

float Input::padAxis(int id, PadAxis a) const {
    for (const Pad& p : pads_)
        if (p.id == id) return p.axes[std::size_t(a)];
    return 0;
}

// Warns once per unknown name, as a game may ask every frame. warnedNames_ is shared with axis()
// and is mutable so that const queries can record into it.
const std::vector<ButtonSource>* Input::buttonSources(std::string_view name) const {
    const auto* sources = map_.button(name);
    if (!sources && warnedNames_.find(name) == warnedNames_.end()) {
        warnedNames_.emplace(name);
        log::warn("input: no button named \"{}\" in the input settings; it reads as not pressed",
                  name);
    }
    return sources;
}

bool Input::sourceHeld(const ButtonSource& s, bool previous) const {
    switch (s.kind) {
        case ButtonSource::Kind::Key:
            return previous ? (keysHeld_[std::size_t(s.code)] && !keysDown_[std::size_t(s.code)]) ||
                                  keysUp_[std::size_t(s.code)]
                            : keysHeld_[std::size_t(s.code)];
        case ButtonSource::Kind::PadButton:
            for (const Pad& p : pads_) {
                auto b = std::size_t(s.code);
                bool held = previous ? (p.held[b] && !p.down[b]) || p.up[b] : p.held[b];
                if (held) return true;
            }
            return false;
        case ButtonSource::Kind::PadAxis:
            for (const Pad& p : pads_) {
                float v = (previous ? p.previous : p.axes)[std::size_t(s.code)];
                // The sign of the threshold picks the direction: 0.5 is held at 0.7, while -0.5 is
                // held at -0.7 but not at -0.3.
                if (s.threshold > 0 ? v >= s.threshold : v <= s.threshold) return true;
            }
            return false;
    }
    return false;
}

// Keys and pad buttons answer from their recorded edge bits, so a tap within one frame counts.
// Axes have no such bits and are compared with last frame's values.
bool Input::sourceEdge(const ButtonSource& s, bool down) const {
    if (s.kind == ButtonSource::Kind::Key) return test(down ? keysDown_ : keysUp_, Key(s.code));
    if (s.kind == ButtonSource::Kind::PadButton) {
        for (const Pad& p : pads_)
            if ((down ? p.down : p.up)[std::size_t(s.code)]) return true;
        return false;
    }
    // With a threshold of 0.5, going from 0.3 to 0.6 is a down edge. All pads count together, so a
    // second pad crossing while the first is past the threshold gives none.
    bool before = sourceHeld(s, true), now = sourceHeld(s, false);
    return down ? now && !before : before && !now;
}

bool Input::buttonDown(std::string_view name) const {
    const auto* sources = buttonSources(name);
    if (!sources) return false;
    for (const ButtonSource& s : *sources)
        if (sourceEdge(s, true)) return true;
    return false;
}

bool Input::button(std::string_view name) const {
    const auto* sources = buttonSources(name);
    if (!sources) return false;
    for (const ButtonSource& s : *sources)
        if (sourceHeld(s, false)) return true;
    return false;
}

bool Input::buttonUp(std::string_view name) const {
    const auto* sources = buttonSources(name);
    if (!sources) return false;
    for (const ButtonSource& s : *sources)
        if (sourceEdge(s, false)) return true;
    return false;
}

float Input::axisValue(const AxisSource& s) const {
    switch (s.kind) {
        case AxisSource::Kind::PadAxis: {
            float best = 0;
            for (const Pad& p : pads_) {
                float v = p.axes[std::size_t(s.code)];
                // The pad pushed furthest either way wins; on a tie the earlier one stays.
                if (std::abs(v) > std::abs(best)) best = v;
            }
            if (std::abs(best) < s.deadZone) return 0;
            // Rescale past the dead zone so the axis still reaches 1 at full tilt.
            float sign = best < 0 ? -1.f : 1.f;
            // With a dead zone of 0.15, a reading of 0.575 becomes 0.425 / 0.85 = 0.5, and output
            // rises from 0 at the edge without a jump.
            float v = sign * (std::abs(best) - s.deadZone) / (1 - s.deadZone);
            return s.invert ? -v : v;
        }
        case AxisSource::Kind::PadButtons: {
            float v = 0;
            for (const Pad& p : pads_) {
                if (p.held[std::size_t(s.positive)]) v = 1;
                if (p.held[std::size_t(s.negative)]) v -= 1;
            }
            return std::clamp(v, -1.f, 1.f) * (s.invert ? -1.f : 1.f);
        }
        case AxisSource::Kind::Keys:
            // Both keys held cancel out to 0.
            return (float(keysHeld_[std::size_t(s.positive)]) -
                    float(keysHeld_[std::size_t(s.negative)])) *
                   (s.invert ? -1.f : 1.f);
    }
    return 0;
}

float Input::axis(std::string_view name) const {
    const auto* sources = map_.axis(name);
    if (!sources) {
        if (warnedNames_.find(name) == warnedNames_.end()) {
            warnedNames_.emplace(name);
            log::warn("input: no axis named \"{}\" in the input settings; it reads as 0", name);
        }
        return 0;
    }
    // Sources compete and are not summed: a stick at 0.4 and a key at -1 give -1, so the result
    // stays within one source's range.
    float best = 0;
    for (const AxisSource& s : *sources) {
        float v = axisValue(s);
        if (std::abs(v) > std::abs(best)) best = v;
    }
    return best;
}

// Actions come from the player's bindings, not from map_, and an unknown one reads false without a
// warning. The pad button counts on any connected pad.
bool Input::action(std::string_view name) const {
    const ActionBinding* b = bindings_.find(name);
    if (!b) return false;
    if (key(b->key)) return true;
    for (const Pad& p : pads_)
        if (p.held[std::size_t(b->pad)]) return true;
    return false;
}

bool Input::actionDown(std::string_view name) const {
    const ActionBinding* b = bindings_.find(name);
    if (!b) return false;
    if (keyDown(b->key)) return true;
    for (const Pad& p : pads_)
        if (p.down[std::size_t(b->pad)]) return true;
    return false;
}

}  // namespace eng
