/*
 * Reads the process's resident set from the kernel's status text and can ask glibc to give free
 * heap pages back. memoryUse() loads the whole text and hands it to parseProcStatus(), which picks
 * two lines out by key. A file that cannot be opened and a text that cannot be parsed both end as
 * nullopt.
 */
#include "platform/device/memory_use.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fm::platform {

namespace {
/// The number of kB on the line "<key>:   1234 kB", or -1.
std::int64_t kibOn(std::string_view status, std::string_view key) {
    for (std::size_t at = 0; at < status.size();) {
        std::size_t end = status.find('\n', at);
        if (end == std::string_view::npos) end = status.size();
        std::string_view line = status.substr(at, end - at);
        at = end + 1;
        // The colon must follow the key directly, so a longer key that merely starts with this one
        // does not match. The size test comes first to keep key.size() a valid index.
        if (line.size() <= key.size() || line.substr(0, key.size()) != key ||
            line[key.size()] != ':')
            continue;
        line.remove_prefix(key.size() + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        std::int64_t value = -1;
        // Parsing stops at the first character that is no digit: "1234 kB" leaves " kB" and gives
        // 1234, while "12.5 kB" leaves ".5 kB" and gives -1.
        auto [rest, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
        if (ec != std::errc() || value < 0) return -1;
        return std::string_view(rest, line.data() + line.size() - rest) == " kB" ? value : -1;
    }
    return -1;
}
}  // namespace

std::optional<MemoryUse> parseProcStatus(std::string_view status) {
    const std::int64_t current = kibOn(status, "VmRSS");
    const std::int64_t peak = kibOn(status, "VmHWM");
    if (current < 0 || peak < 0) return std::nullopt;
    return MemoryUse{current, peak};
}

std::optional<MemoryUse> memoryUse() {
    std::ifstream in("/proc/self/status");
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return parseProcStatus(text.str());
}

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace fm::platform
