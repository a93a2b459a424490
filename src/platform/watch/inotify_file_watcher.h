// The Linux watcher: inotify events on each watched folder.
#pragma once

#include "platform/watch/file_watcher.h"

namespace fm::platform {

/// Null (with `problem` said) when inotify itself is unavailable; folders that cannot be
/// watched are named in `problem` and skipped.
std::unique_ptr<FileWatcher> openInotifyFileWatcher(const WatchConfig& config,
                                                    std::string& problem);

}  // namespace fm::platform
