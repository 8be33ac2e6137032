#include "tavro/desktop_notices.h"

#include <dbus/dbus.h>

#include <cstdint>

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr int32_t kShownMs = 10000;

}  // namespace

// The connection is the program's own (private), so closing it touches no other user of the bus.
struct DesktopNotices::Bus {
    DBusConnection* connection = nullptr;
    bool tried = false;
    ~Bus() {
        if (!connection) return;
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
    bool Connect() {
        if (tried) return connection != nullptr;
        tried = true;
        DBusError error;
        dbus_error_init(&error);
        connection = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
        dbus_error_free(&error);
        if (connection) dbus_connection_set_exit_on_disconnect(connection, FALSE);
        return connection != nullptr;
    }
};

DesktopNotices::DesktopNotices() : bus_(std::make_unique<Bus>()) {}
DesktopNotices::~DesktopNotices() = default;

bool DesktopNotices::Show(const std::string& summary, const std::string& body) {
    if (!bus_->Connect() || !dbus_connection_get_is_connected(bus_->connection)) return false;
    // Only a service that is there now: asking the bus to start one could keep the program waiting.
    DBusError error;
    dbus_error_init(&error);
    const bool there = dbus_bus_name_has_owner(bus_->connection, kService, &error);
    dbus_error_free(&error);
    if (!there) return false;

    DBusMessage* call = dbus_message_new_method_call(kService, kPath, kService, "Notify");
    if (!call) return false;
    const char* app = "Flerin Tavro";
    const dbus_uint32_t replaces = 0;
    const char* icon = "";
    const char* summaryText = summary.c_str();
    const char* bodyText = body.c_str();
    const dbus_int32_t timeout = kShownMs;
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call, &args);
    bool built = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summaryText) &&
                 dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &bodyText);
    built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
            dbus_message_iter_close_container(&args, &actions);
    built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
            dbus_message_iter_close_container(&args, &hints);
    built = built && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
    // The reply (the notification's id) is of no use: none is waited for.
    dbus_message_set_no_reply(call, TRUE);
    const bool sent = built && dbus_connection_send(bus_->connection, call, nullptr);
    dbus_message_unref(call);
    if (sent) dbus_connection_flush(bus_->connection);
    return sent;
}
