/*
 * Decides when an event is available, from its record and a time passed in by the caller, so
 * nothing here reads the clock. isAvailable is a latch: CheckIfAvailable sets it once the type's
 * rule is met, and TriggerEvent clears it. timeBeforeAvailable asks CheckIfAvailable first, so
 * even a question about the remaining time can set the latch.
 */
#include "economy/SimpleEventRules.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace fm::SimpleEventRules {

using EVENT_TYPE = SimpleEvent::EVENT_TYPE;
namespace chr = std::chrono;

bool HasOneDayPassed(const SimpleEvent& e, platform::LocalTime now) {
    if (e.type != EVENT_TYPE::ONCE_A_DAY) return false;
    // Calendar days count, not 24 hours: an event triggered at 23:59 is due again at 00:01.
    return platform::fieldsOf(now).dayOfYear != platform::fieldsOf(e.lastOccurenceTime).dayOfYear;
}

bool CheckIfAvailable(SimpleEvent& e, platform::LocalTime now) {
    if (!e.isAvailable) {
        switch (e.type) {
            case EVENT_TYPE::TIME_EVENT:
                // The comparison is strict: with delayMinute 5, exactly five minutes is not yet
                // enough.
                e.isAvailable = now - e.lastOccurenceTime > chr::minutes(e.delayMinute);
                break;
            case EVENT_TYPE::OCCURENCE_EVENT:
                if (e.currentOccurences >= e.delayOccurences) {
                    e.currentOccurences = 0;
                    e.isAvailable = true;
                }
                break;
            case EVENT_TYPE::ONCE_A_DAY:
                e.isAvailable = HasOneDayPassed(e, now);
                break;
        }
    }
    // The latch can be set while the event is switched off; switching it on then makes it
    // available at once.
    return e.isAvailable && e.isActivated;
}

void TriggerEvent(SimpleEvent& e, platform::LocalTime now) {
    if (e.type == EVENT_TYPE::OCCURENCE_EVENT)
        e.currentOccurences = 0;
    else
        e.lastOccurenceTime = now;
    e.isAvailable = false;
}

void initEvent(SimpleEvent& e, platform::LocalTime now) {
    e.lastOccurenceTime = now;
    e.isAvailable = e._startAvailable;
}

void IncrementCounterOccurence(SimpleEvent& e, int number) {
    if (e.isAvailable) return;
    // Surplus is not carried over: a target of 5 with 4 counted plus 3 gives 7, and the counter
    // restarts at 0.
    e.currentOccurences += number;
    if (e.currentOccurences >= e.delayOccurences) {
        e.currentOccurences = 0;
        e.isAvailable = true;
    }
}

int secondsUntilEndOfDay(platform::LocalTime now) {
    platform::LocalFields f = platform::fieldsOf(now);
    // Noon gives 43199, and the last second of the day gives 0.
    return 86399 - (f.hour * 3600 + f.minute * 60 + f.second);
}

int secondsUntilMidnight(platform::LocalTime now) {
    platform::LocalFields f = platform::fieldsOf(now);
    // 23:59:59 gives 1 and 00:00:00 gives 86400. The floor of 1 keeps a caller that waits in a
    // loop from spinning.
    return std::max(1, 86400 - (f.hour * 3600 + f.minute * 60 + f.second));
}

int secondsUntilDue(SimpleEvent& e, platform::LocalTime now) {
    if (e.type == EVENT_TYPE::ONCE_A_DAY) return secondsUntilMidnight(now);
    // Rounding up avoids waking early: 0.2 seconds left becomes 1. The upper bound of 365 days
    // keeps the result within an int.
    const auto left = chr::ceil<chr::seconds>(timeBeforeAvailable(e, now));
    return static_cast<int>(std::clamp<long long>(left.count(), 1, 86400LL * 365));
}

platform::Ticks timeBeforeAvailable(SimpleEvent& e, platform::LocalTime now) {
    if (CheckIfAvailable(e, now)) return platform::Ticks{0};
    switch (e.type) {
        case EVENT_TYPE::ONCE_A_DAY:
            return chr::seconds(secondsUntilEndOfDay(now));
        case EVENT_TYPE::TIME_EVENT:
            // With a delay of 10 minutes and 4 elapsed, 6 minutes are left.
            return chr::minutes(e.delayMinute) - (now - e.lastOccurenceTime);
        case EVENT_TYPE::OCCURENCE_EVENT:
            return platform::Ticks{0};
    }
    return platform::Ticks{0};
}

std::string formatSpan(platform::Ticks span) {
    const bool negative = span < platform::Ticks{0};
    // Magnitudes as unsigned so the most negative span still prints.
    unsigned long long ticks = negative ? 0ULL - static_cast<unsigned long long>(span.count())
                                        : static_cast<unsigned long long>(span.count());
    // Ten million ticks make a second, so the fraction fills exactly seven digits.
    constexpr unsigned long long perSecond = 10'000'000ULL;
    unsigned long long fraction = ticks % perSecond;
    unsigned long long seconds = ticks / perSecond;
    unsigned long long days = seconds / 86400;
    // A span of 90061.5 seconds splits into 1 day and 3661 seconds, and prints as
    // 1.01:01:01.5000000.
    seconds %= 86400;
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%s", negative ? "-" : "");
    if (days > 0) n += std::snprintf(buf + n, sizeof buf - n, "%llu.", days);
    n += std::snprintf(buf + n, sizeof buf - n, "%02llu:%02llu:%02llu", seconds / 3600,
                       seconds / 60 % 60, seconds % 60);
    if (fraction > 0) std::snprintf(buf + n, sizeof buf - n, ".%07llu", fraction);
    return buf;
}

}  // namespace fm::SimpleEventRules
