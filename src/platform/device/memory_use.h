// Memory use: how much memory the process holds now and the most it has held.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace fm::platform {

/// Resident set sizes in KiB.
struct MemoryUse {
    std::int64_t currentKiB = 0;
    std::int64_t peakKiB = 0;
};

/// The process's resident memory, or nothing where the system does not tell it.
std::optional<MemoryUse> memoryUse();

/// Reads the VmRSS and VmHWM lines of a Linux /proc/<pid>/status text; nothing unless both are
/// there as whole numbers of kB.
std::optional<MemoryUse> parseProcStatus(std::string_view status);

}  // namespace fm::platform
