/*
 * Logs the frame's applied events, then the edges of watched buttons and the changes of watched
 * axes. awake() finds Input and sizes lastAxes_ to match axes; update() reads Input's state as the
 * last input phase left it, so it sees the current frame only if it runs after that phase. Without
 * an Input, awake() warns and update() does nothing.
 */
#include "engine/input/input_log.h"

#include "base/log.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace eng {

void InputLog::describe(TypeInfo<InputLog>& t) {
    t.field("buttons", &InputLog::buttons).field("axes", &InputLog::axes);
}

void registerInputTypes(TypeRegistry& types) {
    types.add<InputLog>("InputLog");
}

void InputLog::awake() {
    input_ = world().subsystem<Input>();
    // Starting from 0 keeps an axis at rest silent, while one already deflected is logged on the
    // first update. update() indexes this by position in axes, so axes must not grow after
    // awake().
    lastAxes_.assign(axes.size(), 0.f);
    if (!input_) log::warn("InputLog on {}: this run has no input; nothing will be logged", name());
}

namespace {
const char* eventName(InputEvent::Type t) {
    using T = InputEvent::Type;
    switch (t) {
        case T::KeyDown:
            return "key down";
        case T::KeyUp:
            return "key up";
        case T::PointerDown:
            return "pointer down";
        case T::PointerMove:
            return "pointer move";
        case T::PointerUp:
            return "pointer up";
        case T::PadAdded:
            return "gamepad connected";
        case T::PadRemoved:
            return "gamepad disconnected";
        case T::PadButtonDown:
            return "gamepad button down";
        case T::PadButtonUp:
            return "gamepad button up";
        case T::PadAxisMoved:
            return "gamepad axis";
        case T::Wheel:
            return "wheel";
    }
    return "?";
}
}  // namespace

void InputLog::update() {
    if (!input_) return;
    using T = InputEvent::Type;
    for (const InputEvent& e : input_->events()) {
        if (e.type == T::KeyDown || e.type == T::KeyUp)
            log::info("input: {} {}", eventName(e.type), keyName(Key(e.code)));
        else if (e.type == T::PointerDown || e.type == T::PointerMove || e.type == T::PointerUp)
            log::info("input: {} {} at {},{}", eventName(e.type), e.device, e.position.x,
                      e.position.y);
        else if (e.type == T::PadAdded)
            log::info("input: {} {} \"{}\"", eventName(e.type), e.device, e.name);
        else
            log::info("input: {} pad {} control {} value {}", eventName(e.type), e.device, e.code,
                      e.value);
    }
    // The edges are asked for separately because a tap within one frame sets both.
    for (const std::string& b : buttons) {
        if (input_->buttonDown(b)) log::info("input: button {} down", b);
        if (input_->buttonUp(b)) log::info("input: button {} up", b);
    }
    for (std::size_t i = 0; i < axes.size(); ++i) {
        float v = input_->axis(axes[i]);
        // The comparison is exact, so even the smallest movement of a stick is logged.
        if (v != lastAxes_[i]) log::info("input: axis {} = {}", axes[i], v);
        lastAxes_[i] = v;
    }
}

}  // namespace eng
