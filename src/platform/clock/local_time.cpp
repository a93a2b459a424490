/*
 * Converts between tick counts, calendar fields and the fixed text form. Text is read by
 * parseLocalTime, which checks the layout and leaves the range checks to makeLocalTime; it is
 * written by formatLocalTime from what fieldsOf extracts.
 */
#include "platform/clock/local_time.h"

#include <cstdio>

namespace fm::platform {

namespace chr = std::chrono;

std::optional<LocalTime> makeLocalTime(int year, int month, int day, int hour, int minute,
                                       int second) {
    chr::year_month_day ymd{chr::year(year), chr::month(static_cast<unsigned>(month)),
                            chr::day(static_cast<unsigned>(day))};
    // ok() knows month lengths and leap years, so 29 February passes for 2024 and fails for 2023.
    // Hour 24 and second 60 are refused too.
    if (!ymd.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59)
        return std::nullopt;
    return LocalTime{chr::local_days(ymd).time_since_epoch() + chr::hours(hour) +
                     chr::minutes(minute) + chr::seconds(second)};
}

LocalFields fieldsOf(LocalTime t) {
    // floor, not truncation, keeps the time of day from going negative before 1970: one second
    // before the epoch becomes 1969-12-31 23:59:59.
    auto day = chr::floor<chr::days>(t);
    chr::year_month_day ymd{day};
    chr::hh_mm_ss<Ticks> hms{t - day};
    auto jan1 = chr::local_days(ymd.year() / chr::January / 1);
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(hms.hours().count()),
            static_cast<int>(hms.minutes().count()),
            static_cast<int>(hms.seconds().count()),
            static_cast<int>((day - jan1).count()) + 1};
}

std::string formatLocalTime(LocalTime t) {
    LocalFields f = fieldsOf(t);
    char buf[40];
    // Years 0 to 9999 fill exactly four places, giving the 19 characters parseLocalTime requires.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day, f.hour,
                  f.minute, f.second);
    return buf;
}

namespace {
// The caller must ensure that at + n lies within s. Signs and spaces are refused, and out holds a
// partial value after a failure.
bool digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}
}  // namespace

std::optional<LocalTime> parseLocalTime(std::string_view s) {
    // 0123456789012345678
    // YYYY-MM-DDTHH:MM:SS
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' ||
        s[16] != ':')
        return std::nullopt;
    int y, mo, d, h, mi, se;
    if (!digits(s, 0, 4, y) || !digits(s, 5, 2, mo) || !digits(s, 8, 2, d) ||
        !digits(s, 11, 2, h) || !digits(s, 14, 2, mi) || !digits(s, 17, 2, se))
        return std::nullopt;
    // Well-formed text can still name no real date: "2026-02-30T10:00:00" is turned down here.
    return makeLocalTime(y, mo, d, h, mi, se);
}

}  // namespace fm::platform
