/*
 * Carries one client's link between its socket and the service, as a chain of asynchronous steps.
 * Bytes gather in mReceived_, TakeFrames cuts whole frames from them, and OnFrame lets the link go
 * from handshake to acknowledgement to ready, the one state in which requests are served. What
 * goes out is queued by Send and written piece by piece by Write, while Tick, called from outside
 * with the time, sends heartbeats and ends links that overrun a limit. The pending callbacks hold
 * a shared pointer to the connection, so a shared_ptr must own it before Start. Close can come
 * between any two steps, which is why many of them ask IsOpen first.
 */
#include "backend/transport/GameConnection.h"

#include <asio/post.hpp>
#include <tuple>

#include "backend/core/Accounts.h"
#include "backend/core/Pushes.h"
#include "backend/core/Service.h"
#include "backend/store/Database.h"
#include "backend/transport/GameServer.h"
#include "backend/transport/HandshakeMemory.h"
#include "engine/core/base/Log.h"
#include "net/wire/ServerHandshake.h"
#include "net/wire/Xxtea.h"
#include "protocol/MessageBody.h"

namespace backend {
namespace {

using engine::Log;
namespace message = QN::Core::Message;

constexpr int64_t kBeatMillis = int64_t{GameServer::kHeartbeatSeconds} * 1000;
// Silence for twice the heartbeat and three seconds ends a link, as the client itself reckons.
constexpr int64_t kSilenceMillis = 2 * kBeatMillis + 3000;
// Ties the header's limit to the server's heartbeat: 2 * 10000 + 3000 = 23000 ms. A new heartbeat
// without a new kMostStallMillis stops the build here.
static_assert(GameConnection::kMostStallMillis == kSilenceMillis);
constexpr size_t kMaxUnsentFrames = 4096;

}  // namespace

GameConnection::GameConnection(GameServer& server, asio::ip::tcp::socket socket, std::string address)
    : mServer_(server), mSocket_(std::move(socket)), mAddress_(std::move(address)) {}

void GameConnection::Start() {
    // All the clocks start together. Left at 0, they could make the first Tick see a silence as
    // long as the clock's whole reading and close the link.
    mLastHeard_ = mLastBeat_ = mStarted_ = mLastAsked_ = mServer_.mClock_();
    Read();
}

std::optional<int64_t> GameConnection::WaitingSince() const {
    // While the server flies a battle for it, it is the server that the link waits on.
    if (!IsOpen() || mAwaitingReply_) return std::nullopt;
    // Before the login the wait counts from the link's start, so a peer that trickles bytes does
    // not look newly arrived. After it, only bytes still held count as a wait.
    if (mState_ != State::eReady || mAccount_.empty()) return mStarted_;
    if (!mReceived_.empty()) return mFrameStarted_;
    return std::nullopt;
}

void GameConnection::Close() {
    // Close can run twice, as closing the socket fails the pending read, whose callback calls
    // Close again. Remembering whether the socket was open tells the server of the loss once.
    const bool wasOpen = IsOpen();
    // A link that is already broken fails to shut down, which changes nothing here.
    asio::error_code ignored;
    std::ignore = mSocket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    std::ignore = mSocket_.close(ignored);
    mUnsent_.clear();
    mUnsentBytes_ = 0;
    mFrontSent_ = 0;
    mStalledSince_.reset();
    // The swap gives the buffer's memory back, where clear() would keep its capacity for as long
    // as the object lives.
    std::string().swap(mReceived_);
    if (wasOpen && !mAccount_.empty()) mServer_.OnLinkClosed(mAccount_);
}

void GameConnection::Read() {
    mSocket_.async_read_some(asio::buffer(mChunk_),
                             [self = shared_from_this()](const asio::error_code& error, size_t bytes) {
                                 // The peer's ordinary end of the link arrives as an error too,
                                 // and takes the same way out.
                                 if (error) return self->Close();
                                 self->OnBytes(bytes);
                             });
}

void GameConnection::OnBytes(size_t bytes) {
    const int64_t now = mServer_.mClock_();
    mLastHeard_ = now;
    if (!mServer_.MakeByteRoom(*this, bytes)) return;
    // The frame's time starts with its first bytes only, so sending the rest slowly does not
    // extend it.
    if (mReceived_.empty()) mFrameStarted_ = now;
    mReceived_.append(mChunk_.data(), bytes);
    TakeFrames();
}

bool GameConnection::MayCome(const NetPacket& header) const {
    if (mState_ == State::eHandshake) {
        // The cast turns a length below zero into a huge one: -1 becomes 4294967295, far over the
        // limit of 16384.
        return header.Type == NetPacket::TYPE_HANDSHAKE && static_cast<uint32_t>(header.Length) <= kMostHandshakeBytes;
    }
    return true;
}

void GameConnection::TakeFrames() {
    if (!IsOpen() || mAwaitingReply_) return;
    if (mReceived_.size() >= NetPacket::HEADER_SIZE) {
        NetPacket frame;
        // The header is judged as soon as it is complete, before the body is waited for or room is
        // reserved for it.
        if (!frame.ParseHeaderFromBuffer({mReceived_.data(), NetPacket::HEADER_SIZE}) || !MayCome(frame)) {
            Log::Warning("A client sent a frame that is out of bounds, and is dropped");
            return Close();
        }
        const size_t size = NetPacket::HEADER_SIZE + static_cast<size_t>(frame.Length);
        if (mReceived_.size() >= size) {
            frame.Body = mReceived_.substr(NetPacket::HEADER_SIZE, frame.Length);
            mReceived_.erase(0, size);
            // What is left after a whole frame begins now.
            mFrameStarted_ = mServer_.mClock_();
            if (!OnFrame(frame)) {
                Log::Warning("A client broke the protocol, and is dropped");
                return Close();
            }
            // One frame a turn: every other link is served before this one's next, and nothing more is read from it
            // meanwhile, so that a client that sends thousands at once holds up only itself.
            return asio::post(mSocket_.get_executor(), [self = shared_from_this()] { self->TakeFrames(); });
        }
        // Held at its own size, not at twice it, as growing by appends would.
        mReceived_.reserve(size);
    }
    Read();
}

// Each type is good in one state only. A second handshake therefore ends the link, and the session
// key cannot change once it is set. A heartbeat needs no work here, since OnBytes has already
// noted that the peer was heard.
bool GameConnection::OnFrame(const NetPacket& frame) {
    switch (frame.Type) {
        case NetPacket::TYPE_HANDSHAKE:
            return mState_ == State::eHandshake && OnHandshake(frame.Body);
        case NetPacket::TYPE_HANDSHAKE_ACK:
            if (mState_ != State::eAwaitAck) return false;
            mState_ = State::eReady;
            mLastBeat_ = mServer_.mClock_();
            return true;
        case NetPacket::TYPE_HEARTBEAT:
            return mState_ == State::eReady;
        case NetPacket::TYPE_DATA:
            return mState_ == State::eReady && OnData(frame.Body);
        default:
            return false;
    }
}

bool GameConnection::OnHandshake(const std::string& json) {
    const std::optional<wire::HandshakeSecrets> secrets = wire::OpenHandshake(json, mServer_.mKey_);
    if (!secrets || secrets->token.empty()) return false;
    // Asked only after the handshake has opened and has a token, so that unreadable ones are never
    // put to the memory.
    if (!HandshakeMemory::FirstSight(mServer_.mService_, secrets->wrappedKey)) {
        Log::Warning("A client played a handshake again that the server has taken before, and is dropped");
        return false;
    }
    mSessionKey_ = secrets->sessionKey;
    mDevice_ = secrets->token;
    // A device that comes back after its link was lost may send nothing for a while: it holds its account already.
    if (const std::optional<Account> account =
            mServer_.mService_.Locked([&](Database& db) { return Accounts::ByDevice(db, mDevice_); })) {
        SetAccount(account->uuid);
    }
    mState_ = State::eAwaitAck;
    // The answer already goes out under the session key from the handshake, so mSessionKey_ has to
    // be set before this.
    Send(NetPacket::TYPE_HANDSHAKE,
         wire::XxteaEncrypt(wire::HandshakeAccepted(GameServer::kHeartbeatSeconds), mSessionKey_));
    return true;
}

// False means that the bytes do not decipher, do not split into a message or are not a request,
// and the link ends. A request that the service refuses is no such breach: it is answered with an
// error status and the link goes on.
bool GameConnection::OnData(const std::string& cipher) {
    const std::optional<std::string> plain = wire::XxteaDecrypt(cipher, mSessionKey_);
    if (!plain) return false;
    const std::optional<QN::Core::MessageBody> body = QN::Core::SplitBody(*plain);
    if (!body || body->header.msgtype() != message::Request) return false;

    const uint64_t id = body->header.msgid();
    const uint32_t handler = body->header.handler();
    // A judged report's reply comes once its battle has been flown, on the judge's thread: it is handed to this link's
    // own, and the link serves nothing more of its peer's until then, so that its replies keep their order.
    ServeAnswer answer = mServer_.mService_.Serve(
        mDevice_, handler, body->payload, [self = shared_from_this(), id, handler](ServedReply served) {
            asio::post(self->mSocket_.get_executor(), [self, id, handler, served = std::move(served)] {
                self->OnServed(id, handler, served);
                self->mAwaitingReply_ = false;
                // The time that the flight took is not the peer's, so its silence and the frames
                // held meanwhile are counted from now.
                self->mLastHeard_ = self->mFrameStarted_ = self->mServer_.mClock_();
                self->TakeFrames();
            });
        });
    if (answer.unreadable) return false;
    if (answer.later) {
        mAwaitingReply_ = true;
        return true;
    }
    OnServed(id, handler, answer.reply);
    return true;
}

void GameConnection::OnServed(uint64_t id, uint32_t handler, const ServedReply& served) {
    if (!served.account.empty()) SetAccount(served.account);
    mLastAsked_ = mServer_.mClock_();
    // The reply is queued before the pushes are delivered, so a push back to this same link
    // follows the reply that caused it.
    SendData(message::Response, id, handler, served.refused, served.bytes);
    for (const Push& push : served.pushes) mServer_.Deliver(push);
}

// From no account to A, both calls are made; A again makes neither; from A to B only LinkFound is
// called. Both comparisons need the old value, so mAccount_ is set last.
void GameConnection::SetAccount(const std::string& uuid) {
    if (mAccount_.empty()) mServer_.mArrivals_.LoggedIn(mAddress_);
    if (mAccount_ != uuid) mServer_.mService_.LinkFound(uuid);
    mAccount_ = uuid;
}

void GameConnection::SendPush(const Push& push) {
    // A push that comes before the link is ready is dropped, not kept for later.
    if (mState_ != State::eReady) return;
    SendData(message::Notify, 0, push.handler, false, push.bytes);
}

void GameConnection::SendData(uint32_t msgType, uint64_t msgId, uint32_t handler, bool refused,
                              const std::string& bytes) {
    message::MessageHeader header;
    header.set_msgtype(static_cast<message::MessageType>(msgType));
    header.set_msgid(msgId);
    header.set_handler(handler);
    header.set_msgstatus(refused ? message::Error : message::Success);
    const int64_t now = mServer_.mUtc_();
    // Wall-clock time, split into seconds and the rest in nanoseconds: 1234567 ms gives 1234 s and
    // 567000000 ns.
    header.mutable_time()->set_seconds(now / 1000);
    header.mutable_time()->set_nanos(static_cast<int32_t>(now % 1000) * 1'000'000);
    Send(NetPacket::TYPE_DATA, wire::XxteaEncrypt(QN::Core::EncodeBody(header, bytes), mSessionKey_));
}

// Each limit is checked in turn and the first one passed ends the link. The comparisons are
// strict: a silence of 23000 ms is still allowed, 23001 is not. The handshake and login limits
// count from the link's start, so traffic does not extend them.
void GameConnection::Tick(int64_t now) {
    if (!IsOpen()) return;
    // Nothing is read from the peer while its report's battle is flown: what it sends meanwhile waits for the reply.
    if (mAwaitingReply_) mLastHeard_ = mFrameStarted_ = now;
    if (now - mLastHeard_ > kSilenceMillis) {
        Log::Info("A client fell silent, and its link is closed");
        return Close();
    }
    if (mState_ != State::eReady && now - mStarted_ > GameServer::kHandshakeMillis) {
        Log::Info("A client did not finish its handshake in time, and its link is closed");
        return Close();
    }
    if (mAccount_.empty() && now - mStarted_ > GameServer::kLoginMillis) {
        Log::Info("A client did not log in in time, and its link is closed");
        return Close();
    }
    if (!mReceived_.empty() && now - mFrameStarted_ > GameServer::kFrameMillis) {
        Log::Info("A client did not finish a frame in time, and its link is closed");
        return Close();
    }
    if (mStalledSince_ && now - *mStalledSince_ > kMostStallMillis) {
        Log::Info("A client took nothing of its replies for {} s, and its link is closed", kMostStallMillis / 1000);
        return Close();
    }
    if (mState_ == State::eReady && now - mLastBeat_ >= kBeatMillis) {
        // Set to now and not moved on by one beat, so a late tick sends one heartbeat and no burst
        // to catch up.
        mLastBeat_ = now;
        Send(NetPacket::TYPE_HEARTBEAT, {});
    }
}

void GameConnection::Send(uint8_t type, std::string body) {
    if (!IsOpen()) return;
    std::string frame = wire::FrameBytes(type, std::move(body));
    // The new frame counts towards the limit of 8388608 bytes: with 8388600 waiting, a frame of 8
    // bytes still fits and one of 9 closes the link.
    if (mUnsent_.size() >= kMaxUnsentFrames || mUnsentBytes_ + frame.size() > kMostUnsentBytes) {
        Log::Warning("A client stopped reading, and is dropped");
        return Close();
    }
    mUnsentBytes_ += frame.size();
    mUnsent_.push_back(std::move(frame));
    // Starts only when nothing was waiting, so queueing more replies does not give a stalled peer
    // more time.
    if (!mStalledSince_) mStalledSince_ = mServer_.mClock_();
    Write();
}

void GameConnection::Write() {
    // One write is under way at a time, since pieces of two frames could otherwise mix on the
    // wire. Send may add frames meanwhile: a deque's push_back leaves the front string where it
    // is, so the buffer in use stays valid.
    if (mWriting_ || mUnsent_.empty() || !IsOpen()) return;
    mWriting_ = true;
    const std::string& front = mUnsent_.front();
    mSocket_.async_write_some(asio::buffer(front.data() + mFrontSent_, front.size() - mFrontSent_),
                              [self = shared_from_this()](const asio::error_code& error, size_t bytes) {
                                  self->mWriting_ = false;
                                  if (error) return self->Close();
                                  // Close may have emptied the queue while the write was pending,
                                  // and front() below needs a frame.
                                  if (self->mUnsent_.empty()) return;
                                  // Each piece that the peer takes starts its time again.
                                  self->mStalledSince_ = self->mServer_.mClock_();
                                  // A write may take part of a frame: of 1000 bytes, 600 go first,
                                  // the next write starts at byte 600, and after 400 more the
                                  // frame is popped. Its bytes leave mUnsentBytes_ only then, all
                                  // at once.
                                  self->mFrontSent_ += bytes;
                                  if (self->mFrontSent_ == self->mUnsent_.front().size()) {
                                      self->mUnsentBytes_ -= self->mUnsent_.front().size();
                                      self->mUnsent_.pop_front();
                                      self->mFrontSent_ = 0;
                                  }
                                  if (self->mUnsent_.empty()) self->mStalledSince_.reset();
                                  self->Write();
                              });
}

}  // namespace backend
