// Timed and counted events: availability rules, triggering, counting, countdown, saving.
#include "base/log.h"
#include "economy/SimpleEventRules.h"
#include "economy_world.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using EVENT_TYPE = SimpleEvent::EVENT_TYPE;
using platform::LocalTime;
using platform::makeLocalTime;
using namespace std::chrono_literals;

// The result of makeLocalTime is dereferenced unchecked, so the arguments must form a real date
// and time.
LocalTime at(int y, int mo, int d, int h, int mi = 0, int s = 0) {
    return *makeLocalTime(y, mo, d, h, mi, s);
}

// Fields not set here keep their defaults. The event therefore starts unavailable and switched on,
// with a delay that the time tests below take to be one hour.
SimpleEvent eventOf(EVENT_TYPE type, LocalTime last) {
    SimpleEvent e;
    e.name = "e";
    e.type = type;
    e.lastOccurenceTime = last;
    return e;
}

// A difference in either direction counts. 23 December is day 357 in both 2025 and 2026, so a
// whole year between them reads as the same day, while day 365 against day 1, or 357 against 356,
// reads as another day.
TEST(EventRules, OnceADayComparesOnlyTheDayOfTheYear) {
    struct Row {
        LocalTime last, now;
        bool available;
    };
    const Row rows[] = {
        {at(2026, 12, 23, 10), at(2026, 12, 23, 23, 59, 59), false},
        {at(2026, 12, 23, 10), at(2026, 12, 24, 0, 0, 0), true},  // just past midnight
        {at(2026, 12, 31, 22), at(2027, 1, 1, 1), true},          // across the new year
        {at(2025, 12, 23, 10), at(2026, 12, 23, 11), false},      // same day a year later
        {at(2026, 12, 23, 10), at(2026, 12, 22, 10), true},       // clock set back a day
    };
    for (const Row& r : rows) {
        // The event is built anew for each row because a positive answer is stored in it and would
        // carry over to the next row.
        SimpleEvent e = eventOf(EVENT_TYPE::ONCE_A_DAY, r.last);
        EXPECT_EQ(SimpleEventRules::CheckIfAvailable(e, r.now), r.available)
            << platform::formatLocalTime(r.last) << " -> " << platform::formatLocalTime(r.now);
    }
}

// The comparison is strict: from 10:00 to 11:00:00.000 is exactly 60 minutes and not enough, and
// one millisecond more is. A clock set back to 09:00 gives a negative span, which is below the
// delay.
TEST(EventRules, ATimeEventNeedsMoreThanItsDelay) {
    struct Row {
        LocalTime now;
        bool available;
    };
    const LocalTime trigger = at(2026, 12, 23, 10);
    const Row rows[] = {
        {at(2026, 12, 23, 10, 30), false},
        {at(2026, 12, 23, 11, 0, 0), false},  // exactly the delay
        {at(2026, 12, 23, 11, 0, 0) + 1ms, true},
        {at(2026, 12, 23, 11, 0, 1), true},
        {at(2026, 12, 23, 9), false},  // clock set back
    };
    for (const Row& r : rows) {
        SimpleEvent e = eventOf(EVENT_TYPE::TIME_EVENT, trigger);
        EXPECT_EQ(SimpleEventRules::CheckIfAvailable(e, r.now), r.available)
            << platform::formatLocalTime(r.now);
    }
}

TEST(EventRules, AvailabilityLatchesAndASwitchedOffEventIsNeverAvailable) {
    SimpleEvent e = eventOf(EVENT_TYPE::TIME_EVENT, at(2026, 12, 23, 10));
    EXPECT_TRUE(SimpleEventRules::CheckIfAvailable(e, at(2026, 12, 23, 12)));
    // No time has passed since the last occurrence here, so the yes can only come from the flag
    // stored by the check before it.
    EXPECT_TRUE(SimpleEventRules::CheckIfAvailable(e, at(2026, 12, 23, 10)));  // still set
    // Switching the event off outweighs the stored flag, even at an hour when the delay is over.
    e.isActivated = false;
    EXPECT_FALSE(SimpleEventRules::CheckIfAvailable(e, at(2026, 12, 23, 12)));
}

