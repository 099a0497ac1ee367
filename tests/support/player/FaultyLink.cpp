/*
 * Relays TCP between the game and its server on the loopback, and harms chosen requests on the
 * way. Attach points the settings at the relay's own port and adds a component that calls Pump
 * each frame. Every accepted connection is paired with one to the server; Forward counts and harms
 * the game's frames, and Answer carries the server's back. The count of requests in mTally_ runs
 * on across connections and launches.
 */
#include "support/player/FaultyLink.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "engine/core/runtime/Time.h"
#include "framework/Prelude.h"
#include "net/NetSettings.h"
#include "net/wire/LittleEndian.h"
#include "net/wire/NetPacket.h"

namespace {

using QN::Core::NetPacket;

constexpr size_t kReadChunk = size_t{64} * 1024;

/// Sends what the socket takes, and keeps the rest. False once the peer is gone.
bool SendSome(wire::Socket& socket, std::string& bytes) {
    if (bytes.empty()) return true;
    const wire::Socket::Transfer sent = socket.Send(bytes);
    if (sent.bytes > 0) bytes.erase(0, static_cast<size_t>(sent.bytes));
    // A full socket is no failure: the rest stays in `bytes` for the next pump.
    return sent.error == 0 || sent.error == EAGAIN || sent.error == EWOULDBLOCK;
}

/// Appends what has arrived. False once the peer has closed or failed.
bool ReceiveSome(wire::Socket& socket, std::string& into) {
    char chunk[kReadChunk];
    for (;;) {
        const wire::Socket::Transfer got = socket.Receive(chunk);
        if (got.bytes > 0) {
            into.append(chunk, static_cast<size_t>(got.bytes));
            // Reads until nothing is left, which relies on a socket that does not block.
            continue;
        }
        return got.error == EAGAIN || got.error == EWOULDBLOCK;
    }
}

/// Pumps the link late in each frame of one run.
class FaultyLinkPump final : public Component {
public:
    // Not owned: the link has to outlive the updates of this component.
    FaultyLink* link = nullptr;

private:
    void LateUpdate() override { link->Pump(); }
};

}  // namespace

