#pragma once
// One resolved address of the event server, as the socket calls take it, and the resolver seam
// the socket transport resolves through (the system's getaddrinfo unless a test hands another).

#include <sys/socket.h>

#include <functional>
#include <string>
#include <vector>

namespace Modules::ServerConnection {

struct SocketAddress {
    sockaddr_storage Storage{};
    socklen_t Length = 0;

    int Family() const { return Storage.ss_family; }
    std::string ToString() const;
};

// Resolves a host to its TCP addresses for the port; throws std::runtime_error on failure.
using Resolver = std::function<std::vector<SocketAddress>(const std::string& host, int port)>;

std::vector<SocketAddress> ResolveWithSystem(const std::string& host, int port);

}  // namespace Modules::ServerConnection
