/*
 * Takes the lock once, in the constructor, without waiting, and keeps the descriptor open until
 * the destructor. Only the Held state keeps a descriptor; the other outcomes leave fd_ at -1.
 */
#include "platform/prefs/save_folder_lock.h"

#include "base/log.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fm::platform {

namespace fs = std::filesystem;

fs::path SaveFolderLock::lockFile(const fs::path& saveDir) {
    return saveDir / "fletchmoor.lock";
}

SaveFolderLock::SaveFolderLock(const fs::path& saveDir) {
    std::error_code ec;
    // The error is not looked at here: without the folder the open below fails and supplies the
    // reason.
    fs::create_directories(saveDir, ec);
    // O_CLOEXEC keeps the descriptor out of programs started by exec, which would otherwise go on
    // holding the lock after this one ends.
    fd_ = ::open(lockFile(saveDir).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        why_ = std::strerror(errno);
        warnUnavailable(saveDir);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        state_ = State::HeldElsewhere;
    } else {
        // Copied before the logging and close calls, which may change errno.
        why_ = std::strerror(errno);
        warnUnavailable(saveDir);
    }
    ::close(fd_);
    fd_ = -1;
}

void SaveFolderLock::warnUnavailable(const fs::path& saveDir) const {
    eng::log::warn(
        "save folder {}: cannot lock {} ({}); a second game on this folder is not kept out",
        saveDir.string(), lockFile(saveDir).string(), why_);
}

SaveFolderLock::~SaveFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the file lets go of the lock
}

}  // namespace fm::platform
