// ChangeDebouncer: gathers the files of a burst of changes and hands them out once it is over.
#pragma once

#include <chrono>
#include <filesystem>
#include <vector>

namespace fm::platform {

class ChangeDebouncer {
public:
    using Clock = std::chrono::steady_clock;

    explicit ChangeDebouncer(Clock::duration quiet) : quiet_(quiet) {}
    /// A change to `file` seen at `when`; it holds back the whole burst.
    void note(const std::filesystem::path& file, Clock::time_point when);
    /// Once no change was noted for the quiet time, moves the burst's files (each once, in
    /// the order first seen) to the end of `out`.
    void takeSettled(Clock::time_point now, std::vector<std::filesystem::path>& out);

private:
    Clock::duration quiet_;
    Clock::time_point last_{};
    std::vector<std::filesystem::path> pending_;
};

}  // namespace fm::platform
