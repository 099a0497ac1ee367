#include "backend/chat/BrokerFront.h"

#include <fmt/format.h>
#include <array>
#include <asio/connect.hpp>
#include <asio/ip/address.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <tuple>
#include <vector>

#include "engine/core/base/Log.h"

namespace backend {
namespace {

using engine::Log;

constexpr auto kSweepEvery = std::chrono::milliseconds(250);
constexpr uint8_t kConnect = 0x10;
constexpr uint8_t kConnectAnswer = 0x20;

int64_t SteadyMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// An MQTT packet's length field, from `at`: the value and the bytes that it takes; none while it has not all come,
/// and a length of 0 bytes when it cannot be one.
std::optional<std::pair<size_t, size_t>> PacketLength(std::string_view bytes, size_t at) {
    size_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        if (at + i >= bytes.size()) return std::nullopt;
        const auto byte = static_cast<uint8_t>(bytes[at + i]);
        value |= size_t{byte & 0x7Fu} << (7 * i);
        if ((byte & 0x80) == 0) return std::pair{value, i + 1};
    }
    return std::pair{size_t{0}, size_t{0}};
}

/// Whether a whole login asks the broker to keep its session after the link ends, as MQTT 5's session expiry does, or
/// cannot be read so far. Sessions are clean: a kept one would keep its subscriptions, which the rooms no longer
/// count, and its lines, for a client that may never come back.
bool KeepsSession(std::string_view login) {
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(login[at]); };
    const auto packet = PacketLength(login, 1);
    if (!packet || packet->second == 0) return true;
    size_t at = 1 + packet->second;
    if (login.size() < at + 2) return true;
    at += 2 + ((size_t{byte(at)} << 8) | byte(at + 1));
    // The version, the flags and the keep-alive; only MQTT 5 has properties.
    if (login.size() < at + 4) return true;
    const uint8_t version = byte(at);
    at += 4;
    if (version != 5) return false;
    const auto properties = PacketLength(login, at);
    if (!properties || properties->second == 0) return true;
    at += properties->second;
    const size_t end = at + properties->first;
    if (end > login.size()) return true;
    const auto skipText = [&] {
        if (at + 2 > end) return false;
        at += 2 + ((size_t{byte(at)} << 8) | byte(at + 1));
        return at <= end;
    };
    while (at < end) {
        switch (byte(at++)) {
            case 0x11:  // the session expiry interval: none but 0, which ends the session with its link
                if (at + 4 > end || byte(at) != 0 || byte(at + 1) != 0 || byte(at + 2) != 0 || byte(at + 3) != 0)
                    return true;
                at += 4;
                break;
            case 0x17:  // request problem information
            case 0x19:  // request response information
                at += 1;
                break;
            case 0x21:  // receive maximum
            case 0x22:  // topic alias maximum
                at += 2;
                break;
            case 0x27:  // maximum packet size
                at += 4;
                break;
            case 0x15:  // authentication method
            case 0x16:  // authentication data
                if (!skipText()) return true;
                break;
            case 0x26:  // a user property: a name and a value
                if (!skipText() || !skipText()) return true;
                break;
            default:  // no property of a login
                return true;
        }
    }
    return at != end;
}

}  // namespace

/// One client's link, and once it has sent its login, the link to the broker that carries it on.
class BrokerFront::Link : public std::enable_shared_from_this<Link> {
public:
    Link(asio::io_context& io, asio::ip::tcp::socket client, std::string address)
        : mClient_(std::move(client)),
          mBroker_(io),
          mAddress_(std::move(address)),
          mStarted_(SteadyMillis()),
          mLastHeard_(mStarted_) {}

    void Start(const std::filesystem::path& broker) {
        mBrokerPath_ = broker;
        ReadLogin();
    }
    void Close() {
        // A link that is already broken fails to close, which changes nothing here.
        asio::error_code ignored;
        std::ignore = mClient_.close(ignored);
        std::ignore = mBroker_.close(ignored);
    }
    bool IsOpen() const { return mClient_.is_open(); }
    bool LoggedIn() const { return mLoggedIn_; }
    /// True once, the first time that it is asked after the link has logged in.
    bool NewlyLoggedIn() {
        const bool news = mLoggedIn_ && !mCounted_;
        mCounted_ = mCounted_ || mLoggedIn_;
        return news;
    }
    /// Whether what the broker sent it has waited longer than the time for the client to take it.
    bool Stalled(int64_t now) const { return mPassingSince_ && now - *mPassingSince_ > kStallMillis; }
    int64_t Started() const { return mStarted_; }
    /// When the client last sent anything.
    int64_t LastHeard() const { return mLastHeard_; }
    /// When the client last said something or joined a room (an MQTT publish or subscription), or else logged in:
    /// every client pings, and only a player who plays does more.
    int64_t LastSpoke() const { return mLastSpoke_; }
    const std::string& Address() const { return mAddress_; }

private:
    void ReadLogin() {
        mClient_.async_read_some(asio::buffer(mUp_),
                                 [self = shared_from_this()](const asio::error_code& error, size_t bytes) {
                                     if (error) return self->Close();
                                     self->mLogin_.append(self->mUp_.data(), bytes);
                                     self->OnLoginBytes();
                                 });
    }

