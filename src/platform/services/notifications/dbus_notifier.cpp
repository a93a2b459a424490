#include "platform/services/notifications/dbus_notifier.h"

#include "base/log.h"

#include <gio/gio.h>

#include <cstdlib>

namespace fm::platform {

namespace {
constexpr int kCallTimeoutMs = 1000;  // a busy desktop must not hold the frame for long
}

struct DbusNotifier::Bus {
    GDBusConnection* connection = nullptr;
    ~Bus() {
        if (connection) g_object_unref(connection);
    }
};

DbusNotifier::DbusNotifier(std::string appName) : appName_(std::move(appName)) {}
DbusNotifier::~DbusNotifier() = default;

bool DbusNotifier::connect() {
    if (bus_) return true;
    if (failed_) return false;
    // Without an address GIO would try to start a bus of its own; there is none to talk to.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) {
        eng::log::info("notifications: no session bus; reminders are written to the log");
        failed_ = true;
        return false;
    }
    GError* error = nullptr;
    GDBusConnection* c = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!c) {
        eng::log::info(
            "notifications: cannot reach the session bus ({}); reminders are "
            "written to the log",
            error ? error->message : "no reason given");
        if (error) g_error_free(error);
        failed_ = true;
        return false;
    }
    bus_ = std::make_unique<Bus>();
    bus_->connection = c;
    return true;
}

bool DbusNotifier::show(const std::string& title, const std::string& message) {
    if (!connect()) return fallback_.show(title, message);
    GError* error = nullptr;
    // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout)
    GVariant* reply = g_dbus_connection_call_sync(
        bus_->connection, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
        "org.freedesktop.Notifications", "Notify",
        g_variant_new("(susssasa{sv}i)", appName_.c_str(), 0u, "", title.c_str(), message.c_str(),
                      static_cast<GVariantBuilder*>(nullptr),
                      static_cast<GVariantBuilder*>(nullptr), -1),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
    if (!reply) {
        eng::log::info("notifications: the desktop did not take the notification ({})",
                       error ? error->message : "no reason given");
        if (error) g_error_free(error);
        return fallback_.show(title, message);
    }
    g_variant_unref(reply);
    return true;
}

}  // namespace fm::platform
