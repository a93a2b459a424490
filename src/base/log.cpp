/*
 * Sends each log message to the active capture, to the console on standard error and to every
 * added log file. All of them hang on one process-wide Sinks object, made on first use, and
 * write() passes a message to them under one lock. A Capture puts itself in place for its lifetime
 * and collects lines even while the console is switched off.
 */
#include "base/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>

namespace eng::log {
namespace {

// The log is the one process-wide service every layer writes to; it holds no game state.
struct Sinks {
    std::shared_ptr<spdlog::logger> console;
    std::vector<std::shared_ptr<spdlog::logger>> files;
    bool consoleEnabled = true;
    Capture* capture = nullptr;
};

Sinks& sinks() {
    static Sinks s = [] {
        Sinks made;
        // The logger and its sink are the single-threaded kind, so they rely on the lock in
        // write().
        made.console = spdlog::stderr_color_st("fletchmoor");
        made.console->set_pattern("%^[%l]%$ %v");
        made.console->set_level(spdlog::level::trace);
        return made;
    }();
    return s;
}

spdlog::level::level_enum toSpd(Level level) {
    switch (level) {
        case Level::Info:
            return spdlog::level::info;
        case Level::Warning:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void write(Level level, std::string_view message) {
    // Clips are made on worker threads, and their cache may have something to say.
    static std::mutex writing;
    std::lock_guard lock(writing);
    Sinks& s = sinks();
    if (s.capture) s.capture->lines_.push_back({level, std::string(message)});
    // The message goes in as an argument, not as the format, so braces in it are printed as they
    // are.
    if (s.consoleEnabled) s.console->log(toSpd(level), "{}", message);
    for (auto& f : s.files)
        f->log(toSpd(level), "{}", message);
}

bool addFileSink(const std::string& path) {
    try {
        // False means append: lines from earlier runs stay in the file.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_st>(path, false);
        auto logger = std::make_shared<spdlog::logger>("file:" + path, sink);
        logger->set_pattern("%Y-%m-%d %H:%M:%S [%l] %v");
        // Info is the lowest level written here, so every line is flushed at once and survives a
        // crash.
        logger->flush_on(spdlog::level::info);
        sinks().files.push_back(std::move(logger));
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        write(Level::Error, std::string("log file ") + path + " could not be opened: " + e.what());
        return false;
    }
}

void setConsoleEnabled(bool enabled) {
    sinks().consoleEnabled = enabled;
}

// Captures nest: the newest gets the lines and its destructor puts the previous one back, so they
// must end in reverse order of creation.
Capture::Capture() : previous_(sinks().capture) {
    sinks().capture = this;
}
Capture::~Capture() {
    sinks().capture = previous_;
}

bool Capture::contains(std::string_view fragment, Level level) const {
    for (const Line& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool Capture::contains(std::string_view fragment) const {
    for (const Line& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int Capture::count(Level level) const {
    int n = 0;
    for (const Line& l : lines_)
        n += l.level == level;
    return n;
}

}  // namespace eng::log
