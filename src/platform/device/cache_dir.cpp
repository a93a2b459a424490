#include "platform/device/cache_dir.h"

#include <cstdlib>

namespace fm::platform {

namespace fs = std::filesystem;

namespace {
fs::path absoluteOrEmpty(const char* value) {
    if (!value || !*value) return {};
    fs::path p(value);
    return p.is_absolute() ? p : fs::path();
}
}  // namespace

fs::path userCacheDir(std::string_view kind) {
    // XDG: a relative XDG_CACHE_HOME is invalid and must be ignored.
    fs::path base = absoluteOrEmpty(std::getenv("XDG_CACHE_HOME"));
    if (base.empty()) {
        fs::path home = absoluteOrEmpty(std::getenv("HOME"));
        if (home.empty()) return {};
        base = home / ".cache";
    }
    return base / "fletchmoor" / kind;
}

}  // namespace fm::platform
