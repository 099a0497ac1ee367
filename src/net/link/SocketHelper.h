#pragma once

#include "net/wire/Socket.h"

namespace QN::Core {

struct SocketHelper {
    /// Has the system probe an idle link, so that a dead one is noticed. Errors are ignored.
    static void KeepAlive(const wire::Socket& socket);
};

}  // namespace QN::Core
