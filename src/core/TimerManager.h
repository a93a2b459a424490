// TimerManager: a stopwatch for scene loading times.
#pragma once

#include "engine/scene/component.h"
#include "platform/clock/local_time.h"

#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class TimerManager : public eng::Component {
public:
    /// The stopwatch's start.
    platform::LocalTime _date{};
    bool _showLog = false;

    void StartTimer();
    platform::Ticks GetElapsedTime();
    /// The seconds component (0-59, not the total), "s ", the milliseconds component, "ms":
    /// 61.5 s reads "1s 500ms".
    std::string GetFormatedElapsedTime();
    static std::string formatElapsed(platform::Ticks span);

    static void describe(eng::TypeInfo<TimerManager>& t);
};

}  // namespace fm
