#include "ticker/connection_hang_up_win32.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstring>
#include <vector>

namespace {

// Socket handles of a process are small multiples of four; a process of this size never has
// one beyond this.
constexpr uintptr_t kLastHandle = 0x10000;

bool SameAddress(const sockaddr_storage& a, const sockaddr* b) {
    if (a.ss_family != b->sa_family) return false;
    if (a.ss_family == AF_INET) {
        const auto& x = reinterpret_cast<const sockaddr_in&>(a);
        const auto& y = *reinterpret_cast<const sockaddr_in*>(b);
        return x.sin_port == y.sin_port && x.sin_addr.s_addr == y.sin_addr.s_addr;
    }
    if (a.ss_family == AF_INET6) {
        const auto& x = reinterpret_cast<const sockaddr_in6&>(a);
        const auto& y = *reinterpret_cast<const sockaddr_in6*>(b);
        return x.sin6_port == y.sin6_port && std::memcmp(&x.sin6_addr, &y.sin6_addr, sizeof(x.sin6_addr)) == 0;
    }
    return false;
}

}  // namespace

int HangUpConnectionsTo(const std::string& host, uint16_t port) {
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return 0;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    int shut = 0;
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) == 0) {
        for (uintptr_t handle = 4; handle <= kLastHandle; handle += 4) {
            const SOCKET s = static_cast<SOCKET>(handle);
            sockaddr_storage peer{};
            int length = sizeof(peer);
            if (getpeername(s, reinterpret_cast<sockaddr*>(&peer), &length) != 0) continue;
            for (const addrinfo* a = found; a; a = a->ai_next) {
                if (!SameAddress(peer, a->ai_addr)) continue;
                if (shutdown(s, SD_BOTH) == 0) ++shut;
                break;
            }
        }
        freeaddrinfo(found);
    }
    WSACleanup();
    return shut;
}