    void OnLoginBytes() {
        if (static_cast<uint8_t>(mLogin_[0]) != kConnect) {
            Log::Info("A link from {} to the chat broker began with something other than a login", mAddress_);
            return Close();
        }
        const auto length = PacketLength(mLogin_, 1);
        if (!length) return ReadLogin();
        const size_t whole = 1 + length->second + length->first;
        if (length->second == 0 || whole > kMostLoginBytes) {
            Log::Info("A link from {} to the chat broker announced a login of a size that none has", mAddress_);
            return Close();
        }
        if (mLogin_.size() < whole) return ReadLogin();
        if (KeepsSession(mLogin_)) {
            Log::Info("A link from {} to the chat broker asked for a session that outlives it, and is refused",
                      mAddress_);
            // Not authorised, in MQTT 5's words.
            static constexpr std::array<char, 5> kRefused{0x20, 0x03, 0x00, static_cast<char>(0x87), 0x00};
            return asio::async_write(mClient_, asio::buffer(kRefused),
                                     [self = shared_from_this()](const asio::error_code&, size_t) { self->Close(); });
        }
        mBroker_.async_connect(asio::local::stream_protocol::endpoint(mBrokerPath_.string()),
                               [self = shared_from_this(), whole](const asio::error_code& error) {
                                   if (error || !self->IsOpen()) return self->Close();
                                   self->mLastSpoke_ = SteadyMillis();
                                   self->NoteUp(std::string_view(self->mLogin_).substr(whole));
                                   asio::async_write(self->mBroker_, asio::buffer(self->mLogin_),
                                                     [self](const asio::error_code& failed, size_t) {
                                                         if (failed) return self->Close();
                                                         std::string().swap(self->mLogin_);
                                                         self->PassUp();
                                                     });
                                   self->PassDown();
                               });
    }

    /// Follows the packets that the client sends across the pieces in which they come, to note when it says something
    /// or joins a room.
    void NoteUp(std::string_view bytes) {
        constexpr uint8_t kPublish = 3;
        constexpr uint8_t kSubscribe = 8;
        while (!bytes.empty()) {
            if (mUpLeft_ > 0) {
                const size_t skipped = std::min(mUpLeft_, bytes.size());
                mUpLeft_ -= skipped;
                bytes.remove_prefix(skipped);
                continue;
            }
            mUpHeader_ += bytes.front();
            bytes.remove_prefix(1);
            const auto length = PacketLength(mUpHeader_, 1);
            if (!length) continue;
            const auto type = static_cast<uint8_t>(static_cast<uint8_t>(mUpHeader_[0]) >> 4);
            if (type == kPublish || type == kSubscribe) mLastSpoke_ = SteadyMillis();
            // A length that none can have is the broker's to refuse; the rest of the link tells nothing more.
            mUpLeft_ = length->second == 0 ? std::numeric_limits<size_t>::max() : length->first;
            mUpHeader_.clear();
        }
    }

    /// From the client to the broker.
    void PassUp() {
        mClient_.async_read_some(asio::buffer(mUp_),
                                 [self = shared_from_this()](const asio::error_code& error, size_t bytes) {
                                     if (error) return self->Close();
                                     self->mLastHeard_ = SteadyMillis();
                                     self->NoteUp(std::string_view(self->mUp_.data(), bytes));
                                     asio::async_write(self->mBroker_, asio::buffer(self->mUp_.data(), bytes),
                                                       [self](const asio::error_code& failed, size_t) {
                                                           if (failed) return self->Close();
                                                           self->PassUp();
                                                       });
                                 });
    }

    /// From the broker to the client; its first packet answers the login.
    void PassDown() {
        mBroker_.async_read_some(
            asio::buffer(mDown_), [self = shared_from_this()](const asio::error_code& error, size_t bytes) {
                if (error) return self->Close();
                if (!self->mLoggedIn_ && self->mAnswer_.size() < 8) {
                    self->mAnswer_.append(self->mDown_.data(), std::min(bytes, 8 - self->mAnswer_.size()));
                    self->ReadAnswer();
                }
                self->mPassingSince_ = SteadyMillis();
                asio::async_write(self->mClient_, asio::buffer(self->mDown_.data(), bytes),
                                  [self](const asio::error_code& failed, size_t) {
                                      if (failed) return self->Close();
                                      self->mPassingSince_.reset();
                                      self->PassDown();
                                  });
            });
    }

    /// The answer's flags, then its code, follow its length; a code of 0 accepts the login. Anything else leaves the
    /// link waiting, for its time to end it.
    void ReadAnswer() {
        if (static_cast<uint8_t>(mAnswer_[0]) != kConnectAnswer) return;
        const auto length = PacketLength(mAnswer_, 1);
        if (!length || length->second == 0) return;
        const size_t code = 1 + length->second + 1;
        if (mAnswer_.size() > code) mLoggedIn_ = mAnswer_[code] == 0;
    }

