// SimpleEvent: one timed or counted event, with its saved part (the time in one fixed form).
#pragma once

#include "platform/clock/local_time.h"

#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

struct SimpleEvent {
    enum class EVENT_TYPE { TIME_EVENT = 0, OCCURENCE_EVENT = 1, ONCE_A_DAY = 2 };

    /// What is saved of an event, under "eventWithId" + name. The time is written as
    /// "2026-12-23T10:00:00" (local, to the second) whatever the user's region.
    struct SavedSimpleEvent {
        std::string lastOccurenceTime;
        bool isAvailable = false;
        int currentOccurences = 0;

        template <class Self, class V>
        static void members(Self& s, V& v) {
            v("lastOccurenceTime", s.lastOccurenceTime);
            v("isAvailable", s.isAvailable);
            v("currentOccurences", s.currentOccurences);
        }
    };

    /// Unique name, used as its key and observer id.
    std::string name;
    EVENT_TYPE type = EVENT_TYPE::TIME_EVENT;
    bool isActivated = true;
    int delayMinute = 60;
    int delayOccurences = 60;
    platform::LocalTime lastOccurenceTime{};
    bool _startAvailable = false;
    bool isAvailable = false;
    int currentOccurences = 0;
    SavedSimpleEvent savedEvent;

    std::string defaultSerializedId() const { return "eventWithId" + name; }
    std::string serializedItem();
    /// A time text in another form is logged and leaves lastOccurenceTime as it was.
    bool LoadFromSaved(const std::string& serializedItem);

    static void describe(eng::TypeInfo<SimpleEvent>& t);
};

}  // namespace fm
