// Sequence: a C++20 coroutine that runs a component's multi-frame step list, with waits.
#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace eng {

/// What a suspended sequence is waiting for.
struct SequenceWait {
    enum class Kind : std::uint8_t { Frame, Seconds, FixedStep };
    Kind kind = Kind::Frame;
    float seconds = 0;
};

/// Returned by a member function that uses `co_await Wait::...`; start it with
/// Component::startSequence. It does nothing until started.
class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Kept suspended at the end so the scheduler sees done() and frees the frame itself.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine frame to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

/// Identifies a started sequence; 0 is "none".
struct SequenceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

namespace Wait {

/// Suspends the sequence and records what it waits for.
struct Awaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};

/// Resumes on the first frame at least `s` seconds of scaled time later.
inline Awaiter seconds(float s) {
    return {{SequenceWait::Kind::Seconds, s}};
}
/// Resumes in the next frame's update phase.
inline Awaiter frame() {
    return {{SequenceWait::Kind::Frame, 0}};
}
/// Resumes after the next physics step.
inline Awaiter fixedStep() {
    return {{SequenceWait::Kind::FixedStep, 0}};
}

}  // namespace Wait
}  // namespace eng
