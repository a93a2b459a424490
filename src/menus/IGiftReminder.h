// IGiftReminder: the phone reminder the daily gift schedules for when it is available again.
#pragma once

#include "base/maths.h"
#include "platform/clock/local_time.h"

#include <string>

namespace fm {

/// Implemented by the games-services side (the local notifications); the daily gift finds it
/// in the loaded scenes and skips the reminder, with a log line, when there is none.
class IGiftReminder {
public:
    virtual ~IGiftReminder() = default;
    /// One reminder `delay` from now, replacing any earlier one.
    virtual void SetNotification(const std::string& title, const std::string& message,
                                 platform::Ticks delay, const std::string& smallIcon,
                                 eng::Color color) = 0;
};

}  // namespace fm
