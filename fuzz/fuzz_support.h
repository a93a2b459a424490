// Helpers shared by the fuzz targets: quiet logs, the input bytes as text or as a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

/// Turns the console log off (readers log every problem they meet); FM_FUZZ_LOG=1 keeps it.
void quietLogs();

/// The input as the text a reader would get from a file.
inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// This process's own temporary folder, made on first use and removed when the process exits.
const std::filesystem::path& tempDir();

/// Writes the bytes to `name` in tempDir() (replacing it) for readers that only read files.
std::filesystem::path writeTempFile(const std::string& name, const std::uint8_t* data,
                                    std::size_t size);

}  // namespace fuzz
