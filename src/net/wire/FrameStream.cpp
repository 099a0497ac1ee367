/*
 * Cuts a socket's byte stream into frames and writes queued frames back to it. Reading goes piece
 * by piece, a header and then its body, while the buffer remembers how far the current piece has
 * come. Writing keeps its place in the same way, so both can stop at any byte and resume at the
 * next call.
 */
#include "net/wire/FrameStream.h"

#include <cerrno>
#include <utility>

namespace wire {
namespace {

constexpr int kMaxReadsAtOnce = 4096;
constexpr size_t kMaxBytesAtOnce = 4 << 20;

FrameStream::Result ResultOf(int error) {
    // These errors pass with time, so the stream stays open and the caller just tries again later.
    const bool tryLater = error == EAGAIN || error == EINPROGRESS || error == ENOBUFS || error == EINTR;
    return tryLater ? FrameStream::Result{} : FrameStream::Result{FrameStream::Status::eSocketError, error};
}

}  // namespace

FrameStream::Result FrameStream::Read(Socket& socket, const std::function<void(NetPacket)>& deliver,
                                      const std::function<bool()>& isFull) {
    size_t total = 0;
    // The limits are tested before each read, so the last one may carry the total past the byte
    // limit.
    for (int reads = 0; reads < kMaxReadsAtOnce && total < kMaxBytesAtOnce && !(isFull && isFull()); ++reads) {
        const auto [bytes, error] = socket.Receive(m_ReadBuffer.Rest());
        if (error != 0) return ResultOf(error);
        if (bytes == 0) return {Status::eClosedByPeer};
        total += bytes;
        m_ReadBuffer.Advance(bytes);
        if (m_ReadBuffer.ReachEnd() && !TakePiece(deliver)) return {Status::eBadHeader};
    }
    return {};
}

bool FrameStream::TakePiece(const std::function<void(NetPacket)>& deliver) {
    NetPacket& packet = m_CurrentReadNetPacket;
    if (m_RecvState == RecvState::RS_BODY) {
        // The buffer may be larger than this body, since it keeps the size of the largest piece so
        // far; hence the explicit length.
        packet.Body.assign(m_ReadBuffer.Buffer.data(), packet.Length);
    } else if (!packet.ParseHeaderFromBuffer(m_ReadBuffer.Buffer)) {
        return false;
    } else if (packet.Length > 0) {
        m_RecvState = RecvState::RS_BODY;
        m_ReadBuffer.BeginPiece(packet.Length);
        return true;
    }
    // The state is reset before the callback runs, so the callback finds the stream waiting for a
    // new header. A frame without a body comes here straight from its header.
    ExpectHeader();
    deliver(std::exchange(packet, {}));
    return true;
}

FrameStream::Result FrameStream::Write(Socket& socket) {
    // The overflow is reported once; the frames still queued are dropped with it.
    if (std::exchange(mOverflowed_, false)) {
        m_NetPacketQueue.clear();
        return {Status::eSocketError, ENOBUFS};
    }
    while (HasUnsent()) {
        // The next frame is copied in after the last byte of the previous one has gone. If the
        // socket takes 100 of 300 bytes, Rest starts at byte 100 next time.
        if (m_SendBuffer.ReachEnd()) {
            const NetPacket& next = m_NetPacketQueue.front();
            m_SendBuffer.BeginPiece(next.Length + NetPacket::HEADER_SIZE);
            next.WritePacketToBuffer(m_SendBuffer.Buffer);
            m_NetPacketQueue.pop_front();
        }
        const auto [bytes, error] = socket.Send(m_SendBuffer.Rest());
        if (error != 0) return ResultOf(error);
        m_SendBuffer.Advance(bytes);
    }
    return {};
}

void FrameStream::Queue(NetPacket packet) {
    packet.Length = static_cast<int32_t>(packet.Body.size());
    if (m_NetPacketQueue.size() < kMaxQueuedFrames) {
        m_NetPacketQueue.push_back(std::move(packet));
    } else {
        mOverflowed_ = true;
    }
}

void FrameStream::DropPartialFrames() {
    ExpectHeader();
    // An empty piece counts as fully sent, so Write goes on with the next whole frame.
    m_SendBuffer.BeginPiece(0);
}

void FrameStream::ExpectHeader() {
    m_RecvState = RecvState::RS_HEADER;
    m_ReadBuffer.BeginPiece(NetPacket::HEADER_SIZE);
}

}  // namespace wire
