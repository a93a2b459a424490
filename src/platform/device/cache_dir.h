// The user's cache folder for things the game can always make again (sound clips, sprites).
#pragma once

#include <filesystem>
#include <string_view>

namespace fm::platform {

/// `$XDG_CACHE_HOME/fletchmoor/<kind>`, else `~/.cache/fletchmoor/<kind>`; empty when neither
/// names an absolute folder (nothing is cached then).
std::filesystem::path userCacheDir(std::string_view kind);

}  // namespace fm::platform