// The daily countdown runs to 23:59:59 and works in whole seconds: at 10:00:00.5 it still gives
// 13:59:59. The timed one keeps the fraction, as 11:00:00 less 10:30:00.5 is 29:59.5. An event
// that is available, or that waits for a count, has no time left to report.
TEST(EventRules, TimeLeftBeforeAvailable) {
    struct Row {
        EVENT_TYPE type;
        LocalTime now;
        platform::Ticks left;
    };
    const LocalTime trigger = at(2026, 12, 23, 10);
    const Row rows[] = {
        {EVENT_TYPE::ONCE_A_DAY, at(2026, 12, 23, 23), 59min + 59s},
        {EVENT_TYPE::ONCE_A_DAY, at(2026, 12, 23, 10) + 500ms, 13h + 59min + 59s},
        {EVENT_TYPE::TIME_EVENT, at(2026, 12, 23, 10, 30) + 500ms, 29min + 59s + 500ms},
        {EVENT_TYPE::TIME_EVENT, at(2026, 12, 23, 12), 0s},  // available
        {EVENT_TYPE::OCCURENCE_EVENT, at(2026, 12, 23, 12), 0s},
    };
    for (const Row& r : rows) {
        SimpleEvent e = eventOf(r.type, trigger);
        EXPECT_EQ(SimpleEventRules::timeBeforeAvailable(e, r.now), r.left)
            << platform::formatLocalTime(r.now);
    }
}

// Days and the fraction appear only when they are not zero, so 26 hours become "1.02" and a whole
// second has no decimals. One tick is the seventh decimal place, 100 nanoseconds. A negative span
// gets a single sign in front of the whole text.
TEST(EventRules, SpansReadAsDaysHoursMinutesSecondsAndSevenDigitFractions) {
    struct Row {
        platform::Ticks span;
        const char* text;
    };
    const Row rows[] = {
        {0s, "00:00:00"},
        {59min + 59s, "00:59:59"},
        {29min + 59s + 500ms, "00:29:59.5000000"},
        {platform::Ticks{1}, "00:00:00.0000001"},
        {26h + 3min + 4s, "1.02:03:04"},
        {-(1s + 250ms), "-00:00:01.2500000"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SimpleEventRules::formatSpan(r.span), r.text);
}

// The catalogue shared by the tests below. Only "Gift" can be triggered right after loading:
// "Daily", "Timed" and "Counted" do not start available, and "Off" is told to start available but
// is switched off.
const std::string kEvents = R"({"QuestAndEventsManager": {"m_events": [
    {"name": "Daily", "type": "ONCE_A_DAY"},
    {"name": "Timed", "type": "TIME_EVENT", "delayMinute": 60},
    {"name": "Counted", "type": "OCCURENCE_EVENT", "delayOccurences": 3},
    {"name": "Off", "type": "TIME_EVENT", "isActivated": false, "_startAvailable": true},
    {"name": "Gift", "type": "ONCE_A_DAY", "_startAvailable": true}
]}})";

// A new event takes the load time, 10:00:00, as its last occurrence. That is why "Daily" is not
// available yet: its day of the year is still today's.
TEST(Events, AFreshEventStartsAsToldAndIsSavedAtOnce) {
    EconomyWorld ew;
    ew.load(kEvents);
    auto& ev = ew.events();
    EXPECT_TRUE(ev.isEventAvailable("Gift"));
    EXPECT_FALSE(ev.isEventAvailable("Daily"));
    EXPECT_EQ(
        ew.saved("eventWithIdGift"),
        R"({"lastOccurenceTime":"2026-12-23T10:00:00","isAvailable":true,"currentOccurences":0})");
    // An event that does not start available gets its record at load as well.
    EXPECT_NE(ew.saved("eventWithIdDaily"), "");
}

TEST(Events, TriggeringSpendsReportsTellsAndSaves) {
    EconomyWorld ew;
    ew.load(kEvents);
    auto& ev = ew.events();
    std::vector<std::string> told;
    // Added under the event's name, after loading, so the list holds just what the trigger sends.
    ev.addObserver(&ew.labelObserver("Gift", told), "Gift");
    // The clock now reads 12:00:00.250; the record below keeps 12:00:00.
    ew.cw.clock->advance(2h + 250ms);
    ev.TriggerEvent("Gift");
    EXPECT_FALSE(ev.isEventAvailable("Gift"));
    EXPECT_EQ(told, std::vector<std::string>{"Gift"});
    EXPECT_EQ(ew.analytics->events, std::vector<std::string>{"Trigger event:Gift"});
    EXPECT_EQ(
        ew.saved("eventWithIdGift"),  // the fraction of a second is dropped
        R"({"lastOccurenceTime":"2026-12-23T12:00:00","isAvailable":false,"currentOccurences":0})");
}

