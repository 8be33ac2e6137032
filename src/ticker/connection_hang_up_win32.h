#pragma once
// Ending a download's connection without reading the rest of the reply. WinINet, closing a
// request whose reply was not read to its end, may first read and throw away whatever keeps
// arriving (wine's does, for as long as the server sends without a pause: a reply that declares
// gigabytes is then hundreds of megabytes and half a minute). WinINet does not hand out its
// socket, so this finds the process's connections to the server by their peer address and shuts
// them in both directions: the server sees the hang-up at once, and the read that closing the
// request makes ends with nothing more.

#include <cstdint>
#include <string>

// Shuts every connected socket of this process whose peer is `host` (resolved) at `port`.
// Returns how many it shut.
int HangUpConnectionsTo(const std::string& host, uint16_t port);
