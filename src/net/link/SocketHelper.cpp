/*
 * Turns on TCP keep-alive for a socket through its descriptor.
 */
#include "net/link/SocketHelper.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace QN::Core {

void SocketHelper::KeepAlive(const wire::Socket& socket) {
    // After 5 seconds without traffic the system sends a probe, then one each second while no
    // answer comes; how many may fail is left to the system's setting.
    constexpr int kIdleSeconds = 5;
    constexpr int kSecondsBetweenProbes = 1;
    const auto set = [&](int level, int option, int value) {
        setsockopt(socket.Descriptor(), level, option, &value, sizeof value);
    };
    set(SOL_SOCKET, SO_KEEPALIVE, 1);
    set(IPPROTO_TCP, TCP_KEEPIDLE, kIdleSeconds);
    set(IPPROTO_TCP, TCP_KEEPINTVL, kSecondsBetweenProbes);
}

}  // namespace QN::Core
