// The clip cache: what a hit gives back, damaged files made again, and what makes a recipe miss.
#include "engine/audio/clip_cache.h"

#include "base/log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

namespace eng {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
constexpr int kRate = 8000;

// Both layers are fixed, and the arguments vary only the first layer's gain and the clip's length,
// so a test can change one property at a time. The parse is checked with EXPECT because ASSERT
// cannot be used in a function that returns a value.
ClipRecipe recipe(const char* name = "chirp", float gain = 0.5f, float length = 0.25f) {
    Json j = Json::parse(R"({"layers": [
        {"wave": "saw", "hz": [300, 900], "dur": 0.2, "lowpass": 2000},
        {"wave": "noise", "at": 0.1, "dur": 0.1, "gain": 0.2}]})");
    j["length"] = length;
    j["layers"][0]["gain"] = gain;
    ClipRecipe r;
    ReadContext ctx("test");
    EXPECT_TRUE(parseRecipe(j, name, r, ctx));
    return r;
}

// The folder is only removed here, not created, so the cache has to make it when it first stores a
// clip.
class ClipCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            fs::temp_directory_path() /
            ("fm-clip-cache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Passing the floats through an AudioClip gives the 16-bit values that storedSamples() is compared
// with, rounded as a clip rounds them.
std::vector<std::int16_t> stored(const std::vector<float>& samples) {
    return AudioClip("stored", kRate, 1, samples).samples();
}

TEST_F(ClipCacheTest, AHitGivesTheSynthesisedSamplesWithoutWritingTheFileAgain) {
    const ClipRecipe r = recipe("chirp", 0.5f, 2.5f);  // read back in more than one block
    const std::vector<float> made = renderRecipe(r, kRate);
    ClipCache cache(dir_);
    EXPECT_EQ(cache.samples(r, kRate), made);  // a miss: synthesised and stored
    const fs::path file = cache.fileFor(r, kRate);
    ASSERT_TRUE(fs::exists(file));
    // Backdating the file by an hour makes a rewrite visible even where file times are coarse: it
    // would replace this time with the current one.
    const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(file, earlier);

    // Capturing starts after the miss, so the empty log checked below speaks for the two hits
    // alone.
    log::Capture capture;
    EXPECT_EQ(ClipCache(dir_).samples(r, kRate), made);  // another run reads it back
    EXPECT_EQ(ClipCache(dir_).storedSamples(r, kRate), stored(made));
    EXPECT_EQ(fs::last_write_time(file), earlier);
    EXPECT_TRUE(capture.lines().empty());
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ClipCacheTest, AShortOrDamagedFileIsLoggedAndMadeAgain) {
    struct Row {
        const char* damage;
        std::function<void(std::string&)> apply;
    };
    // The flipped bit leaves the length as it was, so a size check alone would not notice that
    // row.
    const Row rows[] = {
        {"cut short", [](std::string& b) { b.resize(b.size() - 7); }},
        {"emptied", [](std::string& b) { b.clear(); }},
        {"one sample changed", [](std::string& b) { b[b.size() / 2] ^= 0x40; }},
        {"another format", [](std::string& b) { b[0] = 'X'; }},
        {"longer", [](std::string& b) { b += "tail"; }},
    };
    const ClipRecipe r = recipe();
    const std::vector<float> made = renderRecipe(r, kRate);
    const ClipCache cache(dir_);
    const fs::path file = cache.fileFor(r, kRate);
    for (const Row& row : rows) {
        // Makes sure a whole file is there to damage: the first round stores it, later rounds find
        // the one made again in the round before.
        cache.samples(r, kRate);
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        row.apply(bytes);
        // The temporary stream closes at the end of this statement, so the damaged bytes are on
        // disk before the cache reads them.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

        log::Capture capture;
        EXPECT_EQ(cache.storedSamples(r, kRate), stored(made)) << row.damage;
        EXPECT_TRUE(capture.contains(file.string(), log::Level::Warning)) << row.damage;
        capture.clear();
        // The storedSamples() call above must already have replaced the file, so after clearing
        // the log this second read has nothing to warn about.
        EXPECT_EQ(cache.samples(r, kRate), made) << row.damage;
        EXPECT_TRUE(capture.lines().empty()) << row.damage << ": the file was not made again";
    }
}

TEST_F(ClipCacheTest, AChangedRecipeNameOrRateMissesAndIsSynthesisedAfresh) {
    const ClipRecipe original = recipe();
    const ClipCache cache(dir_);
    cache.samples(original, kRate);
    struct Row {
        const char* change;
        ClipRecipe recipe;
        int rate;
    };
    // Each row differs from the original in one input only, so a failure names the input that the
    // file name leaves out.
    const Row rows[] = {
        {"a layer's gain", recipe("chirp", 0.25f), kRate},
        {"the name, which seeds the noise", recipe("chirp2"), kRate},
        {"the sample rate", original, kRate / 2},
    };
    for (const Row& row : rows) {
        EXPECT_NE(cache.fileFor(row.recipe, row.rate), cache.fileFor(original, kRate))
            << row.change;
        // Must come before samples(), which would store the file.
        EXPECT_FALSE(fs::exists(cache.fileFor(row.recipe, row.rate))) << row.change;
        EXPECT_EQ(cache.samples(row.recipe, row.rate), renderRecipe(row.recipe, row.rate))
            << row.change;
    }
    // Storing the variants must not have disturbed the original's entry.
    EXPECT_EQ(cache.samples(original, kRate), renderRecipe(original, kRate));
}

TEST_F(ClipCacheTest, AFolderThatCannotBeWrittenStillGivesTheSamplesAndSaysSoOnce) {
    // A plain file at dir_ means no folder can be created below it.
    std::ofstream(dir_) << "a file where the folder would be";
    const ClipCache cache(dir_ / "clips");
    log::Capture capture;
    EXPECT_EQ(cache.samples(recipe("a"), kRate), renderRecipe(recipe("a"), kRate));
    EXPECT_EQ(cache.samples(recipe("b"), kRate), renderRecipe(recipe("b"), kRate));
    // Two different recipes each fail to be stored, yet one warning covers both.
    EXPECT_EQ(capture.count(log::Level::Warning), 1);
    // The braces matter: with parentheses this would declare a function. An empty path gives a
    // cache that names no file and still synthesises.
    ClipCache none{fs::path()};
    EXPECT_EQ(none.samples(recipe(), kRate), renderRecipe(recipe(), kRate));
    EXPECT_TRUE(none.fileFor(recipe(), kRate).empty());
}

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is copied, since setenv may invalidate what getenv returned. A null value
    // unsets the variable, while an empty string sets it to empty.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty old_ means the variable was unset before, so it is unset again rather than left as
    // an empty string.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ClipCacheDirTest, TheUsersCacheFolderFromXdgCacheHomeElseHome) {
    struct Row {
        const char* xdg;
        const char* home;
        const char* dir;
    };
    const Row rows[] = {
        {"/x/cache", "/home/p", "/x/cache/fletchmoor/clips"},
        {nullptr, "/home/p", "/home/p/.cache/fletchmoor/clips"},
        {"", "/home/p", "/home/p/.cache/fletchmoor/clips"},
        {"relative/cache", "/home/p", "/home/p/.cache/fletchmoor/clips"},  // not a valid value
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const Row& row : rows) {
        // Both variables are restored at the end of each round, so no row sees another's values.
        ScopedEnv xdg("XDG_CACHE_HOME", row.xdg), home("HOME", row.home);
        EXPECT_EQ(ClipCache::defaultDir(), fs::path(row.dir))
            << (row.xdg ? row.xdg : "unset") << ", " << (row.home ? row.home : "unset");
    }
}

}  // namespace
}  // namespace eng
