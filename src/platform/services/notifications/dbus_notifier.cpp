#include "platform/services/notifications/dbus_notifier.h"

#include "base/log.h"
#include "platform/device/shared_library.h"

#include <gio/gio.h>

#include <cstdlib>

namespace fm::platform {

namespace {
constexpr int kCallTimeoutMs = 1000;  // a busy desktop must not hold the frame for long

// GIO (with GLib) is opened by the first notification a session bus could carry: most runs
// show none, and a start need not load it.
struct Gio {
    SharedLibrary lib{"libgio-2.0.so.0"};
    decltype(&::g_bus_get_sync) busGetSync = nullptr;
    decltype(&::g_dbus_connection_call_sync) callSync = nullptr;
    decltype(&::g_variant_new) variantNew = nullptr;
    decltype(&::g_variant_unref) variantUnref = nullptr;
    decltype(&::g_object_unref) objectUnref = nullptr;
    decltype(&::g_error_free) errorFree = nullptr;
    bool ok = false;

    Gio() {
        ok = lib.bind(busGetSync, "g_bus_get_sync") &&
             lib.bind(callSync, "g_dbus_connection_call_sync") &&
             lib.bind(variantNew, "g_variant_new") && lib.bind(variantUnref, "g_variant_unref") &&
             lib.bind(objectUnref, "g_object_unref") && lib.bind(errorFree, "g_error_free");
    }
};

const Gio& gio() {
    static const Gio g;
    return g;
}
}  // namespace

struct DbusNotifier::Bus {
    GDBusConnection* connection = nullptr;
    ~Bus() {
        if (connection) gio().objectUnref(connection);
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
    const Gio& g = gio();
    if (!g.ok) {
        eng::log::info("notifications: {}; reminders are written to the log", g.lib.problem());
        failed_ = true;
        return false;
    }
    GError* error = nullptr;
    GDBusConnection* c = g.busGetSync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!c) {
        eng::log::info(
            "notifications: cannot reach the session bus ({}); reminders are "
            "written to the log",
            error ? error->message : "no reason given");
        if (error) g.errorFree(error);
        failed_ = true;
        return false;
    }
    bus_ = std::make_unique<Bus>();
    bus_->connection = c;
    return true;
}

bool DbusNotifier::show(const std::string& title, const std::string& message) {
    if (!connect()) return fallback_.show(title, message);
    const Gio& g = gio();
    GError* error = nullptr;
    // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout).
    // A GVariantType is its type string.
    GVariant* reply =
        g.callSync(bus_->connection, "org.freedesktop.Notifications",
                   "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "Notify",
                   g.variantNew("(susssasa{sv}i)", appName_.c_str(), 0u, "", title.c_str(),
                                message.c_str(), static_cast<GVariantBuilder*>(nullptr),
                                static_cast<GVariantBuilder*>(nullptr), -1),
                   reinterpret_cast<const GVariantType*>("(u)"), G_DBUS_CALL_FLAGS_NONE,
                   kCallTimeoutMs, nullptr, &error);
    if (!reply) {
        eng::log::info("notifications: the desktop did not take the notification ({})",
                       error ? error->message : "no reason given");
        if (error) g.errorFree(error);
        return fallback_.show(title, message);
    }
    g.variantUnref(reply);
    return true;
}

}  // namespace fm::platform
