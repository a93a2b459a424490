/*
 * Runs a repeating sequence that asks QuestAndEventsManager for the time left on eventName and
 * writes it to a text. start registers this component as an observer and then launches the
 * sequence; a notification through UpdateFromChange stops it, and onDisable ends the registration.
 */
#include "menus/ShowEventTimer.h"

#include "economy/EconomyRefs.h"
#include "economy/QuestAndEventsManager.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/text.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace fm {

namespace {
// Two digits at least, with the sign in front of them as a .NET "D2" writes it.
std::string twoDigits(long long v) {
    char buf[32];
    // The sign is written apart from the magnitude so that it does not use up one of the two
    // digits: -3 gives "-03", where a plain %02lld would give "-3".
    std::snprintf(buf, sizeof buf, "%s%02lld", v < 0 ? "-" : "", std::llabs(v));
    return buf;
}
}  // namespace

std::string ShowEventTimer::formatRemaining(platform::Ticks span) {
    using namespace std::chrono;
    // Components truncate toward zero, so each keeps the span's sign.
    const long long hours = duration_cast<std::chrono::hours>(span).count() % 24;
    const long long minutes = duration_cast<std::chrono::minutes>(span).count() % 60;
    const long long secs = duration_cast<std::chrono::seconds>(span).count() % 60;
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(secs);
}

void ShowEventTimer::start() {
    if (auto* events = registryManager<QuestAndEventsManager>(world()))
        events->addObserver(this, eventName);
    countdown_ = startSequence(displayEventTime());
}

void ShowEventTimer::onDisable() {
    if (auto* events = registryManager<QuestAndEventsManager>(world()))
        events->removeObserver(this, eventName);
}

void ShowEventTimer::UpdateFromChange(const std::optional<std::string>&) {
    stopSequence(countdown_);
}

eng::Sequence ShowEventTimer::displayEventTime() {
    // This wait precedes the loop so that the text set in the scene stays up for the first period.
    co_await eng::Wait::seconds(kRefreshPeriod);
    for (;;) {
        // Looked up again on each pass, so a tick without a manager is skipped and the countdown
        // carries on.
        auto* events = registryManager<QuestAndEventsManager>(world());
        if (events)
            if (eng::Text* t = text.get())
                t->setText(formatRemaining(events->GetTimeBeforeAvailable(eventName)));
        co_await eng::Wait::seconds(kRefreshPeriod);
    }
}

void ShowEventTimer::describe(eng::TypeInfo<ShowEventTimer>& t) {
    t.field("text", &ShowEventTimer::text).field("eventName", &ShowEventTimer::eventName);
}

}  // namespace fm
