// Levelled diagnostic log with console, file and capture sinks.
#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

namespace eng::log {

enum class Level { Info, Warning, Error };

/// Writes one line at the given level to every sink.
void write(Level level, std::string_view message);

template <class... Args>
void info(fmt::format_string<Args...> f, Args&&... args) {
    write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void warn(fmt::format_string<Args...> f, Args&&... args) {
    write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void error(fmt::format_string<Args...> f, Args&&... args) {
    write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

/// Adds a sink that appends every line to the file (created or appended to).
bool addFileSink(const std::string& path);
/// Turns the console sink (stderr) on or off; on by default.
void setConsoleEnabled(bool enabled);

/// One captured line.
struct Line {
    Level level;
    std::string text;
};

/// Records every line written while it lives; tests read what was logged.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    /// True when some line at `level` contains `fragment`.
    bool contains(std::string_view fragment, Level level) const;
    /// True when some line at any level contains `fragment`.
    bool contains(std::string_view fragment) const;
    int count(Level level) const;
    void clear() { lines_.clear(); }

private:
    friend void write(Level, std::string_view);
    std::vector<Line> lines_;
    Capture* previous_;
};

}  // namespace eng::log
