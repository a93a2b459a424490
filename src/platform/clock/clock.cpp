#include "platform/clock/clock.h"

#include <ctime>

namespace fm::platform {

namespace chr = std::chrono;

LocalTime SystemClock::now() const {
    auto sys = chr::system_clock::now();
    std::time_t secs = chr::system_clock::to_time_t(sys);
    std::tm local{};
    localtime_r(&secs, &local);
    // The zone offset of this moment, as the C library knows it (tm_gmtoff is a glibc field).
    auto offset = chr::seconds(local.tm_gmtoff);
    return LocalTime{chr::duration_cast<Ticks>(sys.time_since_epoch()) + offset};
}

}  // namespace fm::platform
