// Clock: the local wall clock, and a hand-set one for tests.
#pragma once

#include "platform/clock/local_time.h"

namespace fm::platform {

class Clock {
public:
    virtual ~Clock() = default;
    /// The current local date and time.
    virtual LocalTime now() const = 0;
};

/// The machine's clock in its local time zone.
class SystemClock final : public Clock {
public:
    LocalTime now() const override;
};

/// Reads whatever it was last set to; tests move it by hand.
class ManualClock final : public Clock {
public:
    explicit ManualClock(LocalTime start = {}) : now_(start) {}
    LocalTime now() const override { return now_; }
    void set(LocalTime t) { now_ = t; }
    void advance(Ticks span) { now_ += span; }

private:
    LocalTime now_;
};

}  // namespace fm::platform
