// InputEvent: one thing a device (or a script) did, in the form every source delivers it.
#pragma once

#include "base/maths.h"

#include <string>

namespace eng {

/// Pointer ids: the mouse is -1, touches are their finger number from 0.
inline constexpr int kMousePointer = -1;

struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerMove,
        PointerUp,  // position in pixels, origin bottom-left
        PadAdded,
        PadRemoved,  // name set for PadAdded
        PadButtonDown,
        PadButtonUp,
        PadAxisMoved,  // value in [-1, 1] (triggers [0, 1])
        Wheel,         // value in notches, positive away from the user; position of the mouse
    };
    Type type = Type::KeyDown;
    int code = 0;    // Key, PadButton or PadAxis, by type
    int device = 0;  // pointer id or gamepad id
    Vec2 position{0, 0};
    float value = 0;
    std::string name;
};

}  // namespace eng
