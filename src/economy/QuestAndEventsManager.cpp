/*
 * Runs the timed and counted events: it finds an event by name, lets SimpleEventRules decide with
 * the current clock time, then notifies observers and saves the record. A triggered time-based
 * event also gets a countdown sequence, kept in countdowns_ under the event's name, which
 * announces the event once it falls due. Availability is a latch that merely asking can set, so
 * even the query methods may change an event in memory.
 */
#include "economy/QuestAndEventsManager.h"

#include "base/log.h"
#include "core/Analytics.h"
#include "core/CoreServices.h"
#include "core/GameManager.h"
#include "core/SaverManager.h"
#include "economy/EconomyRefs.h"
#include "economy/SimpleEventRules.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "platform/clock/clock.h"

namespace fm {

using EVENT_TYPE = SimpleEvent::EVENT_TYPE;

platform::LocalTime QuestAndEventsManager::now() {
    return CoreServices::of(world()).clock().now();
}

void QuestAndEventsManager::warn(const std::string& text) {
    if (GameManager* gm = gameManagerOf(world())) gm->LogWarn(gameObject().name(), text);
}

void QuestAndEventsManager::log(const std::string& caller, const std::string& text) {
    if (GameManager* gm = gameManagerOf(world())) gm->Log(caller, text);
}

void QuestAndEventsManager::start() {
    // With progression saving off, nothing is loaded or initialised and the events keep the values
    // already in m_events.
    if (!saveProgressionOn(world())) return;
    for (SimpleEvent& e : m_events)
        LoadEvent(e);
}

// The first match wins when names repeat. The pointer leads into m_events, so it must not be kept
// across a change to that vector.
SimpleEvent* QuestAndEventsManager::find(const std::string& eventName) {
    for (SimpleEvent& e : m_events)
        if (e.name == eventName) return &e;
    return nullptr;
}

SimpleEvent* QuestAndEventsManager::getEvent(const std::string& eventName) {
    SimpleEvent* e = find(eventName);
    if (!e) warn("Event with name '" + eventName + "' not found.");
    return e;
}

bool QuestAndEventsManager::CheckIfAvailable(SimpleEvent& e) {
    return SimpleEventRules::CheckIfAvailable(e, now());
}

void QuestAndEventsManager::initEvent(SimpleEvent& e) {
    log(e.name, "init event " + e.name);
    SimpleEventRules::initEvent(e, now());
}

bool QuestAndEventsManager::isEventAvailable(const std::string& eventName) {
    SimpleEvent* e = getEvent(eventName);
    return e && CheckIfAvailable(*e);
}

void QuestAndEventsManager::TriggerEvent(const std::string& eventName) {
    SimpleEvent* e = getEvent(eventName);
    if (!e) return;
    // This is also false for an event that is switched off, whatever its latch says.
    if (!CheckIfAvailable(*e)) {
        warn("Trying to trigger event " + e->name + " that is not available");
        return;
    }
    SimpleEventRules::TriggerEvent(*e, now());
    GameManager* gm = gameManagerOf(world());
    if (gm && gm->enableDebugLog) eng::log::info("Event {} has been triggered", e->name);
    Analytics::post(world(), "Trigger event:" + eventName);
    // Counted events have no due time to wait for; IncrementEventOccurence makes them available
    // instead.
    if (e->type != EVENT_TYPE::OCCURENCE_EVENT) {
        // One countdown per event: an older one would make it available too early.
        if (auto it = countdowns_.find(eventName); it != countdowns_.end())
            stopSequence(it->second);
        countdowns_[eventName] = startSequence(nextEventTimer(eventName));
    }
    // The event is already spent when observers run, and whatever they change in its record still
    // reaches the save that follows.
    NotifyObserver(eventName);
    SaveEvent(*e);
}

// The name is taken by value because the sequence outlives the call that started it; a reference
// could dangle after the first wait.
eng::Sequence QuestAndEventsManager::nextEventTimer(std::string eventName) {
    SimpleEvent* e = find(eventName);
    if (!e) co_return;
    // A daily event triggered at 22:00:00 waits 7200 seconds; a timed one with delayMinute 5 waits
    // 300.
    float wait = e->type == EVENT_TYPE::ONCE_A_DAY
                     ? static_cast<float>(SimpleEventRules::secondsUntilMidnight(now()))
                     : static_cast<float>(e->delayMinute) * 60.0f;
    // Game time can run ahead of the clock (or the clock be set back): the event's own rule
    // decides at the end, and the countdown waits on until the event is really due.
    while (true) {
        co_await eng::Wait::seconds(wait);
        // The event is looked up afresh after each wait rather than trusting the old pointer. One
        // that has gone or been switched off ends the countdown without a notification.
        if (!(e = find(eventName)) || !e->isActivated) break;
        if (CheckIfAvailable(*e)) {
            NotifyObserver(eventName);
            log(gameObject().name(),
                "Event " + eventName + " is now available (countdown finished) !");
            break;
        }
        // The timed rule needs strictly more than the delay, so waking at exactly 300 of 300
        // seconds is still too early; secondsUntilDue then returns its minimum of 1 and the loop
        // asks again a second later.
        wait = static_cast<float>(SimpleEventRules::secondsUntilDue(*e, now()));
    }
    // Dropping its own entry means a later trigger finds no finished countdown to stop.
    countdowns_.erase(eventName);
}

void QuestAndEventsManager::IncrementEventOccurence(const std::string& eventName, int number) {
    SimpleEvent* e = getEvent(eventName);
    // Occurrences count only while the event is unavailable. CheckIfAvailable is false for a
    // switched-off event too, hence the separate isActivated test.
    if (!e || CheckIfAvailable(*e) || !e->isActivated) return;
    e->currentOccurences += number;
    if (e->currentOccurences < e->delayOccurences) {
        SaveEvent(*e);
        return;
    }
    // Any surplus is dropped: with a target of 3, a count of 2 plus 5 makes 7, and the next round
    // still starts from 0.
    e->currentOccurences = 0;
    e->isAvailable = true;
    NotifyObserver(eventName);
    SaveEvent(*e);
}

platform::Ticks QuestAndEventsManager::GetTimeBeforeAvailable(const std::string& eventName) {
    SimpleEvent* e = find(eventName);
    if (!e) {
        warn("Asking for interval of unknown event '" + eventName + "', 0 will be returned");
        return platform::Ticks{0};
    }
    return SimpleEventRules::timeBeforeAvailable(*e, now());
}

int QuestAndEventsManager::GetOccurencesBeforeAvailable(const std::string& eventName) {
    SimpleEvent* e = find(eventName);
    if (!e) {
        warn("Asking for occurences before available of unknown event '" + eventName +
             "', 0 will be returned");
        return 0;
    }
    if (CheckIfAvailable(*e)) return 0;
    // With a target of 10 and 4 counted so far, 6 remain.
    return e->delayOccurences - e->currentOccurences;
}

void QuestAndEventsManager::SaveEvent(SimpleEvent& uniqueEvent) {
    if (SaverManager* s = saverOf(world()))
        s->saveStringParameter(uniqueEvent.defaultSerializedId(), uniqueEvent.serializedItem());
}

void QuestAndEventsManager::LoadEvent(SimpleEvent& uniqueEvent) {
    SaverManager* s = saverOf(world());
    // Without a saver the text is empty, which leads to the same fresh start as having nothing
    // saved.
    std::string text = s ? s->getStringParameter(uniqueEvent.defaultSerializedId()) : "";
    // An unreadable record counts as nothing saved, so the event starts afresh.
    if (!text.empty() && uniqueEvent.LoadFromSaved(text)) {
        // An event that fell due while the game was closed is available at once.
        if (!uniqueEvent.isAvailable) CheckIfAvailable(uniqueEvent);
        return;
    }
    initEvent(uniqueEvent);
    SaveEvent(uniqueEvent);
}

// Running countdowns are left alone; each still asks the event's own rule when its wait ends.
void QuestAndEventsManager::ResetAll() {
    for (SimpleEvent& e : m_events)
        initEvent(e);
}

void QuestAndEventsManager::describe(eng::TypeInfo<QuestAndEventsManager>& t) {
    // The cast below selects the overload that takes only a name, since the bare method address
    // would be ambiguous.
    t.base<AbstractObservable>()
        .field("m_events", &QuestAndEventsManager::m_events)
        .method("TriggerEvent", &QuestAndEventsManager::TriggerEvent)
        .method("IncrementEventOccurence",
                static_cast<void (QuestAndEventsManager::*)(const std::string&)>(
                    &QuestAndEventsManager::IncrementEventOccurence))
        .method("ResetAll", &QuestAndEventsManager::ResetAll)
        .priority(-440);
}

}  // namespace fm
