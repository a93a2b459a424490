// Device: what the game may ask of the machine it runs on.
#pragma once

#include <string>

namespace fm::platform {

/// The platforms the game tells apart (ad game ids, store links).
enum class PlatformKind { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer };

inline constexpr const char* kPlatformKindNames[] = {"Android", "IPhonePlayer", "LinuxPlayer",
                                                     "WindowsPlayer", "OSXPlayer"};

/// The application's version string, e.g. "0.1.0".
std::string applicationVersion();
/// The platform this build runs on.
PlatformKind platformKind();

}  // namespace fm::platform