// The three refusals differ: "Daily" is not due, "Off" is switched off and "Nope" is not in the
// catalogue. None of them may reach the analytics, and an unknown name is answered with a logged
// message and a harmless value such as 0 ticks.
TEST(Events, UnavailableSwitchedOffAndUnknownEventsCannotBeTriggered) {
    EconomyWorld ew;
    ew.load(kEvents);
    auto& ev = ew.events();
    eng::log::Capture logs;
    for (const char* name : {"Daily", "Off", "Nope"})
        ev.TriggerEvent(name);
    EXPECT_TRUE(logs.contains("Trying to trigger event Daily that is not available"));
    EXPECT_TRUE(logs.contains("Trying to trigger event Off that is not available"));
    EXPECT_TRUE(logs.contains("Event with name 'Nope' not found."));
    EXPECT_TRUE(ew.analytics->events.empty());
    EXPECT_FALSE(ev.isEventAvailable("Off"));
    EXPECT_EQ(ev.GetTimeBeforeAvailable("Nope"), platform::Ticks{0});
    EXPECT_TRUE(logs.contains("Asking for interval of unknown event 'Nope', 0 will be returned"));
}

TEST(Events, CountingMakesAnEventAvailableOnTheLastCountAndTellsOnce) {
    EconomyWorld ew;
    ew.load(kEvents);
    auto& ev = ew.events();
    std::vector<std::string> told;
    ev.addObserver(&ew.labelObserver("Counted", told), "Counted");
    ev.IncrementEventOccurence("Counted");
    ev.IncrementEventOccurence("Counted");
    // Two of the three counts are in, so one is left. The next one makes the event available and
    // puts its counter back to 0.
    EXPECT_EQ(ev.GetOccurencesBeforeAvailable("Counted"), 1);
    EXPECT_FALSE(ev.isEventAvailable("Counted"));
    ev.IncrementEventOccurence("Counted");
    EXPECT_TRUE(ev.isEventAvailable("Counted"));
    EXPECT_EQ(ev.getEvent("Counted")->currentOccurences, 0);
    EXPECT_EQ(told, std::vector<std::string>{"Counted"});

    ev.IncrementEventOccurence("Counted");  // already available: nothing changes
    EXPECT_EQ(ev.getEvent("Counted")->currentOccurences, 0);
    EXPECT_EQ(told.size(), 1u);
    // The answer is 0 because the event is available. The counter alone, 0 of 3, would give 3.
    EXPECT_EQ(ev.GetOccurencesBeforeAvailable("Counted"), 0);

    ev.IncrementEventOccurence("Off", 100);  // switched off: not counted
    EXPECT_EQ(ev.getEvent("Off")->currentOccurences, 0);
    // "Timed" sets no delayOccurences of its own, so 60 counts have to reach the default.
    ev.IncrementEventOccurence("Timed", 60);  // any type becomes available by counting
    EXPECT_TRUE(ev.isEventAvailable("Timed"));
}

/// Runs one frame of `seconds` of game time, the wall clock moving along when `clockToo`.
void play(EconomyWorld& ew, float seconds, bool clockToo = true) {
    // The clock moves before the frame runs, so a countdown that ends in this frame already sees
    // the later time when it checks whether the event is due. Passing false holds the clock still
    // and lets game time run ahead.
    if (clockToo)
        ew.cw.clock->advance(
            std::chrono::duration_cast<platform::Ticks>(std::chrono::duration<float>(seconds)));
    ew.cw.tw.step(1, seconds);
}

// Each row stops half a second before the end and then half a second after it. "Gift" triggered at
// 23:59:00 is checked at 23:59:59.5 and at 00:00:00.5. "Timed" is triggered 61 minutes after
// loading, as its 60-minute delay must first be exceeded for the trigger to be accepted.
TEST(Events, TheCountdownMakesATriggeredEventAvailableInARunningGame) {
    struct Row {
        const char* name;
        platform::Ticks triggerAfter;  // from 10:00
        int secondsToWait;             // from the trigger
    };
    // The daily countdown ends at the next midnight, even from the last second of a day.
    const Row rows[] = {
        {"Gift", 13h + 59min, 60}, {"Gift", 13h + 59min + 59s, 1}, {"Timed", 61min, 3600}};
    for (const Row& r : rows) {
        EconomyWorld ew;
        ew.load(kEvents);
        auto& ev = ew.events();
        ew.cw.clock->advance(r.triggerAfter);
        ev.TriggerEvent(r.name);
        // The observer joins after the trigger, so the single notice counted below is the
        // countdown's.
        std::vector<std::string> told;
        ev.addObserver(&ew.labelObserver("x", told), r.name);
        play(ew, static_cast<float>(r.secondsToWait) - 0.5f);
        // Reading the stored flag shows that the running countdown set it, not a check made on
        // being asked.
        EXPECT_FALSE(ev.getEvent(r.name)->isAvailable) << r.name << " " << r.secondsToWait;
        play(ew, 1.0f);
        EXPECT_TRUE(ev.getEvent(r.name)->isAvailable) << r.name << " " << r.secondsToWait;
        EXPECT_EQ(told.size(), 1u) << r.name << " " << r.secondsToWait;
    }
}

