/*
 * Turns a host name into numeric addresses without blocking the caller. An empty name or an IP
 * literal is answered in the constructor; other names go to a detached thread. That thread and the
 * object share one Answer, which may be read once its done flag is set.
 */
#include "net/link/HostLookup.h"

#include <netdb.h>

#include <thread>

#include "net/wire/Socket.h"

namespace QN::Core {
namespace {

std::vector<std::string> AddressesOf(const addrinfo* list, int family) {
    std::vector<std::string> addresses;
    for (const addrinfo* entry = list; entry; entry = entry->ai_next) {
        char text[NI_MAXHOST];
        if (entry->ai_family == family &&
            getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0) {
            addresses.emplace_back(text);
        }
    }
    return addresses;
}

}  // namespace

HostLookup::HostLookup(const std::string& host) {
    if (host.empty()) {
        mAnswer_->error = "no host is set";
    } else if (wire::Socket::IsIpLiteral(host)) {
        mAnswer_->addresses = {host};
    } else {
        // The thread owns a copy of the host and a share of the answer, so it can finish after the
        // HostLookup is destroyed.
        std::thread([host, answer = mAnswer_] { Resolve(host, *answer); }).detach();
        return;
    }
    mAnswer_->done = true;
}

void HostLookup::Resolve(const std::string& host, Answer& answer) {
    // Naming one socket type keeps the resolver from listing an address once for each type.
    const addrinfo hints{.ai_socktype = SOCK_STREAM};
    addrinfo* list = nullptr;
    const int failure = getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (failure == 0) {
        answer.addresses = AddressesOf(list, AF_INET);
        if (answer.addresses.empty()) answer.addresses = AddressesOf(list, AF_INET6);
        freeaddrinfo(list);
    } else if (failure != EAI_NODATA) {
        answer.error = gai_strerror(failure);
    }
    // Must stay last: setting the atomic flag is what makes the addresses and the error visible to
    // the thread that polls it.
    answer.done = true;
}

}  // namespace QN::Core
