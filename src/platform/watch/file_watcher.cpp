/*
 * Prefers inotify where it is compiled in and starts; otherwise falls back to polling, with the
 * reason for the failure left in `problem`.
 */
#include "platform/watch/file_watcher.h"

#ifdef FM_HAVE_INOTIFY
#include "platform/watch/inotify_file_watcher.h"
#endif

namespace fm::platform {

std::unique_ptr<FileWatcher> openFileWatcher(const WatchConfig& config, std::string& problem) {
#ifdef FM_HAVE_INOTIFY
    if (auto watcher = openInotifyFileWatcher(config, problem)) return watcher;
#else
    (void)problem;
#endif
    return openPollingFileWatcher(config);
}

}  // namespace fm::platform
