/*
 * Works out where the save folder and its store file lie from the option and the environment. It
 * only builds paths and creates nothing on disk.
 */
#include "platform/prefs/save_dir.h"

#include <cstdlib>

namespace fm::platform {

namespace fs = std::filesystem;

fs::path resolveSaveDir(const std::string& override) {
    if (!override.empty()) return override;
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "fletchmoor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "fletchmoor";
    // Relative, so it depends on the folder the program was started in.
    return fs::path("fletchmoor-save");
}

fs::path prefsFile(const fs::path& saveDir) {
    return saveDir / "prefs.sqlite3";
}

}  // namespace fm::platform
