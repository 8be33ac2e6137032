#pragma once
// Desktop notifications through the session's notification service (the freedesktop.org
// org.freedesktop.Notifications interface on the D-Bus session bus), where a desktop runs one.
// Nothing waits for the service: a notification is sent and forgotten, and without a session bus
// or a service on it nothing is shown and nothing is said.

#include <memory>
#include <string>

class DesktopNotices {
public:
    DesktopNotices();
    ~DesktopNotices();
    DesktopNotices(const DesktopNotices&) = delete;
    DesktopNotices& operator=(const DesktopNotices&) = delete;

    // Sends one notification; false when no service took it (no session bus, no service there).
    bool Show(const std::string& summary, const std::string& body);

private:
    struct Bus;
    std::unique_ptr<Bus> bus_;
};
