// The "saver" entry of settings.json: the shipped constants, and every way the entry is unusable.
#include "base/log.h"
#include "base/random.h"
#include "core/SaveIntegrity.h"
#include "core/SaverKeys.h"
#include "platform/crypto/md5.h"
#include "platform/prefs/memory_prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fm {
namespace {

namespace fs = std::filesystem;
using eng::log::Level;

// Checks how the constants behind the save digests are read from the settings file. Loading
// returns keys that are either usable or not, and logs a single error in the second case; a
// separate check collects the same problem in a list for whoever validates the settings. The first
// test runs both on the real settings file and pins two digests made with its constants. The
// second writes one faulty file after another and expects both paths to name the fault without
// quoting the texts.
const fs::path kShipped = fs::path(FM_TEST_DATA_DIR) / "settings.json";

TEST(SaverKeys, TheShippedConstantsGiveTheDigestsEverySaveHoldsToday) {
    eng::log::Capture logs;
    SaverKeys keys = loadSaverKeys(kShipped);
    ASSERT_TRUE(keys.usable());
    EXPECT_EQ(logs.count(Level::Error), 0);
    std::vector<std::string> problems;
    checkSaverSettings(kShipped, problems);
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    platform::MemoryPrefs prefs;
    platform::Md5 md5;
    // No fixed seed is needed: digest() is given the salt index explicitly, so the generator has
    // no influence on the pinned results.
    eng::Random random;
    SaveIntegrity store(prefs, keys, md5, random);
    // Pinned: a change of the constants or of the digest input voids every player's progress.
    EXPECT_EQ(store.digest("Coins", "int", 0, "21"), "6198fd90287b664b39fd0fe2c852a762");
    // Together the two pins use the first and the last salt and two value kinds, so a reordered
    // salt list shows up as well as an edited one.
    EXPECT_EQ(store.digest("Volume", "float", 4, "250"), "0fa9f595f800faef4273f521f9c11596");
}

TEST(SaverKeys, AnUnusableEntryTurnsSavingOffWithOneErrorNamingIt) {
    const std::string salts =
        R"(["salt0aaaaaa", "salt1bbbbb", "salt2cccccc", "salt3dddddd", "salt4eeeeee"])";
    const std::string secret = R"("PrivateText0123456789ab")";
    // Both arguments are pasted in as raw JSON, so a caller supplies its own quotes and brackets.
    // That lets a row put a number or a single string where a text or a list belongs.
    auto saver = [](const std::string& privateKey, const std::string& keys) {
        return R"({"saver": {"privateKey": )" + privateKey + R"(, "keys": )" + keys + "}}";
    };
    struct Case {
        const char* name;
        std::string text;     // the settings file; empty: no file at all
        const char* named;    // in the error and in the check's problem
        bool checked = true;  // false: the file's own check reports it
    };
    // The private text must have exactly 23 letters and digits, and each salt has a length of its
    // own: the second takes 10 characters and the third 11. The message therefore names the
    // position and the length expected there, and a text of the right length with a symbol in it
    // gets a different ending.
    const Case cases[] = {
        {"no file", "", "settings.json"},
        {"not JSON", "{\"saver\": ", "not valid JSON", false},
        {"no saver entry", R"({"physics": {}})", "\"saver\""},
        {"saver not an object", R"({"saver": [1]})", "\"saver\""},
        {"no private text", R"({"saver": {"keys": )" + salts + "}}", "saver.privateKey: missing"},
        {"private text too short", saver(R"("PrivateText0123456789a")", salts),
         "saver.privateKey: expected 23 letters and digits, got 22 characters"},
        {"private text with a symbol", saver(R"("PrivateText0123456789a!")", salts),
         "saver.privateKey: expected 23 letters and digits, got 23 characters, not all"},
        {"private text a number", saver("12", salts), "saver.privateKey: expected 23"},
        {"four salts",
         saver(secret, R"(["salt0aaaaaa", "salt1bbbbb", "salt2cccccc", "salt3dddddd"])"),
         "saver.keys: expected a list of five texts"},
        {"salts not a list", saver(secret, R"("salt0aaaaaa")"), "saver.keys: expected a list"},
        {"second salt one too long",
         saver(secret,
               R"(["salt0aaaaaa", "salt1bbbbbx", "salt2cccccc", "salt3dddddd", "salt4eeeeee"])"),
         "saver.keys[1]: expected 10 letters and digits, got 11 characters"},
        {"third salt a number",
         saver(secret, R"(["salt0aaaaaa", "salt1bbbbb", 7, "salt3dddddd", "salt4eeeeee"])"),
         "saver.keys[2]: expected 11 letters and digits, got no text"},
    };
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory.
    fs::path dir = fs::temp_directory_path() / ("fm_saverkeys_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty directory, so a case without a file cannot pick up an
        // earlier one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::path file = dir / "settings.json";
        if (!c.text.empty()) std::ofstream(file) << c.text;
        eng::log::Capture logs;
        SaverKeys keys = loadSaverKeys(file);
        EXPECT_FALSE(keys.usable());
        // This has to be an ASSERT, because the next lines index the first log line and would read
        // past the end if nothing had been logged.
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_EQ(logs.lines()[0].level, Level::Error);
        EXPECT_NE(logs.lines()[0].text.find(c.named), std::string::npos) << logs.lines()[0].text;
        EXPECT_NE(logs.lines()[0].text.find("no usable \"saver\" entry saving is off"),
                  std::string::npos);
        // The texts themselves never reach the log.
        EXPECT_FALSE(logs.contains("PrivateText0123456789"));
        // This text is also the beginning of the overlong salt in one of the rows, so the check
        // covers a rejected salt as well as the accepted ones.
        EXPECT_FALSE(logs.contains("salt1bbbbb"));
        std::vector<std::string> problems;
        checkSaverSettings(file, problems);
        // For a file that is not JSON the loader still logs its error, but this check adds
        // nothing, since the parse failure is reported elsewhere. The list is then empty, which is
        // why it is indexed only when c.checked holds.
        ASSERT_EQ(problems.size(), c.checked ? 1u : 0u);
        if (c.checked) {
            EXPECT_NE(problems[0].find(c.named), std::string::npos) << problems[0];
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fm
