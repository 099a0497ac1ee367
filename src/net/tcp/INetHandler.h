#pragma once

#include "net/wire/NetPacket.h"

namespace QN::Core {

/// A link of the dispatcher's chain.
class INetHandler {
public:
    /// True when the frame is consumed, and goes no further.
    virtual bool HandleNetPacket(const NetPacket& packet) = 0;

protected:
    ~INetHandler() = default;
};

}  // namespace QN::Core
