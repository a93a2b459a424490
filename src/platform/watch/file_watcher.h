// FileWatcher: files created, written or moved into watched folders, reported once they settle.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fm::platform {

class FileWatcher {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~FileWatcher() = default;
    /// Never blocks. Appends to `changed` every file changed in the watched folders since the
    /// last report, once nothing has changed for the quiet time, each file once per burst; so
    /// an editor's temporary file, rename and rewrite arrive together, after the last of them.
    virtual void poll(Clock::time_point now, std::vector<std::filesystem::path>& changed) = 0;
};

/// How a watcher waits and looks.
struct WatchConfig {
    std::vector<std::filesystem::path> folders;  // each with its subfolders at the start
    FileWatcher::Clock::duration quiet = std::chrono::milliseconds(150);
    FileWatcher::Clock::duration scanEvery = std::chrono::milliseconds(250);  // polling only
};

/// The system's change notifications where there are some (inotify on Linux), else a watcher
/// that compares modification times. Folders that cannot be watched are named in `problem`
/// and skipped; the result is never null.
std::unique_ptr<FileWatcher> openFileWatcher(const WatchConfig& config, std::string& problem);
/// The modification-time watcher on every system; the first scan is the baseline.
std::unique_ptr<FileWatcher> openPollingFileWatcher(const WatchConfig& config);

}  // namespace fm::platform
