// Desktop notifications against a session bus of the test's own (Debian's dbus-daemon) with a
// notification service of the test's own on it: what the service receives, and that without a
// bus or a service nothing fails loudly or waits.

#include "tavro/desktop_notices.h"

#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A session bus for the test, gone with the object; the address is empty when none could start.
class PrivateBus {
public:
    PrivateBus() {
        FILE* out = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
        if (!out) return;
        char line[512];
        if (fgets(line, sizeof line, out)) address_ = Trimmed(line);
        if (fgets(line, sizeof line, out)) pid_ = std::atoi(line);
        pclose(out);
    }
    ~PrivateBus() {
        if (pid_ > 0) kill(pid_, SIGTERM);
    }
    const std::string& Address() const { return address_; }

private:
    static std::string Trimmed(std::string s) {
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        return s;
    }
    std::string address_;
    int pid_ = 0;
};

// The session bus the code under test finds, for the scope of the object.
class SessionAddress {
public:
    explicit SessionAddress(const std::string& address) {
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) old_ = old, had_ = true;
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    }
    ~SessionAddress() {
        if (had_)
            setenv("DBUS_SESSION_BUS_ADDRESS", old_.c_str(), 1);
        else
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

private:
    std::string old_;
    bool had_ = false;
};

// A notification service: owns the well-known name and collects the summaries and bodies of
// the Notify calls it receives.
class FakeService {
public:
    explicit FakeService(const std::string& address) {
        DBusError error;
        dbus_error_init(&error);
        connection_ = dbus_connection_open_private(address.c_str(), &error);
        if (connection_ && dbus_bus_register(connection_, &error))
            owned_ = dbus_bus_request_name(connection_, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE,
                                           &error) == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
        dbus_error_free(&error);
    }
    ~FakeService() {
        if (!connection_) return;
        dbus_connection_close(connection_);
        dbus_connection_unref(connection_);
    }
    bool Owned() const { return owned_; }
    // Waits up to two seconds for one Notify call: "summary|body", or empty.
    std::string NextNotify() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < until) {
            dbus_connection_read_write(connection_, 100);
            while (DBusMessage* m = dbus_connection_pop_message(connection_)) {
                std::string got;
                if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify")) {
                    const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
                    dbus_uint32_t replaces = 0;
                    DBusError error;
                    dbus_error_init(&error);
                    if (dbus_message_get_args(m, &error, DBUS_TYPE_STRING, &app, DBUS_TYPE_UINT32, &replaces,
                                              DBUS_TYPE_STRING, &icon, DBUS_TYPE_STRING, &summary, DBUS_TYPE_STRING,
                                              &body, DBUS_TYPE_INVALID))
                        got = std::string(app) + "|" + summary + "|" + body;
                    dbus_error_free(&error);
                }
                dbus_message_unref(m);
                if (!got.empty()) return got;
            }
        }
        return {};
    }

private:
    DBusConnection* connection_ = nullptr;
    bool owned_ = false;
};

TEST(DesktopNotices, ReachTheSessionsNotificationService) {
    PrivateBus bus;
    if (bus.Address().empty()) GTEST_SKIP() << "no dbus-daemon";
    SessionAddress session(bus.Address());
    {
        DesktopNotices notices;  // a bus, but nobody shows notifications on it
        EXPECT_FALSE(notices.Show("Flerin Tavro", "AutoPlay stopped."));
    }
    FakeService service(bus.Address());
    ASSERT_TRUE(service.Owned());
    DesktopNotices notices;
    EXPECT_TRUE(notices.Show("Flerin Tavro", "AutoPlay stopped: the rounds asked for are played."));
    EXPECT_EQ(service.NextNotify(), "Flerin Tavro|Flerin Tavro|AutoPlay stopped: the rounds asked for are played.");
    EXPECT_TRUE(notices.Show("Flerin Tavro", "second"));
    EXPECT_EQ(service.NextNotify(), "Flerin Tavro|Flerin Tavro|second");
}

TEST(DesktopNotices, WithoutASessionBusNothingIsShown) {
    SessionAddress session("unix:path=/nonexistent/flerin-tavro-test-bus");
    DesktopNotices notices;
    EXPECT_FALSE(notices.Show("Flerin Tavro", "AutoPlay stopped."));
    EXPECT_FALSE(notices.Show("Flerin Tavro", "again"));
}

}  // namespace