// Binds port 0 and reads back the port that the system chose. The listener lasts as long as the
// link, so each Attach can give out the same port.
FaultyLink::FaultyLink() {
    mListener_ = wire::Socket(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const int yes = 1;
    setsockopt(mListener_.Descriptor(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(mListener_.Descriptor(), generic, size) < 0 || getsockname(mListener_.Descriptor(), generic, &size) < 0 ||
        listen(mListener_.Descriptor(), SOMAXCONN) < 0) {
        throw std::runtime_error("the faulty link cannot listen");
    }
    mListenPort_ = ntohs(address.sin_port);
}

void FaultyLink::Attach(int serverPort) {
    // The game that those connections served has gone, and what they held with it.
    mPairs_.clear();
    mServerPort_ = serverPort;
    // Marks where this launch begins in the running count: after 12 requests, the entry is 12.
    mTally_.launchedAt.push_back(mTally_.requests);
    NetSettings::Current().host = "127.0.0.1";
    NetSettings::Current().port = mListenPort_;
    const Handle<Node> node = Node::Create("FaultyLink");
    node->KeepAcrossScenes();
    node->AddComponent<FaultyLinkPump>()->link = this;
}

// Until the time is up Pump returns at once, so a new connection is completed by the system but
// waits unaccepted, and nothing passes through it.
void FaultyLink::CutFor(double seconds) {
    for (Pair& pair : mPairs_) {
        pair.game.Close();
        pair.server.Close();
    }
    mPairs_.clear();
    mCutUntil_ = Time::RealNow() + seconds;
}

void FaultyLink::Pump() {
    if (Time::RealNow() < mCutUntil_) return;
    while (wire::Socket accepted{accept4(mListener_.Descriptor(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)}) {
        const int yes = 1;
        setsockopt(accepted.Descriptor(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        Pair& pair = mPairs_.emplace_back();
        pair.game = std::move(accepted);
        pair.server = wire::Socket::Connect("127.0.0.1", mServerPort_);
        ++mTally_.connections;
    }
    for (Pair& pair : mPairs_) Pump(pair);
    std::erase_if(mPairs_, [](const Pair& pair) { return pair.closed; });
}

// A failure only marks the pair, and the sockets close at the end, so an answer read in this same
// pump still gets one chance to reach the game. Until the server's side is up, the game's frames
// gather in toServer.
void FaultyLink::Pump(Pair& pair) {
    if (!pair.serverReady) {
        const wire::Socket::Readiness ready = pair.server.PollConnect();
        if (ready.hasError) pair.closed = true;
        pair.serverReady = ready.canWrite && !ready.hasError;
    }
    if (!ReceiveSome(pair.game, pair.fromGame)) pair.closed = true;
    Forward(pair);
    if (pair.serverReady) {
        const double now = Time::RealNow();
        while (!pair.toServer.empty() && pair.toServer.front().due <= now) {
            if (!SendSome(pair.server, pair.toServer.front().bytes)) pair.closed = true;
            // The socket is full, so the rest of this piece must stay in front, or later bytes
            // would land inside its frame.
            if (!pair.toServer.front().bytes.empty()) break;
            pair.toServer.pop_front();
        }
        if (!ReceiveSome(pair.server, pair.fromServer)) pair.closed = true;
        Answer(pair);
    }
    if (!SendSome(pair.game, pair.toGame)) pair.closed = true;
    if (pair.closed) {
        pair.game.Close();
        pair.server.Close();
    }
}

void FaultyLink::Forward(Pair& pair) {
    const double now = Time::RealNow();
    // What is held back keeps everything after it back too, so that the server sees the frames in their order.
    const auto pass = [&](std::string bytes, double due) {
        // If the last piece is due at 12.0, a new one due at 11.5 is put off to 12.0.
        if (!pair.toServer.empty()) due = std::max(due, pair.toServer.back().due);
        pair.toServer.push_back({std::move(bytes), due});
    };
    while (pair.fromGame.size() >= NetPacket::HEADER_SIZE && !pair.closed) {
        // The low byte is the frame's type and the upper 24 bits are the length of its body:
        // 0x00000C03 is type 3 with 12 bytes after the header.
        const uint32_t header = wire::LoadWord(pair.fromGame);
        const size_t size = NetPacket::HEADER_SIZE + (header >> 8);
        if (pair.fromGame.size() < size) return;
        std::string frame = pair.fromGame.substr(0, size);
        pair.fromGame.erase(0, size);
        // Heartbeats come by the clock and would shift the numbers; all other frames count, the
        // handshake included.
        const bool counted = (header & 0xFF) != NetPacket::TYPE_HEARTBEAT;
        const int number = mTally_.requests;
        // Numbers start at 0, and a negative mArmedRequest_ strikes nothing. Armed at 2 with a
        // stride of 3, requests 2, 5 and 8 are struck; with a stride of 0, only 2.
        const bool struck = counted && mArmedRequest_ >= 0 &&
                            (mStride_ > 0 ? number >= mArmedRequest_ && (number - mArmedRequest_) % mStride_ == 0
                                          : number == mArmedRequest_);
        if (counted) ++mTally_.requests;
        if (!struck) {
            pass(std::move(frame), now);
            continue;
        }
        mTally_.struck = true;
        // For those requests, 2 / 3, 5 / 3 and 8 / 3 give 0, 1 and 2, so the faults are taken in
        // turn and wrap round at the end. With a stride the list must not be empty.
        const Fault fault =
            mStride_ > 0 ? mFaultsInTurn_[static_cast<size_t>((number / mStride_)) % mFaultsInTurn_.size()] : mFault_;
        mTally_.harmed.emplace_back(number, fault);
        switch (fault) {
            case Fault::eNone:
                pass(std::move(frame), now);
                break;
            case Fault::eDrop:
                break;
            case Fault::eDelay:
                pass(std::move(frame), now + kDelaySeconds);
                break;
            case Fault::eSplit: {
                const size_t half = frame.size() / 2;
                pass(frame.substr(0, half), now);
                pass(frame.substr(half), now + kSplitSeconds);
                break;
            }
            case Fault::eCut:
                // The struck frame is lost, and the loop ends with the frames behind it neither
                // counted nor passed on.
                pair.closed = true;
                break;
            case Fault::eDropAnswer:
                pass(std::move(frame), now);
                // The server does carry out the request; Answer then drops the next data frame
                // that it sends on this connection.
                ++pair.answersToDrop;
                break;
        }
    }
}

void FaultyLink::Answer(Pair& pair) {
    while (pair.fromServer.size() >= NetPacket::HEADER_SIZE) {
        const uint32_t header = wire::LoadWord(pair.fromServer);
        const size_t size = NetPacket::HEADER_SIZE + (header >> 8);
        if (pair.fromServer.size() < size) return;
        const bool dropped = (header & 0xFF) == NetPacket::TYPE_DATA && pair.answersToDrop > 0;
        if (dropped)
            --pair.answersToDrop;
        else
            pair.toGame.append(pair.fromServer, 0, size);
        pair.fromServer.erase(0, size);
    }
}
