// SaveFolderLock: one game per save folder, held for the run through a lock file.
#pragma once

#include <filesystem>
#include <string>

namespace fm::platform {

/// Takes an exclusive flock on "fletchmoor.lock" in the save folder (creating both when
/// missing). The lock belongs to the open file, so the system lets go of it when the program
/// ends, however it ends; the file itself stays.
class SaveFolderLock {
public:
    enum class State {
        Held,           // this run owns the folder
        HeldElsewhere,  // another program holds it: the game is already running with it
        Unavailable,    // no lock file can be made (read-only folder...): nothing is enforced
    };

    explicit SaveFolderLock(const std::filesystem::path& saveDir);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    State state() const { return state_; }
    /// What the system said when the state is Unavailable (also logged as a warning).
    const std::string& why() const { return why_; }

    static std::filesystem::path lockFile(const std::filesystem::path& saveDir);

private:
    void warnUnavailable(const std::filesystem::path& saveDir) const;

    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string why_;
};

}  // namespace fm::platform
