#pragma once

#include <cstdint>
#include <memory>

#include "net/http/Protocol.h"

/// How a request is to be delivered. Only NetManager's wait for the cache tells them apart.
enum class SendType { eUDP, eCache, eCacheForce, eMemoryCache, eLoop, eForceLoop, eForceOnce };

/// An HTTP request in the form in which it is queued and kept.
struct NetCache {
    uint16_t sendCode = 0;
    int32_t tryCount = 0;
    std::shared_ptr<Protocol<>> data;

    static NetCache Of(const std::shared_ptr<Protocol<>>& message) { return {message->SendCode(), 0, message}; }
    /// A record to keep: the cache and whoever added it share it, so its tries are counted once, wherever it lies.
    static std::shared_ptr<NetCache> Kept(const std::shared_ptr<Protocol<>>& message) {
        return std::make_shared<NetCache>(Of(message));
    }
    bool operator==(const NetCache&) const = default;
};
