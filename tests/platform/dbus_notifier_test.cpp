// The desktop notifier: a notification reaches the freedesktop notification service on the
// session bus, and without a bus it falls back to a log line.
#include "platform/services/notifications/dbus_notifier.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fm::platform {
namespace {

// The argument types in order, susssasa{sv}i, have to agree with the format string in onCall.
// GDBus checks incoming calls against this description before it hands them to the handler.
constexpr const char* kServiceXml = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
  </interface>
</node>)";

/// A stand-in for the desktop's notification service, answering on its own thread; it keeps
/// "app|summary|body" for each notification.
class FakeNotificationService {
public:
    // Returns only when the service thread has finished its set-up, so a test cannot send before
    // the name is taken. Set-up that failed ends the wait as well, which is why callers check
    // serving() afterwards.
    explicit FakeNotificationService(std::string address) : address_(std::move(address)) {
        // Started in the body and not in the initialiser list: thread_ is declared before the
        // mutex and the flags that run() uses, and those must exist first.
        thread_ = std::thread([this] { run(); });
        std::unique_lock lock(mutex_);
        readyChanged_.wait(lock, [this] { return ready_; });
    }
    // The flag is set before the wake-up, so the loop, blocked in an iteration, finds it set when
    // it returns. The join keeps the members alive until the thread has stopped using them.
    ~FakeNotificationService() {
        stop_ = true;
        g_main_context_wakeup(context_);
        thread_.join();
    }
    bool serving() const { return serving_; }
    // Returns a copy made under the lock, because the service thread may be adding to the list.
    std::vector<std::string> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    // Runs on the service thread, from the loop in run(), and gets the object through the user
    // data given at registration.
    static void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                       const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                       gpointer self) {
        auto* service = static_cast<FakeNotificationService*>(self);
        const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        guint32 replaces = 0;
        gint32 timeout = 0;
        GVariant *actions = nullptr, *hints = nullptr;
        // The "&s" strings are borrowed from parameters and must not be freed. The two "@" values
        // are new references, so they are released below.
        g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &app, &replaces, &icon, &summary, &body,
                      &actions, &hints, &timeout);
        {
            // The entry is stored before the reply is sent, so a caller that waits for the reply
            // will find it in received(). The block drops the lock before the reply.
            std::lock_guard lock(service->mutex_);
            service->received_.push_back(std::string(method) + ":" + app + "|" + summary + "|" +
                                         body);
        }
        g_variant_unref(actions);
        g_variant_unref(hints);
        // The reply must be a tuple with one unsigned number, as the description declares, and
        // this call also takes over the invocation.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 7u));
    }

    void run() {
        context_ = g_main_context_new();
        // Must come before the registration: GDBus delivers calls to the context that is the
        // thread's default at that moment, and this thread iterates this one.
        g_main_context_push_thread_default(context_);
        GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
            address_.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kServiceXml, nullptr);
        static const GDBusInterfaceVTable vtable = {onCall, nullptr, nullptr, {}};
        // The object is registered before the name is requested, so a call that arrives as soon as
        // the name is owned finds its handler. If a step fails, serving_ stays false.
        if (bus && node &&
            g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications",
                                              node->interfaces[0], &vtable, this, nullptr,
                                              nullptr) != 0) {
            GVariant* reply = g_dbus_connection_call_sync(
                bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
            serving_ = reply != nullptr;
            if (reply) g_variant_unref(reply);
        }
        {
            // Reached after failures too, otherwise the constructor would wait for ever. Changing
            // the flag under the mutex means the waiting side cannot miss the notification.
            std::lock_guard lock(mutex_);
            ready_ = true;
        }
        readyChanged_.notify_all();
        // TRUE makes each iteration sleep until there is work or a wake-up, so the loop does not
        // spin.
        while (!stop_)
            g_main_context_iteration(context_, TRUE);
        if (node) g_dbus_node_info_unref(node);
        if (bus) {
            g_dbus_connection_close_sync(bus, nullptr, nullptr);
            g_object_unref(bus);
        }
        g_main_context_pop_thread_default(context_);
        g_main_context_unref(context_);
    }

    std::string address_;
    std::thread thread_;
    GMainContext* context_ = nullptr;
    // Atomic because the destructor writes it on one thread while the loop reads it on another.
    std::atomic<bool> stop_{false};
    std::atomic<bool> serving_{false};
    // Guards ready_ and received_.
    std::mutex mutex_;
    std::condition_variable readyChanged_;
    bool ready_ = false;
    std::vector<std::string> received_;
};

TEST(DbusNotifier, ANotificationReachesTheDesktopServiceOnTheSessionBus) {
    // Checked first, because the test bus needs this program to start.
    gchar* daemon = g_find_program_in_path("dbus-daemon");
    if (!daemon) GTEST_SKIP() << "no dbus-daemon on this machine to run a private session bus";
    g_free(daemon);
    GTestDBus* bus = g_test_dbus_new(G_TEST_DBUS_NONE);
    g_test_dbus_up(bus);  // also points DBUS_SESSION_BUS_ADDRESS at it
    {
        // The service and the notifier live in an inner block, so both are gone before the bus is
        // shut down.
        FakeNotificationService service(g_test_dbus_get_bus_address(bus));
        ASSERT_TRUE(service.serving());
        DbusNotifier notifier("Fletchmoor");
        EXPECT_TRUE(notifier.show("Fletchmoor", "A new chest"));
        EXPECT_TRUE(notifier.show("Fletchmoor", "Another chest"));
        EXPECT_EQ(service.received(),
                  (std::vector<std::string>{"Notify:Fletchmoor|Fletchmoor|A new chest",
                                            "Notify:Fletchmoor|Fletchmoor|Another chest"}));
    }
    g_test_dbus_down(bus);
    g_object_unref(bus);
}

TEST(DbusNotifier, WithoutASessionBusANotificationIsOnlyLogged) {
    const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied, since the pointer from getenv may not survive the unsetenv that follows.
    const std::string saved = before ? before : "";
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    DbusNotifier notifier("Fletchmoor");
    // False tells the caller that no desktop service took the message; the second call must give
    // the same answer.
    EXPECT_FALSE(notifier.show("Fletchmoor", "A new chest"));
    EXPECT_FALSE(notifier.show("Fletchmoor", "Another chest"));
    // Restored only if it was set before, so that an absent variable does not come back as an
    // empty one.
    if (before) ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
}

}  // namespace
}  // namespace fm::platform
