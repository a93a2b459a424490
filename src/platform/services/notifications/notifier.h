// Notifier: puts a notification on the desktop now; with fallbacks for a machine without one.
#pragma once

#include <string>
#include <vector>

namespace fm::platform {

class Notifier {
public:
    virtual ~Notifier() = default;
    /// False when no notification could be shown; the caller goes on.
    virtual bool show(const std::string& title, const std::string& message) = 0;
};

/// For a machine without a notification service: one log line per notification.
class LogNotifier final : public Notifier {
public:
    bool show(const std::string& title, const std::string& message) override;
};

/// Keeps "title: message" for each notification, for tests.
class RecordingNotifier final : public Notifier {
public:
    std::vector<std::string> shown;
    bool show(const std::string& title, const std::string& message) override {
        shown.push_back(title + ": " + message);
        return true;
    }
};

}  // namespace fm::platform
