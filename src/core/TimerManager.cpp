/*
 * Measures the time since the last StartTimer call with the clock from the core services. Call
 * StartTimer first, since until then the span is counted from a default-initialised date.
 */
#include "core/TimerManager.h"

#include "core/CoreServices.h"
#include "engine/scene/reflection.h"
#include "platform/clock/clock.h"

namespace fm {

namespace chr = std::chrono;

void TimerManager::StartTimer() {
    _date = CoreServices::of(world()).clock().now();
}

platform::Ticks TimerManager::GetElapsedTime() {
    return CoreServices::of(world()).clock().now() - _date;
}

std::string TimerManager::GetFormatedElapsedTime() {
    return formatElapsed(GetElapsedTime());
}

std::string TimerManager::formatElapsed(platform::Ticks span) {
    // Components of a span keep its sign, as a negative span's parts all read negative.
    auto ms = chr::duration_cast<chr::milliseconds>(span).count();
    // Both parts truncate toward zero: -61500 ms gives -61 % 60 = -1 and -500, read as "-1s
    // -500ms". Milliseconds are not padded, so 1005 ms reads "1s 5ms".
    long long seconds = (ms / 1000) % 60;
    long long millis = ms % 1000;
    return std::to_string(seconds) + "s " + std::to_string(millis) + "ms";
}

void TimerManager::describe(eng::TypeInfo<TimerManager>& t) {
    t.field("_showLog", &TimerManager::_showLog);
}

}  // namespace fm
