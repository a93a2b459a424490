// The availability rules of a timed or counted event, as functions of the event and "now".
#pragma once

#include "core/SimpleEvent.h"
#include "platform/clock/local_time.h"

#include <string>

namespace fm::SimpleEventRules {

/// Updates the availability latch by the event's type and answers available-and-switched-on.
/// TIME_EVENT: more than delayMinute minutes since the last occurrence. ONCE_A_DAY: another
/// day of the year than the last occurrence's. OCCURENCE_EVENT: the counter reached its
/// target (the counter then restarts at 0).
bool CheckIfAvailable(SimpleEvent& e, platform::LocalTime now);
/// Spends the event: time-based types restart from now, counted ones from 0.
void TriggerEvent(SimpleEvent& e, platform::LocalTime now);
/// A fresh start: counts from now, availability as _startAvailable says; the counter stays.
void initEvent(SimpleEvent& e, platform::LocalTime now);
/// Counts occurrences of an unavailable event; reaching the target makes it available.
void IncrementCounterOccurence(SimpleEvent& e, int number);
/// For ONCE_A_DAY only: the day of the year changed since the last occurrence.
bool HasOneDayPassed(const SimpleEvent& e, platform::LocalTime now);

/// Seconds from `now` to 23:59:59 of the same day (86399 minus the seconds of the day).
int secondsUntilEndOfDay(platform::LocalTime now);
/// Whole seconds from `now` to the next midnight: 1 to 86400, never 0 or less.
int secondsUntilMidnight(platform::LocalTime now);
/// Whole seconds, at least 1, to wait before asking again whether an unavailable time-based
/// event is due: until the next midnight for ONCE_A_DAY, the rest of the delay for TIME_EVENT.
int secondsUntilDue(SimpleEvent& e, platform::LocalTime now);
/// Time left before the event is available (zero when it is, or for counted events). May be
/// fractional for TIME_EVENT, and above the delay when the clock was set back.
platform::Ticks timeBeforeAvailable(SimpleEvent& e, platform::LocalTime now);

/// A span as [-][d.]hh:mm:ss, with .fffffff (seven digits) when it has a fraction of a second.
std::string formatSpan(platform::Ticks span);

}  // namespace fm::SimpleEventRules
