/*
 * Both answers are fixed when the program is built: the version by the FM_VERSION macro, the
 * platform by the compiler's predefined macros.
 */
#include "platform/device/device.h"

namespace fm::platform {

std::string applicationVersion() {
    return FM_VERSION;
}

PlatformKind platformKind() {
#if defined(__ANDROID__)
    return PlatformKind::Android;
#elif defined(__APPLE__)
    return PlatformKind::OSXPlayer;
#elif defined(_WIN32)
    return PlatformKind::WindowsPlayer;
#else
    return PlatformKind::LinuxPlayer;
#endif
}

}  // namespace fm::platform
