/*
 * Carries frames from the receiving thread to the game's. OnRecvNetPacket queues them, and Pump
 * takes them out and offers each to the layers in turn until one consumes it. Init must run before
 * Pump does anything, and the byte count has to match the queue, as IsFull relies on it.
 */
#include "net/tcp/NetDispatcher.h"

#include "net/tcp/NetAccessMgr.h"
#include "net/tcp/NetMessageMgr.h"

namespace QN::Core {

void NetDispatcher::Init() {
    m_Inited = true;
    while (Take()) {
    }
    NetAccessMgr::I().Init();
    NetMessageMgr::I().Init();
    m_LayerList = {&NetAccessMgr::I(), &NetMessageMgr::I()};
}

void NetDispatcher::OnUpdate() {
    NetAccessMgr::I().OnUpdate();
    NetMessageMgr::I().OnUpdate();
}

void NetDispatcher::Reset() {
    m_Inited = false;
    while (Take()) {
    }
    m_LayerList.clear();
    NetAccessMgr::I().Reset();
    NetMessageMgr::I().Reset();
}

void NetDispatcher::Pump() {
    const auto deadline = std::chrono::steady_clock::now() + MAX_INVOKE_TICK;
    for (int count = 0; m_Inited && count < MAX_INVOKE_COUNT; ++count) {
        const std::optional<NetPacket> packet = Take();
        if (!packet) return;
        Offer(*packet);
        // Checked after the offer, so even a slow frame is followed by progress on the next call.
        if (std::chrono::steady_clock::now() > deadline) return;
    }
}

void NetDispatcher::OnRecvNetPacket(NetPacket packet) {
    // Counted before it is queued: otherwise Take on another thread could subtract first and wrap
    // the unsigned count.
    mWaitingBytes_ += packet.Body.size();
    m_NetPacketQueue.Enqueue(std::move(packet));
}

std::optional<NetPacket> NetDispatcher::Take() {
    std::optional<NetPacket> packet = m_NetPacketQueue.TryDequeue();
    if (packet) mWaitingBytes_ -= packet->Body.size();
    return packet;
}

void NetDispatcher::Offer(const NetPacket& packet) {
    // By index, as a handler may reset the chain.
    for (size_t i = 0; i < m_LayerList.size(); ++i) {
        if (m_LayerList[i]->HandleNetPacket(packet)) return;
    }
}

}  // namespace QN::Core
