#pragma once

#include <atomic>
#include <chrono>
#include <vector>

#include "framework/collections/ConcurrentQueue.h"
#include "framework/singletons/CoreSingleton.h"
#include "net/tcp/INetHandler.h"

namespace QN::Core {

/// Queues the received frames and offers them to the access layer and then the message layer, within a budget for
/// each frame of the game, so that a burst never stalls one.
class NetDispatcher final : public Singleton<NetDispatcher> {
public:
    static constexpr int MAX_INVOKE_COUNT = 50;
    static constexpr std::chrono::milliseconds MAX_INVOKE_TICK{25};
    static constexpr size_t kMaxWaitingFrames = 1024;
    static constexpr size_t kMaxWaitingBytes = 8 << 20;

    void Init() override;
    void OnUpdate() override;
    /// A handler may call this while it is being offered a frame.
    void Reset();
    void Pump();

    // These three are safe on any thread.

    void OnRecvNetPacket(NetPacket packet);
    size_t WaitingCount() const { return m_NetPacketQueue.Count(); }
    /// The client stops reading meanwhile.
    bool IsFull() const { return WaitingCount() >= kMaxWaitingFrames || mWaitingBytes_ >= kMaxWaitingBytes; }

private:
    std::optional<NetPacket> Take();
    void Offer(const NetPacket& packet);

    ConcurrentQueue<NetPacket> m_NetPacketQueue;
    std::atomic<size_t> mWaitingBytes_ = 0;
    std::vector<INetHandler*> m_LayerList;
    bool m_Inited = false;
};

}  // namespace QN::Core
