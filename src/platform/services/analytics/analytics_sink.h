// AnalyticsSink: where the game's named custom events go, and a local one that keeps them.
#pragma once

#include "platform/clock/clock.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fm::platform {

/// Receives custom events by name. Sending never fails for the caller.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    virtual void post(const std::string& name) = 0;
    /// An event with named values; a sink that keeps no values sends the name alone.
    virtual void postWithParameters(const std::string& name, const Parameters& parameters) {
        (void)parameters;
        post(name);
    }
};

/// Appends one JSON object per line, {"time": "2026-12-23T10:00:00", "event": "..."}, to a
/// file; a file that cannot be written is reported once and events are then dropped. A line
/// that would take the file past `maxBytes` first moves it to FILE.1 (replacing the one there),
/// so at most two files of about `maxBytes` each are ever kept.
class JsonLinesAnalytics final : public AnalyticsSink {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;

    JsonLinesAnalytics(std::filesystem::path file, const Clock& clock,
                       std::uintmax_t maxBytes = kDefaultMaxBytes);
    void post(const std::string& name) override;
    /// The values go in a "parameters" object after "event".
    void postWithParameters(const std::string& name, const Parameters& parameters) override;
    const std::filesystem::path& file() const { return file_; }

    /// The file the previous lines were moved to.
    std::filesystem::path previousFile() const;

private:
    bool open();
    void rotate();
    void write(std::string text);

    std::filesystem::path file_;
    const Clock& clock_;
    std::uintmax_t maxBytes_;
    std::uintmax_t size_ = 0;
    std::ofstream out_;
    bool failed_ = false;
};

/// Keeps every event in order, for tests.
class RecordingAnalytics final : public AnalyticsSink {
public:
    std::vector<std::string> events;
    void post(const std::string& name) override { events.push_back(name); }
    /// Kept as "name {key=value,...}".
    void postWithParameters(const std::string& name, const Parameters& parameters) override {
        std::string line = name + " {";
        for (const auto& [key, value] : parameters)
            line += (line.back() == '{' ? "" : ",") + key + "=" + value;
        events.push_back(line + "}");
    }
};

}  // namespace fm::platform
