// A program killed in the middle of a burst of saves leaves no value without its integrity record.
#include "base/random.h"
#include "core/SaveIntegrity.h"
#include "platform/crypto/md5.h"
#include "platform/prefs/sqlite_prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace fm {
namespace {

constexpr int kKeys = 20;
const SaverKeys kKeysForTest{
    "PrivateText0123456789ab",
    {"salt0aaaaaa", "salt1bbbbb", "salt2cccccc", "salt3dddddd", "salt4eeeeee"}};

[[noreturn]] void saveForever(const std::filesystem::path& file, int readyFd) {
    platform::SqlitePrefs prefs(file);
    platform::Md5 md5;
    eng::Random random(11);
    SaveIntegrity store(prefs, kKeysForTest, md5, random);
    for (int round = 1;; ++round) {
        for (int k = 0; k < kKeys; ++k) {
            std::string key = "key" + std::to_string(k);
            store.saveInt(key, round);
            store.saveString(key + "text", std::string(static_cast<std::size_t>(round % 300), 'r'));
        }
        if (round == 25) {  // the parent kills from here on, in the middle of later bursts
            char c = 1;
            if (write(readyFd, &c, 1) != 1) _exit(3);
        }
    }
}

TEST(SaveCrash, EveryValueReadAfterAKillVerifiesOrReadsAsItsDefault) {
    auto dir = std::filesystem::temp_directory_path() / ("fm_crash_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto file = dir / "prefs.sqlite3";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        saveForever(file, fds[1]);
    }
    close(fds[1]);
    char c = 0;
    ASSERT_EQ(read(fds[0], &c, 1), 1);  // blocks until the child is deep in its saves
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    platform::SqlitePrefs prefs(file);
    platform::Md5 md5;
    eng::Random random;
    SaveIntegrity store(prefs, kKeysForTest, md5, random);
    for (int k = 0; k < kKeys; ++k) {
        std::string key = "key" + std::to_string(k);
        ASSERT_TRUE(prefs.hasKey(key)) << key;  // saved before the signal to kill
        int raw = prefs.getInt(key, -1);
        EXPECT_EQ(store.getInt(key, -1), raw) << key;
        EXPECT_GE(raw, 25) << key;
        std::string text = prefs.getString(key + "text", "");
        EXPECT_EQ(store.getString(key + "text", "default"), text) << key;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fm
