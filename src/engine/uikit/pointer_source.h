// PointerSource: where the event system reads pointer input (mouse, touches, scripted tests).
#pragma once

#include "base/maths.h"
#include "engine/uikit/pointer_events.h"

#include <cstddef>
#include <vector>

namespace eng {

/// One raw pointer change, in window pixels with the origin bottom-left.
struct PointerInput {
    enum class Kind { Down, Up, Move, Wheel };
    Kind kind = Kind::Move;
    /// Mouse buttons share one pointer per button (-1 left, -2 right, -3 middle); each finger
    /// is its own pointer (0, 1, ...).
    int pointerId = -1;
    Vec2 position{0, 0};
    PointerButton button = PointerButton::Left;
    Vec2 wheel{0, 0};
    /// True for touches: a finger has no hover of its own and leaves when it lifts.
    bool touch = false;
};

/// The input backend implements this (or pushes into a QueuedPointerSource).
class PointerSource {
public:
    virtual ~PointerSource() = default;
    /// The next pending input of this frame; false when there is none left.
    virtual bool next(PointerInput& out) = 0;
};

/// A first-in first-out queue; its storage is reused once drained.
class QueuedPointerSource final : public PointerSource {
public:
    void push(const PointerInput& input) { queue_.push_back(input); }
    bool next(PointerInput& out) override {
        if (read_ >= queue_.size()) {
            queue_.clear();
            read_ = 0;
            return false;
        }
        out = queue_[read_++];
        return true;
    }
    std::size_t pending() const { return queue_.size() - read_; }

private:
    std::vector<PointerInput> queue_;
    std::size_t read_ = 0;
};

}  // namespace eng
