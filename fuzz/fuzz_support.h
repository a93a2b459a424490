// Helpers shared by the fuzz targets: quiet logs and the input bytes as reader text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

/// Turns the console log off (readers log every problem they meet); FM_FUZZ_LOG=1 keeps it.
void quietLogs();

/// The input as the text a reader would get from a file.
inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