    asio::ip::tcp::socket mClient_;
    asio::local::stream_protocol::socket mBroker_;
    std::string mAddress_;
    std::filesystem::path mBrokerPath_;
    int64_t mStarted_;
    int64_t mLastHeard_;
    int64_t mLastSpoke_ = 0;
    /// Of the packet that the client is sending: its header so far, and what is left of its body.
    std::string mUpHeader_;
    size_t mUpLeft_ = 0;
    std::string mLogin_;
    std::string mAnswer_;
    bool mLoggedIn_ = false;
    bool mCounted_ = false;
    /// Since when a piece of what the broker sent has waited for the client to take it.
    std::optional<int64_t> mPassingSince_;
    std::array<char, 16384> mUp_{};
    std::array<char, 16384> mDown_{};
};

BrokerFront::BrokerFront(const std::string& address, int port, std::filesystem::path broker)
    : mAcceptor_(mIo_, "the chat broker", address, port), mTimer_(mIo_), mBroker_(std::move(broker)) {
    mAcceptor_.Start(
        [this](asio::ip::tcp::socket socket, const std::string& address) { Take(std::move(socket), address); });
    Sweep();
    mThread_ = std::thread([this] { mIo_.run(); });
}

BrokerFront::~BrokerFront() {
    mIo_.stop();
    if (mThread_.joinable()) mThread_.join();
    mAcceptor_.Close();
    for (const auto& link : mLinks_) link->Close();
    mLinks_.clear();
    // The handlers that the closes aborted let their links go.
    mIo_.restart();
    mIo_.poll();
}

void BrokerFront::Take(asio::ip::tcp::socket socket, const std::string& address) {
    if (!MakeRoom(address)) {
        asio::error_code ignored;
        std::ignore = socket.close(ignored);
        return;
    }
    socket.set_option(asio::ip::tcp::no_delay(true));
    // The system would otherwise grow it to megabytes for a client that never reads; a link whose room says more than
    // this holds then stalls, and is closed in its time.
    asio::error_code unbounded;
    std::ignore = socket.set_option(asio::socket_base::send_buffer_size(kSendBufferBytes), unbounded);
    auto link = std::make_shared<Link>(mIo_, std::move(socket), address);
    mLinks_.push_back(link);
    link->Start(mBroker_);
}

bool BrokerFront::MakeRoom(const std::string& address) {
    mLinks_.remove_if([](const auto& link) { return !link->IsOpen(); });
    if (!mArrivals_.Admit(address, SteadyMillis())) {
        Log::Info("The chat broker turns away a link from {}: the address opens links faster than players do", address);
        return false;
    }
    size_t own = 0;
    std::vector<link_shares::Waiting> waiting;
    std::vector<Link*> unlogged;
    for (const auto& link : mLinks_) {
        own += link->Address() == address;
        if (link->LoggedIn()) continue;
        waiting.push_back({link->Address(), link->Started()});
        unlogged.push_back(link.get());
    }
    const std::optional<size_t> oldestOwn = link_shares::OldestOf(waiting, address);
    const std::optional<size_t> longest = link_shares::WaitingToGo(waiting);
    // An address holds a small share of the links that wait for a login: its own longest waiting makes room.
    if (oldestOwn && link_shares::CountOf(waiting, address) >= kMostWaitingPerAddress) {
        unlogged[*oldestOwn]->Close();
    } else if (own >= kMostLinksPerAddress) {
        if (!oldestOwn) {
            Log::Info("The chat broker turns away a link from {}: the address holds as many as it may", address);
            return false;
        }
        unlogged[*oldestOwn]->Close();
    } else if (longest && (waiting.size() >= kMostWaiting || mLinks_.size() >= kMostLinks)) {
        // The longest waiting of the address that holds the most waiting links: a newcomer of few links stays beside
        // a flood from others, however long it takes over its login.
        unlogged[*longest]->Close();
    } else if (mLinks_.size() >= kMostLinks) {
        // Every link has logged in: the one whose client has said nothing and joined no room for longest gives way, so
        // that a stranger's idle accounts go before the players of an address who each play.
        const auto quietest = std::ranges::min_element(mLinks_, {}, [](const auto& link) { return link->LastSpoke(); });
        Log::Info("The chat broker closes the quietest link, from {}, to make room", (*quietest)->Address());
        (*quietest)->Close();
    }
    return true;
}

void BrokerFront::Sweep() {
    const int64_t now = SteadyMillis();
    for (const auto& link : mLinks_) {
        if (link->NewlyLoggedIn()) mArrivals_.LoggedIn(link->Address());
        if (link->IsOpen() && !link->LoggedIn() && now - link->Started() > kLoginMillis) link->Close();
        if (link->IsOpen() && link->Stalled(now)) {
            Log::Info("A link from {} to the chat broker took nothing of what it was sent for {} s, and is closed",
                      link->Address(), kStallMillis / 1000);
            link->Close();
        }
    }
    mLinks_.remove_if([](const auto& link) { return !link->IsOpen(); });
    mTimer_.expires_after(kSweepEvery);
    mTimer_.async_wait([this](const asio::error_code& cancelled) {
        if (!cancelled) Sweep();
    });
}

}  // namespace backend