// The end of the countdown is only a moment to look at the clock. "Gift" is triggered at 23:59:59;
// after 1.5 game seconds the clock still shows that time, so the event must stay unavailable and
// nobody may be told.
TEST(Events, TheCountdownsEndMakesAvailableOnlyAnEventThatIsDueAndWaitsOnOtherwise) {
    struct Row {
        const char* name;
        platform::Ticks triggerAfter;
        float countdown;  // game seconds the countdown runs, the wall clock standing still
        float untilDue;   // game and wall seconds after which the event is due
    };
    const Row rows[] = {{"Gift", 13h + 59min + 59s, 1.5f, 1.0f},
                        {"Timed", 61min, 3600.5f, 3600.0f}};
    for (const Row& r : rows) {
        EconomyWorld ew;
        ew.load(kEvents);
        auto& ev = ew.events();
        ew.cw.clock->advance(r.triggerAfter);
        ev.TriggerEvent(r.name);
        std::vector<std::string> told;
        ev.addObserver(&ew.labelObserver("x", told), r.name);
        play(ew, r.countdown, false);  // the game ran ahead of the wall clock
        EXPECT_FALSE(ev.getEvent(r.name)->isAvailable) << r.name;
        EXPECT_TRUE(told.empty()) << r.name;
        play(ew, r.untilDue);
        // The frame before brings the clock just to the due time: 00:00:00 for "Gift", and
        // 12:01:00 for "Timed", which is exactly its delay and not yet more. This extra second
        // passes the limit and gives the waiting countdown another chance to look.
        play(ew, 1.0f);
        EXPECT_TRUE(ev.getEvent(r.name)->isAvailable) << r.name;
        EXPECT_EQ(told.size(), 1u) << r.name;
    }
}

// Two worlds use one store in turn, the first destroyed before the second is built, as when a game
// is closed and opened again.
TEST(Events, ReloadedEventsKeepTheirStateAndThoseThatFellDueMeanwhileAreAvailable) {
    struct Row {
        const char* name;
        platform::Ticks closedFor;
        bool available;
    };
    const Row rows[] = {
        {"Gift", 12h, false},      // triggered at 10:00, back at 22:00 the same day
        {"Gift", 14h + 1s, true},  // back after midnight
        {"Timed", 59min, false},   // triggered at 11:01, back before the delay is over
        {"Timed", 1h + 1s, true},  // fell due while the game was closed
        {"Counted", 100h, false},  // counted events do not fall due with time
    };
    for (const Row& r : rows) {
        auto store = std::make_shared<platform::MemoryPrefs>();
        platform::LocalTime closedAt;
        {
            EconomyWorld first(store);
            first.load(kEvents);
            auto& ev = first.events();
            // "Timed" needs more than its 60 minutes before the trigger below can succeed, hence
            // 11:01.
            if (std::string(r.name) == "Timed") first.cw.clock->advance(61min);
            // With 2 of 3 counts the trigger below is refused, so the saved count stays at 2 and
            // one is still left after the restart, however long the game was closed.
            if (std::string(r.name) == "Counted") ev.IncrementEventOccurence("Counted", 2);
            ev.TriggerEvent(r.name);
            closedAt = first.cw.clock->now();
        }
        EconomyWorld next(store);
        // The clock must be set before load, because events that fell due are found while the
        // managers start. "Timed" comes back at 12:00:00 or 12:01:01, on either side of 12:01:00.
        next.cw.clock->set(closedAt + r.closedFor);
        next.load(kEvents);
        EXPECT_EQ(next.events().getEvent(r.name)->isAvailable, r.available) << r.name;
        if (std::string(r.name) == "Counted") {
            EXPECT_EQ(next.events().GetOccurencesBeforeAvailable("Counted"), 1);
        }
    }
}

// The reset works on the events in memory. "Gift" takes its starting availability again, while the
// stored record still describes the trigger before it.
TEST(Events, ResetStartsEveryEventAfreshWithoutSaving) {
    EconomyWorld ew;
    ew.load(kEvents);
    auto& ev = ew.events();
    ev.TriggerEvent("Gift");
    const std::string before = ew.saved("eventWithIdGift");
    ev.ResetAll();
    EXPECT_TRUE(ev.isEventAvailable("Gift"));
    EXPECT_EQ(ew.saved("eventWithIdGift"), before);
}

}  // namespace
}  // namespace fm::test
