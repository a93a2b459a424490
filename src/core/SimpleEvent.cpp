/*
 * Converts an event's last occurrence time, availability and counter to record text and back. The
 * time crosses as text, so loading has a second step that can fail separately from reading the
 * record. The type and the delays are described fields that stay out of the record.
 */
#include "core/SimpleEvent.h"

#include "base/log.h"
#include "core/RecordJson.h"
#include "engine/scene/reflection.h"

namespace fm {

std::string SimpleEvent::serializedItem() {
    savedEvent = {platform::formatLocalTime(lastOccurenceTime), isAvailable, currentOccurences};
    return writeRecord(savedEvent);
}

bool SimpleEvent::LoadFromSaved(const std::string& text) {
    SavedSimpleEvent loaded;
    if (!readRecord(text, defaultSerializedId(), loaded)) return false;
    savedEvent = loaded;
    // An unparsable time does not fail the load: the flag and counter below are still taken over
    // and the result is true, while savedEvent keeps the text as it was read.
    if (auto t = platform::parseLocalTime(loaded.lastOccurenceTime))
        lastOccurenceTime = *t;
    else
        eng::log::warn(
            "saved record {}: lastOccurenceTime \"{}\" is not a time like "
            "2026-12-23T10:00:00; the time is left as it was",
            defaultSerializedId(), loaded.lastOccurenceTime);
    isAvailable = loaded.isAvailable;
    currentOccurences = loaded.currentOccurences;
    return true;
}

void SimpleEvent::describe(eng::TypeInfo<SimpleEvent>& t) {
    t.field("name", &SimpleEvent::name)
        .field("type", &SimpleEvent::type, {"TIME_EVENT", "OCCURENCE_EVENT", "ONCE_A_DAY"})
        .field("isActivated", &SimpleEvent::isActivated)
        .field("delayMinute", &SimpleEvent::delayMinute)
        .field("delayOccurences", &SimpleEvent::delayOccurences)
        .field("_startAvailable", &SimpleEvent::_startAvailable)
        .field("isAvailable", &SimpleEvent::isAvailable)
        .field("currentOccurences", &SimpleEvent::currentOccurences);
}

}  // namespace fm
