// AnalyticsSink: where the game's named custom events go, and a local one that keeps them.
#pragma once

#include "platform/clock/clock.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fm::platform {

/// Receives custom events by name. Sending never fails for the caller.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void post(const std::string& name) = 0;
};

/// Appends one JSON object per line, {"time": "2026-12-23T10:00:00", "event": "..."}, to a
/// file; a file that cannot be written is reported once and events are then dropped.
class JsonLinesAnalytics final : public AnalyticsSink {
public:
    JsonLinesAnalytics(std::filesystem::path file, const Clock& clock);
    void post(const std::string& name) override;
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    const Clock& clock_;
    std::ofstream out_;
    bool failed_ = false;
};

/// Keeps every event in order, for tests.
class RecordingAnalytics final : public AnalyticsSink {
public:
    std::vector<std::string> events;
    void post(const std::string& name) override { events.push_back(name); }
};

}  // namespace fm::platform
