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

/// Hands the pages of freed heap blocks back to the system where the C library keeps them:
/// once it has raised its mmap threshold past a large block's size (it does on the first free of
/// such a block), later ones are carved out of its heaps, and a block freed inside a heap keeps
/// its pages resident. For after freeing something large (a sound loop), never per frame.
void returnFreedMemory();

/// Reads the VmRSS and VmHWM lines of a Linux /proc/<pid>/status text; nothing unless both are
/// there as whole numbers of kB.
std::optional<MemoryUse> parseProcStatus(std::string_view status);

}  // namespace fm::platform
