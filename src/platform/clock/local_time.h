// Local date and time in 100 ns ticks, with one fixed text form that ignores the user's region.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fm::platform {

/// A time span in 100-nanosecond ticks (negative allowed).
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
/// A wall-clock reading in the local time zone.
using LocalTime = std::chrono::local_time<Ticks>;

/// Builds a local time from calendar fields; nothing when they do not name a real moment.
std::optional<LocalTime> makeLocalTime(int year, int month, int day, int hour = 0, int minute = 0,
                                       int second = 0);

/// "2026-12-23T10:00:00": the fraction of a second is dropped.
std::string formatLocalTime(LocalTime t);
/// Reads exactly the form formatLocalTime writes; nothing for any other text.
std::optional<LocalTime> parseLocalTime(std::string_view text);

/// Calendar fields of a local time.
struct LocalFields {
    int year, month, day, hour, minute, second;
    int dayOfYear;  // 1..366
};
LocalFields fieldsOf(LocalTime t);

}  // namespace fm::platform
