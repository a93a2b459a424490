/*
 * Turns inotify events into settled lists of changed files. Opening makes one non-blocking
 * descriptor and adds a watch for each configured folder and the subfolders found at that time.
 * Each poll drains the queue, maps an event's watch number back to its folder, and notes the
 * joined path in the debouncer, which decides when the burst is handed out.
 */
#include "platform/watch/inotify_file_watcher.h"

#include "platform/watch/change_debouncer.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <map>

namespace fm::platform {

namespace fs = std::filesystem;

namespace {

// A finished write, or a file renamed into place: what editors and tools do when saving.
constexpr std::uint32_t kEvents = IN_CLOSE_WRITE | IN_MOVED_TO;

class InotifyFileWatcher final : public FileWatcher {
public:
    // Takes ownership of `fd`; closing it in the destructor also removes its watches.
    InotifyFileWatcher(int fd, Clock::duration quiet) : fd_(fd), debouncer_(quiet) {}
    ~InotifyFileWatcher() override { close(fd_); }
    InotifyFileWatcher(const InotifyFileWatcher&) = delete;
    InotifyFileWatcher& operator=(const InotifyFileWatcher&) = delete;

    bool watch(const fs::path& folder, std::string& problem) {
        int wd = inotify_add_watch(fd_, folder.c_str(), kEvents);
        if (wd < 0) {
            problem += folder.string() + ": cannot watch: " + std::strerror(errno) + "; ";
            return false;
        }
        // inotify gives the same number for a directory already watched, so overlapping folders
        // share one entry, under the path added last.
        folders_[wd] = folder;
        return true;
    }

    void poll(Clock::time_point now, std::vector<fs::path>& changed) override {
        for (;;) {
            ssize_t n = read(fd_, buffer_.data(), buffer_.size());
            if (n <= 0) break;  // EAGAIN: nothing more queued
            noteEvents(static_cast<std::size_t>(n), now);
        }
        // Runs even when no event was read, because a burst is released by time passing.
        debouncer_.takeSettled(now, changed);
    }

private:
    void noteEvents(std::size_t size, Clock::time_point now) {
        for (std::size_t at = 0; at + sizeof(inotify_event) <= size;) {
            inotify_event event;
            std::memcpy(&event, buffer_.data() + at, sizeof event);
            const char* name = buffer_.data() + at + sizeof(inotify_event);
            // Records vary in length: `len` counts the name with its padding of zero bytes, so a
            // 6-letter name padded to 16 puts the next record 32 bytes on. Advancing before the
            // checks lets `continue` skip a record without looping on it.
            at += sizeof(inotify_event) + event.len;
            auto folder = folders_.find(event.wd);
            // An event without a name concerns the watched folder itself, and a queue overflow
            // carries a watch number that is not in the map.
            if (event.len == 0 || folder == folders_.end() || (event.mask & IN_ISDIR)) continue;
            debouncer_.note(folder->second / std::string(name), now);
        }
    }

    int fd_;
    std::map<int, fs::path> folders_;
    alignas(inotify_event) std::array<char, 8192> buffer_{};
    ChangeDebouncer debouncer_;
};

}  // namespace

std::unique_ptr<FileWatcher> openInotifyFileWatcher(const WatchConfig& config,
                                                    std::string& problem) {
    int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        problem += std::string("inotify is unavailable: ") + std::strerror(errno) + "; ";
        return nullptr;
    }
    auto watcher = std::make_unique<InotifyFileWatcher>(fd, config.quiet);
    for (const fs::path& folder : config.folders) {
        // The walk below yields only what lies under `folder`, so the folder needs its own watch
        // first.
        if (!watcher->watch(folder, problem)) continue;
        std::error_code ec;
        fs::recursive_directory_iterator it(folder, ec), end;
        for (; !ec && it != end; it.increment(ec))
            if (std::error_code dirEc; it->is_directory(dirEc)) watcher->watch(it->path(), problem);
    }
    return watcher;
}

}  // namespace fm::platform
