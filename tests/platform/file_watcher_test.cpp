// File watchers: saved files reported once their burst settles, by inotify and by polling.
#include "platform/watch/file_watcher.h"
#include "platform/watch/change_debouncer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace fm::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = FileWatcher::Clock;
using Paths = std::vector<fs::path>;

// The last change is at 1.2 s, so with a quiet time of 150 ms the burst is due at 1.35 s. At 1.3 s
// b.json has been quiet for 200 ms, yet it is held back with a.json.
TEST(ChangeDebouncer, HoldsTheWholeBurstUntilNothingChangedForTheQuietTime) {
    ChangeDebouncer debouncer(150ms);
    const Clock::time_point t0{};
    debouncer.note("a.json", t0 + 1s);
    debouncer.note("b.json", t0 + 1s + 100ms);
    debouncer.note("a.json", t0 + 1s + 200ms);
    Paths out;
    debouncer.takeSettled(t0 + 1s + 300ms, out);
    EXPECT_TRUE(out.empty()) << "a change 100 ms ago still holds the burst back";
    // Exactly 150 ms after the last change already counts as settled. a.json was noted twice but
    // comes out once.
    debouncer.takeSettled(t0 + 1s + 350ms, out);
    EXPECT_EQ(out, (Paths{"a.json", "b.json"}));
    // out is not cleared here, so a size of still 2 means that nothing was appended.
    debouncer.takeSettled(t0 + 5s, out);
    EXPECT_EQ(out.size(), 2u) << "a burst is handed out once";
}

// The test parameter; its number also goes into the folder name, so the two kinds never share a
// folder.
enum class Backend { System, Polling };

/// A fresh folder with one file and one subfolder, and a watcher of the chosen kind on it.
class FileWatcherTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("fm_watch_" + std::to_string(::getpid()) + "_" + std::to_string(int(GetParam())));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "sub");
        // Written before the watcher opens, so it belongs to the starting state and is not a
        // change.
        write(dir_ / "old.json", "{}");
        WatchConfig config{{dir_}, 150ms, 0ms};
        std::string problem;
        watcher_ = GetParam() == Backend::System ? openFileWatcher(config, problem)
                                                 : openPollingFileWatcher(config);
        // Fatal, so that no test goes on with a system watcher that reported a problem.
        ASSERT_EQ(problem, "");
        now_ = Clock::now();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The stream is a temporary, so the file is flushed and closed by the end of the statement.
    static void write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    /// Polls at the current test time, then again once the quiet time has passed.
    Paths pollBurst() {
        Paths early, settled;
        watcher_->poll(now_, early);
        EXPECT_TRUE(early.empty()) << "reported before the quiet time: " << early.size();
        // Time is moved by hand past the 150 ms quiet time, so the tests need no sleeping.
        now_ += 200ms;
        watcher_->poll(now_, settled);
        return settled;
    }
    // Compares whole paths, so the watcher must report a file under the folder as it was given.
    static long count(const Paths& paths, const fs::path& file) {
        return std::count(paths.begin(), paths.end(), file);
    }

    fs::path dir_;
    std::unique_ptr<FileWatcher> watcher_;
    Clock::time_point now_;
};

TEST_P(FileWatcherTest, ReportsNothingWhileNothingChanges) {
    EXPECT_TRUE(pollBurst().empty());
}

// Covers a new file in the watched folder and one in its subfolder, so watching has to reach below
// the top level.
TEST_P(FileWatcherTest, ReportsEachSavedFileOnceAfterItsBurst) {
    write(dir_ / "new.json", "{}");
    write(dir_ / "sub" / "deep.json", "[]");
    Paths changed = pollBurst();
    EXPECT_EQ(count(changed, dir_ / "new.json"), 1);
    EXPECT_EQ(count(changed, dir_ / "sub" / "deep.json"), 1);
    EXPECT_EQ(count(changed, dir_ / "old.json"), 0) << "an untouched file is not reported";
    now_ += 1s;
    EXPECT_TRUE(pollBurst().empty()) << "a settled burst is not reported again";
}

// Three saves in a row, each by rename, must still come out as a single report for the final name.
TEST_P(FileWatcherTest, AnEditorsTemporaryFileRenamedIntoPlaceReportsTheFileOnce) {
    for (int i = 0; i < 3; ++i) {
        write(dir_ / ".old.json.tmp", "{\"v\": " + std::to_string(i) + "}");
        fs::rename(dir_ / ".old.json.tmp", dir_ / "old.json");
    }
    // Modification times can be coarse: make sure the polling watcher sees a new one.
    fs::last_write_time(dir_ / "old.json", fs::last_write_time(dir_ / "old.json") + 2s);
    EXPECT_EQ(count(pollBurst(), dir_ / "old.json"), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, FileWatcherTest,
                         testing::Values(Backend::System, Backend::Polling), [](const auto& info) {
                             // Gives the tests readable endings, /System and /Polling, in place of
                             // numbers.
                             return info.param == Backend::System ? "System" : "Polling";
                         });

}  // namespace
}  // namespace fm::platform
