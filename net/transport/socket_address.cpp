/*
 * Resolves a host name to socket addresses through getaddrinfo, and prints such an address as
 * text. Each result is copied out of the list the system allocates, so the returned vector
 * outlives that list. The resolver returns at least one address or throws.
 */
#include "net/transport/socket_address.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstring>
#include <stdexcept>

namespace Modules::ServerConnection {

std::string SocketAddress::ToString() const {
    char text[INET6_ADDRSTRLEN] = {};
    int port = 0;
    if (Family() == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&Storage);
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (Family() == AF_INET6) {
        const auto* in = reinterpret_cast<const sockaddr_in6*>(&Storage);
        inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
        port = ntohs(in->sin6_port);
        // The brackets set the port apart from the colons of the address: ::1 with port 443 prints
        // as [::1]:443.
        std::string bracketed = "[";
        bracketed.append(text).append("]:").append(std::to_string(port));
        return bracketed;
    }
    // Any family but the two above leaves the text empty and the port 0, so a default-constructed
    // address prints as ":0".
    std::string plain = text;
    plain.append(":").append(std::to_string(port));
    return plain;
}

std::vector<SocketAddress> ResolveWithSystem(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type, getaddrinfo may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int code = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (code != 0) throw std::runtime_error("Get host address " + host + ": " + gai_strerror(code));
    std::vector<SocketAddress> addresses;
    for (const addrinfo* at = found; at != nullptr; at = at->ai_next) {
        // A longer address would overrun Storage in the copy below.
        if (at->ai_addrlen > sizeof(sockaddr_storage)) continue;
        SocketAddress address;
        std::memcpy(&address.Storage, at->ai_addr, at->ai_addrlen);
        address.Length = static_cast<socklen_t>(at->ai_addrlen);
        addresses.push_back(address);
    }
    freeaddrinfo(found);
    if (addresses.empty()) throw std::runtime_error("Get host address " + host + ": no address");
    return addresses;
}

}  // namespace Modules::ServerConnection
