// Local times: the one fixed text form, calendar fields, and the hand-set clock.
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

using namespace fm::platform;

// Goes from a time to text and back. The text has no place for fractions, so reading it back gives
// the whole second and not the original value.
TEST(LocalTime, WritesOneFixedFormToTheSecondAndReadsItBack) {
    auto t = *makeLocalTime(2026, 12, 23, 10, 0, 7) + Ticks(4'567'890);  // 0.456789 s
    EXPECT_EQ(formatLocalTime(t), "2026-12-23T10:00:07");
    auto back = parseLocalTime("2026-12-23T10:00:07");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, *makeLocalTime(2026, 12, 23, 10, 0, 7));  // the fraction is gone
    // Single digits are padded with zeros, which keeps the text the same length.
    EXPECT_EQ(formatLocalTime(*makeLocalTime(1999, 1, 2, 3, 4, 5)), "1999-01-02T03:04:05");
}

// Covers wrong layouts, fields out of range such as 30 February and hour 24, and stray characters:
// a trailing Z, and a plus sign that a lenient number reader would accept.
TEST(LocalTime, RejectsEveryOtherText) {
    for (const char* bad : {"", "23/12/2026 10:00:00", "2026-12-23 10:00:00", "2026-13-01T00:00:00",
                            "2026-02-30T00:00:00", "2026-12-23T24:00:00", "2026-12-23T10:00:0x",
                            "2026-12-23T10:00:00Z", "+026-12-23T10:00:00"})
        EXPECT_FALSE(parseLocalTime(bad)) << bad;
}

// Day numbers start at 1. In the leap year 2024, 1 March is 31 + 29 + 1 = 61.
TEST(LocalTime, CalendarFields) {
    struct Case {
        int y, m, d, dayOfYear;
    };
    for (Case c : {Case{2026, 1, 1, 1}, Case{2026, 12, 31, 365}, Case{2024, 12, 31, 366},
                   Case{2024, 3, 1, 61}}) {
        LocalFields f = fieldsOf(*makeLocalTime(c.y, c.m, c.d, 13, 14, 15));
        EXPECT_EQ(f.dayOfYear, c.dayOfYear) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(f.hour * 10000 + f.minute * 100 + f.second, 131415);
    }
}

// One second across midnight has to carry into the date as well.
TEST(ManualClock, ReadsWhatItWasSetTo) {
    ManualClock clock(*makeLocalTime(2026, 12, 23, 23, 59, 59));
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(formatLocalTime(clock.now()), "2026-12-24T00:00:00");
}
