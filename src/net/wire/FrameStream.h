#pragma once

#include <deque>
#include <functional>

#include "net/wire/NetBuffer.h"
#include "net/wire/NetPacket.h"
#include "net/wire/Socket.h"

namespace wire {

/// Turns the bytes of a socket into frames and back, however they are cut. It never waits. Either end can use it.
class FrameStream {
public:
    using NetPacket = QN::Core::NetPacket;

    enum class Status { eOpen, eClosedByPeer, eBadHeader, eSocketError };
    struct Result {
        Status status = Status::eOpen;
        /// The errno of eSocketError.
        int error = 0;
    };

    /// A peer that lets this many frames pile up has stopped reading.
    static constexpr size_t kMaxQueuedFrames = 4096;

    FrameStream() { DropPartialFrames(); }

    /// Delivers the frames that have arrived. It leaves the rest in the socket once `isFull` says so, or after a
    /// bounded amount of work, so a peer that never stops sending is slowed down by TCP itself.
    Result Read(Socket& socket, const std::function<void(NetPacket)>& deliver,
                const std::function<bool()>& isFull = {});
    /// Sends as much of the queue as the socket takes. A queue that has overflowed is an error.
    Result Write(Socket& socket);

    void Queue(NetPacket packet);
    bool HasUnsent() const { return !m_SendBuffer.ReachEnd() || !m_NetPacketQueue.empty(); }
    /// For a new connection, which must not go on in the middle of an old frame. Whole frames stay queued.
    void DropPartialFrames();

private:
    enum class RecvState { RS_HEADER = 1, RS_BODY = 2 };

    void ExpectHeader();
    /// False for a header that is refused.
    bool TakePiece(const std::function<void(NetPacket)>& deliver);

    RecvState m_RecvState = RecvState::RS_HEADER;
    NetPacket m_CurrentReadNetPacket;
    QN::Core::NetBuffer m_ReadBuffer;
    QN::Core::NetBuffer m_SendBuffer;
    std::deque<NetPacket> m_NetPacketQueue;
    bool mOverflowed_ = false;
};

}  // namespace wire
