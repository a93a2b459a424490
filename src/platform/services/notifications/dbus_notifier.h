// DbusNotifier: the freedesktop notification service, called over the session bus with GIO.
#pragma once

#include "platform/services/notifications/notifier.h"

#include <memory>

namespace fm::platform {

/// Connects on first use. Without a session bus (no DBUS_SESSION_BUS_ADDRESS) or service it
/// logs one line, once, and each later notification falls back to a log line.
class DbusNotifier final : public Notifier {
public:
    explicit DbusNotifier(std::string appName);
    ~DbusNotifier() override;
    bool show(const std::string& title, const std::string& message) override;

private:
    struct Bus;
    bool connect();

    std::string appName_;
    std::unique_ptr<Bus> bus_;
    bool failed_ = false;
    LogNotifier fallback_;
};

}  // namespace fm::platform
