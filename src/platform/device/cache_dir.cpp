/*
 * Finds the per-user cache folder from the environment and writes files into it so that a reader
 * meets either the old content or the complete new one.
 */
#include "platform/device/cache_dir.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fm::platform {

namespace fs = std::filesystem;

namespace {
fs::path absoluteOrEmpty(const char* value) {
    // Unset, empty and relative values all become an empty path, the one case callers test for.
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

bool writeCacheFile(const fs::path& file, std::span<const std::byte> head,
                    std::span<const std::byte> body) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path temp = file;
    // The temporary file sits beside its target, so the rename stays within one file system.
    // Process 4321 writes "a.bin" as "a.bin.tmp4321".
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(head.data()), std::streamsize(head.size()));
        out.write(reinterpret_cast<const char*>(body.data()), std::streamsize(body.size()));
        // A failed open or write leaves the stream in a failed state, so this one test covers the
        // earlier steps too, including a folder that could not be made.
        if (out.flush()) {
            out.close();
            fs::rename(temp, file, ec);
            if (!ec) return true;
        }
    }
    fs::remove(temp, ec);
    return false;
}

}  // namespace fm::platform
