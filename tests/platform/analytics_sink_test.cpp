// The local analytics file: one JSON line per event, moved to FILE.1 before it outgrows its limit.
#include "platform/services/analytics/analytics_sink.h"
#include "platform/clock/clock.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace fm::platform;

namespace {

// Returns the event names in file order, and an empty list if the file cannot be opened. A broken
// line becomes a marker that holds its text, so the comparison fails and shows it.
std::vector<std::string> eventsIn(const fs::path& file) {
    std::vector<std::string> events;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // With the last argument false, bad input gives a discarded value instead of an exception.
        auto j = nlohmann::json::parse(line, nullptr, false);
        events.push_back(j.is_discarded() ? "<not JSON: " + line + ">"
                                          : j["event"].get<std::string>());
    }
    return events;
}

// Starting at 100 keeps the names equally long, so the lines differ little in size.
std::string eventName(int i) {
    return "level" + std::to_string(100 + i);
}

TEST(JsonLinesAnalytics, TheFileMovesToDotOneBeforeItOutgrowsItsLimitAndOnlyOneIsKept) {
    // The process id keeps parallel runs apart, and remove_all clears what an aborted run may have
    // left.
    fs::path dir = fs::temp_directory_path() / ("fm_analytics_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::path file = dir / "analytics.jsonl";
    ManualClock clock(*makeLocalTime(2026, 12, 23, 10));
    constexpr std::uintmax_t kLimit = 300;  // about five lines
    int posted = 0;
    auto post = [&](JsonLinesAnalytics& sink, int n) {
        for (int i = 0; i < n; ++i)
            sink.post(eventName(posted++));
    };
    auto expectTheLastEventsInOrder = [&] {
        EXPECT_LE(fs::file_size(file), kLimit);
        EXPECT_LE(fs::file_size(dir / "analytics.jsonl.1"), kLimit);
        EXPECT_FALSE(fs::exists(dir / "analytics.jsonl.2"));
        std::vector<std::string> kept = eventsIn(dir / "analytics.jsonl.1");
        for (const std::string& e : eventsIn(file))
            kept.push_back(e);
        // A failure here leaves only this lambda, not the whole test.
        ASSERT_GE(kept.size(), 5u);
        // Nothing lost between the two files: the newest events, consecutive, in order.
        for (std::size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(kept[i], eventName(posted - static_cast<int>(kept.size() - i)));
    };
    {
        // The block closes the first sink before the second one opens the same file.
        JsonLinesAnalytics sink(file, clock, kLimit);
        post(sink, 40);
        expectTheLastEventsInOrder();
    }
    // A later run counts what the file already holds.
    JsonLinesAnalytics again(file, clock, kLimit);
    // If the new sink counted from zero, three lines added to four old ones would make about 420
    // bytes, over the limit of 300.
    post(again, 3);
    expectTheLastEventsInOrder();
    fs::remove_all(dir);
}

}  // namespace
