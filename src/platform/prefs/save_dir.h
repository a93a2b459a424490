// Where the saved progress lives: --save-dir, else the user's data folder by the XDG rules.
#pragma once

#include <filesystem>
#include <string>

namespace fm::platform {

/// `override` when not empty; else $XDG_DATA_HOME/fletchmoor; else ~/.local/share/fletchmoor;
/// else ./fletchmoor-save when no home folder is known.
std::filesystem::path resolveSaveDir(const std::string& override);

/// The store file inside a save folder.
std::filesystem::path prefsFile(const std::filesystem::path& saveDir);

}  // namespace fm::platform
