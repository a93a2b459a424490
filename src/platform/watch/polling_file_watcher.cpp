// The watcher for systems without change notifications: a scan of modification times.
#include "platform/watch/change_debouncer.h"
#include "platform/watch/file_watcher.h"

#include <map>

namespace fm::platform {

namespace fs = std::filesystem;

namespace {

// Remembers each file's modification time and notes a file that is new or whose time differs,
// whether later or earlier. A deleted file is not reported and its entry stays, so the file counts
// as changed if it returns with another time.
class PollingFileWatcher final : public FileWatcher {
public:
    explicit PollingFileWatcher(const WatchConfig& config)
        : folders_(config.folders), scanEvery_(config.scanEvery), debouncer_(config.quiet) {
        // Fills `times_` without reporting, so files present at the start are not taken for
        // changes.
        scan(Clock::now(), false);
    }

    void poll(Clock::time_point now, std::vector<fs::path>& changed) override {
        // Scans are spaced out, but the debouncer is asked at each poll: with the defaults, a
        // change found at 250 ms is released from 400 ms on, before the next scan at 500.
        if (now >= nextScan_) scan(now, true);
        debouncer_.takeSettled(now, changed);
    }

private:
    void scan(Clock::time_point now, bool report) {
        nextScan_ = now + scanEvery_;
        for (const fs::path& folder : folders_) {
            // Files come and go while an editor saves: the error_code forms never throw.
            std::error_code ec;
            fs::recursive_directory_iterator it(folder, ec), end;
            for (; !ec && it != end; it.increment(ec)) {
                std::error_code fileEc;
                if (!it->is_regular_file(fileEc)) continue;
                fs::file_time_type time = it->last_write_time(fileEc);
                // The file may have vanished since it was listed; its remembered time is left as
                // it was.
                if (fileEc) continue;
                auto [seen, added] = times_.try_emplace(it->path(), time);
                if (!added && seen->second == time) continue;
                seen->second = time;
                if (report) debouncer_.note(it->path(), now);
            }
        }
    }

    std::vector<fs::path> folders_;
    Clock::duration scanEvery_;
    Clock::time_point nextScan_{};
    std::map<fs::path, fs::file_time_type> times_;
    ChangeDebouncer debouncer_;
};

}  // namespace

std::unique_ptr<FileWatcher> openPollingFileWatcher(const WatchConfig& config) {
    return std::make_unique<PollingFileWatcher>(config);
}

}  // namespace fm::platform
