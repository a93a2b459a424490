// InputPointerSource: reads this frame's pointer events from the engine's Input.
#pragma once

#include "engine/uikit/pointer_source.h"

#include <cstddef>
#include <cstdint>

namespace eng {

class Input;

/// Input applies its queued events in its own input phase; the UI system polls after it and
/// this source hands over the pointer events among them, each once.
class InputPointerSource final : public PointerSource {
public:
    explicit InputPointerSource(const Input& input) : input_(input) {}
    bool next(PointerInput& out) override;

private:
    const Input& input_;
    std::int64_t frame_ = -1;
    std::size_t index_ = 0;
};

}  // namespace eng
