/*
 * Hands over the current frame's pointer and wheel events one per call, translated into
 * PointerInput, so a caller repeats next() until it returns false; the read position is kept
 * between calls and starts again when the frame count changes.
 */
#include "engine/uikit/input_pointer_source.h"

#include "engine/input/input.h"
#include "engine/scene/time.h"

namespace eng {

bool InputPointerSource::next(PointerInput& out) {
    if (frame_ != Time::frameCount()) {
        frame_ = Time::frameCount();
        index_ = 0;
    }
    const auto& events = input_.events();
    while (index_ < events.size()) {
        // The index moves on before the type is checked, so `continue` in the default case passes
        // over the event instead of looping on it.
        const InputEvent& e = events[index_++];
        PointerInput::Kind kind;
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                kind = PointerInput::Kind::Down;
                break;
            case InputEvent::Type::PointerMove:
                kind = PointerInput::Kind::Move;
                break;
            case InputEvent::Type::PointerUp:
                kind = PointerInput::Kind::Up;
                break;
            case InputEvent::Type::Wheel:
                kind = PointerInput::Kind::Wheel;
                break;
            default:
                continue;
        }
        out = PointerInput{};
        out.kind = kind;
        out.pointerId = e.device;
        out.position = e.position;
        out.touch = e.device >= 0;
        if (kind == PointerInput::Kind::Wheel) out.wheel = Vec2(0, e.value);
        return true;
    }
    return false;
}

}  // namespace eng
