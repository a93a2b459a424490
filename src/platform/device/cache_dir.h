// The user's cache folder for things the game can always make again (sound clips, sprites).
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

namespace fm::platform {

/// `$XDG_CACHE_HOME/fletchmoor/<kind>`, else `~/.cache/fletchmoor/<kind>`; empty when neither
/// names an absolute folder (nothing is cached then).
std::filesystem::path userCacheDir(std::string_view kind);

/// Writes `head` then `body` to `file` (its folder made when missing), whole or not at all: a
/// temporary file of this process renamed over the final name. False when it could not.
bool writeCacheFile(const std::filesystem::path& file, std::span<const std::byte> head,
                    std::span<const std::byte> body);

}  // namespace fm::platform
