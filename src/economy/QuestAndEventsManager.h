// QuestAndEventsManager: the timed and counted events: availability, triggering, occurrence
// counting and the countdown after each trigger.
#pragma once

#include "core/AbstractObservable.h"
#include "core/SimpleEvent.h"
#include "engine/scene/sequence.h"
#include "platform/clock/local_time.h"

#include <map>
#include <string>
#include <vector>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// Observers register under an event's name and hear when it is triggered and when it
/// becomes available by countdown or by counting. Times come from the platform clock.
class QuestAndEventsManager : public AbstractObservable {
public:
    std::vector<SimpleEvent> m_events;

    /// Loads every event; an event with nothing saved starts fresh and is saved at once.
    void start() override;

    /// The event of that name, or nullptr with a warning.
    SimpleEvent* getEvent(const std::string& eventName);
    bool isEventAvailable(const std::string& eventName);
    /// Spends an available event, starts its countdown (time-based types), notifies, saves.
    void TriggerEvent(const std::string& eventName);
    void IncrementEventOccurence(const std::string& eventName) {
        IncrementEventOccurence(eventName, 1);
    }
    void IncrementEventOccurence(const std::string& eventName, int number);
    platform::Ticks GetTimeBeforeAvailable(const std::string& eventName);
    int GetOccurencesBeforeAvailable(const std::string& eventName);

    void SaveEvent(SimpleEvent& uniqueEvent);
    void LoadEvent(SimpleEvent& uniqueEvent);
    /// Every event starts afresh in memory; nothing is saved.
    void ResetAll();

    /// The record operations of one event, with the manager's clock and log.
    bool CheckIfAvailable(SimpleEvent& e);
    void initEvent(SimpleEvent& e);

    /// Waits until the event falls due (the next midnight for a daily event, the delay for a
    /// timed one), then makes it available by its own rule (in memory only) and notifies; an
    /// event not yet due then is waited for again.
    eng::Sequence nextEventTimer(std::string eventName);

    platform::LocalTime now();

    static void describe(eng::TypeInfo<QuestAndEventsManager>& t);

private:
    SimpleEvent* find(const std::string& eventName);
    void warn(const std::string& text);
    void log(const std::string& caller, const std::string& text);
    std::map<std::string, eng::SequenceHandle> countdowns_;
};

}  // namespace fm
