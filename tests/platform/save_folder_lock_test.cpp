// One game per save folder: the lock file is held for the run and let go when the program dies.
#include "platform/prefs/save_folder_lock.h"
#include "base/log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;
using fm::platform::SaveFolderLock;
using State = SaveFolderLock::State;

namespace {

// Clears the path but does not create the folder, so the lock has to make it, even when it is
// nested as in new/folder.
fs::path freshDir(const std::string& name) {
    fs::path dir =
        fs::temp_directory_path() / ("fm_lock_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

TEST(SaveFolderLock, OneHolderAtATimeAndTheFolderIsFreeAgainAfterwards) {
    fs::path dir = freshDir("one") / "new" / "folder";
    // The optional lets the test end this holder at a chosen point with reset.
    std::optional<SaveFolderLock> first(dir);
    EXPECT_EQ(first->state(), State::Held);
    EXPECT_TRUE(fs::exists(SaveFolderLock::lockFile(dir)));
    // Asked from the same process and still refused, so a lock that only kept other processes out
    // would not do.
    EXPECT_EQ(SaveFolderLock(dir).state(), State::HeldElsewhere);
    EXPECT_EQ(SaveFolderLock(freshDir("other")).state(), State::Held);
    first.reset();
    EXPECT_EQ(SaveFolderLock(dir).state(), State::Held);
}

TEST(SaveFolderLock, TheSystemLetsGoWhenTheHolderIsKilled) {
    fs::path dir = freshDir("killed");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Taken after the fork, so it belongs to the child alone.
        SaveFolderLock lock(dir);
        char c = lock.state() == State::Held ? 1 : 0;
        (void)!write(ready[1], &c, 1);
        // The child never leaves this loop, so the lock's destructor cannot run and only the
        // system can free the folder.
        for (;;)
            pause();
    }
    char held = 0;
    // Blocks until the child has reported, so the check below cannot come too early.
    ASSERT_EQ(read(ready[0], &held, 1), 1);  // the child holds the folder now
    ASSERT_EQ(held, 1);
    EXPECT_EQ(SaveFolderLock(dir).state(), State::HeldElsewhere);
    kill(child, SIGKILL);
    // The kill only sends the signal; waiting makes sure the child is gone before the next
    // attempt.
    waitpid(child, nullptr, 0);
    EXPECT_EQ(SaveFolderLock(dir).state(), State::Held);
}

TEST(SaveFolderLock, AFolderWithoutALockFileIsReportedAndNotEnforced) {
    fs::path dir = freshDir("blocked");
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "not a folder";
    eng::log::Capture logs;
    SaveFolderLock lock(dir / "file");
    EXPECT_EQ(lock.state(), State::Unavailable);
    EXPECT_FALSE(lock.why().empty());
    EXPECT_TRUE(logs.contains((dir / "file").string(), eng::log::Level::Warning));
}

}  // namespace
