/*
 * Writes the notification as one log line and returns false, since nothing reached the desktop.
 */
#include "platform/services/notifications/notifier.h"

#include "base/log.h"

namespace fm::platform {

bool LogNotifier::show(const std::string& title, const std::string& message) {
    eng::log::info("notification (no desktop service): {}: {}", title, message);
    return false;
}

}  // namespace fm::platform
