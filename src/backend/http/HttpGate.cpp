#include "backend/http/HttpGate.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <limits>
#include <map>

#include "engine/core/base/Log.h"

namespace backend {
namespace {

using engine::Log;

int64_t SteadyMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// Whether the socket becomes ready for `events` within the time.
bool Await(socket_t socket, short events, int64_t millis) {
    if (millis <= 0) return false;
    pollfd watched{socket, events, 0};
    int ready = 0;
    do {
        ready = ::poll(&watched, 1, static_cast<int>(millis));
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (watched.revents & (events | POLLHUP | POLLERR)) != 0;
}

void NameOf(const sockaddr_storage& address, std::string& ip, int& port) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size());
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size());
        port = ntohs(v6.sin6_port);
    }
    ip = text.data();
}

void PeerOf(socket_t socket, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) NameOf(address, ip, port);
}

/// A request's bytes as httplib reads them, with a deadline for all of the request rather than for each read, so
/// that a client that sends a byte now and then cannot keep it waiting for ever.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(socket_t socket, size_t mostBodyBytes) : mSocket_(socket), mMostBodyBytes_(mostBodyBytes) {}

    /// From the request's first byte.
    void StartRequest() {
        mDeadline_ = SteadyMillis() + HttpGate::kRequestMillis;
        mRequestLeft_ = HttpGate::kMostHeadBytes;
        mInHead_ = true;
        mAtLineStart_ = false;
    }
    /// A request that ran out of time ends its link: answered or not, the client has shown what it does.
    bool Expired() const { return mExpired_; }
    /// Whether a request has begun to come within the time.
    bool AwaitRequest(int64_t millis) const { return mRead_ < mHeld_ || Await(mSocket_, POLLIN, millis); }

    bool is_readable() const override {
        if (mRead_ < mHeld_ || Await(mSocket_, POLLIN, Left())) return true;
        mExpired_ = mExpired_ || Left() <= 0;
        return false;
    }
    bool is_writable() const override { return Await(mSocket_, POLLOUT, HttpGate::kWriteMillis); }

    ssize_t read(char* into, size_t size) override {
        // A request that goes on past its bytes ends its link as one that goes on past its time does.
        if (mRequestLeft_ == 0) {
            mExpired_ = true;
            return -1;
        }
        size = std::min(size, mRequestLeft_);
        if (mRead_ == mHeld_) {
            if (!is_readable()) return -1;
            ssize_t got = 0;
            do {
                got = ::recv(mSocket_, mBuffer_.data(), mBuffer_.size(), 0);
            } while (got < 0 && errno == EINTR);
            if (got <= 0) return got;
            mRead_ = 0;
            mHeld_ = static_cast<size_t>(got);
        }
        const size_t taken = std::min(size, mHeld_ - mRead_);
        std::memcpy(into, mBuffer_.data() + mRead_, taken);
        CountTaken(mBuffer_.data() + mRead_, taken);
        mRead_ += taken;
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* from, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t sent = 0;
        do {
            sent = ::send(mSocket_, from, size, MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        return sent;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { PeerOf(mSocket_, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof(address);
        if (::getsockname(mSocket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) NameOf(address, ip, port);
    }
    socket_t socket() const override { return mSocket_; }

private:
    int64_t Left() const { return mDeadline_ - SteadyMillis(); }

    socket_t mSocket_;
    /// Takes what the request's bytes may still hold: its line and headers end at the first empty line, and its body
    /// may then take its own bound.
    void CountTaken(const char* bytes, size_t taken) {
        size_t head = 0;
        while (mInHead_ && head < taken) {
            const char c = bytes[head++];
            if (c == '\n') {
                mInHead_ = !mAtLineStart_;
                mAtLineStart_ = true;
            } else if (c != '\r') {
                mAtLineStart_ = false;
            }
        }
        mRequestLeft_ -= head;
        if (!mInHead_ && head > 0) mRequestLeft_ = mMostBodyBytes_;
        mRequestLeft_ -= std::min(mRequestLeft_, taken - head);
    }

    size_t mMostBodyBytes_;
    size_t mRequestLeft_ = 0;
    bool mInHead_ = false;
    bool mAtLineStart_ = false;
    int64_t mDeadline_ = 0;
    mutable bool mExpired_ = false;
    std::array<char, 4096> mBuffer_{};
    size_t mRead_ = 0;
    size_t mHeld_ = 0;
};

}  // namespace

HttpGate::HttpGate() {
    new_task_queue = [] { return new LinkThreads(kMostThreads); };
}

void HttpGate::WidenQueue() {
    ::listen(svr_sock_, SOMAXCONN);
}

size_t HttpGate::LinkCount() const {
    const std::lock_guard lock(mMutex_);
    return mLinks_.size();
}

bool HttpGate::process_and_close_socket(socket_t sock) {
    std::string address;
    int port = 0;
    PeerOf(sock, address, port);
    bool served = false;
    if (const std::optional<Links::iterator> link = Admit(sock, address)) {
        // The system would otherwise grow it to megabytes for a client that never reads.
        ::setsockopt(sock, SOL_SOCKET, SO_SNDBUF, &kSendBufferBytes, sizeof kSendBufferBytes);
        // The body's own bound is the library's, which the server sets; a chunked body's framing has room beside it.
        const size_t body = std::min(payload_max_length_, std::numeric_limits<size_t>::max() - kMostHeadBytes);
        DeadlineStream stream(sock, body + kMostHeadBytes);
        for (size_t left = kKeepAliveRequests; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
            if (!stream.AwaitRequest(kKeepAliveMillis)) break;
            stream.StartRequest();
            bool closed = false;
            // The handler's time is the server's own: only the wait on the peer may be cut short.
            served = process_request(stream, left == 1, closed,
                                     [this, link](httplib::Request&) { SetWaiting(*link, false); });
            SetWaiting(*link, true);
            if (!served || closed || stream.Expired()) break;
        }
        Leave(*link);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

void HttpGate::CloseLinks() {
    const std::lock_guard lock(mMutex_);
    mClosing_ = true;
    for (Link& link : mLinks_) {
        link.closing = true;
        ::shutdown(link.socket, SHUT_RDWR);
    }
}

std::optional<HttpGate::Links::iterator> HttpGate::Admit(socket_t sock, const std::string& address) {
    const std::lock_guard lock(mMutex_);
    if (mClosing_) return std::nullopt;
    const auto open = [](const Link& link) { return !link.closing; };
    const auto own = [&](const Link& link) { return open(link) && link.address == address; };
    const bool full = static_cast<size_t>(std::ranges::count_if(mLinks_, open)) >= kMostLinks;
    if (full || static_cast<size_t>(std::ranges::count_if(mLinks_, own)) >= kMostLinksPerAddress) {
        // When the whole share is used, the link that gives way is one of the address that holds the most, and of
        // those the one that has waited longest: a client of few links beside a flood from other addresses never
        // loses its own to the flood, however slowly a busy machine lets it send its request.
        std::map<std::string, size_t> held;
        for (const Link& link : mLinks_) held[link.address] += open(link) ? 1 : 0;
        Link* longest = nullptr;
        for (Link& link : mLinks_) {
            if (!(full ? open(link) : own(link)) || !link.waitingSince) continue;
            if (longest && full && held[link.address] != held[longest->address]) {
                if (held[link.address] > held[longest->address]) longest = &link;
                continue;
            }
            if (!longest || link.waitingSince < longest->waitingSince) longest = &link;
        }
        if (!longest) {
            Log::Warning("The HTTP side turns away a link from {}: it holds as many as it may", address);
            return std::nullopt;
        }
        Log::Info("The HTTP side closes a link from {} that waits on its peer, to make room", longest->address);
        // Its thread wakes, finds the link closed and lets it go. It is still registered, so the socket is its own.
        longest->closing = true;
        ::shutdown(longest->socket, SHUT_RDWR);
    }
    mLinks_.push_back({sock, address, SteadyMillis()});
    return std::prev(mLinks_.end());
}

void HttpGate::Leave(Links::iterator link) {
    const std::lock_guard lock(mMutex_);
    mLinks_.erase(link);
}

void HttpGate::SetWaiting(Links::iterator link, bool waiting) {
    const std::lock_guard lock(mMutex_);
    link->waitingSince = waiting ? std::optional(SteadyMillis()) : std::nullopt;
}

LinkThreads::~LinkThreads() {
    shutdown();
}

void LinkThreads::enqueue(std::function<void()> task) {
    const std::lock_guard lock(mMutex_);
    mTasks_.push_back(std::move(task));
    if (mIdle_ >= mTasks_.size() || mThreads_.size() >= mMost_) {
        mWake_.notify_one();
    } else {
        mThreads_.emplace_back([this] { Work(); });
    }
}

void LinkThreads::shutdown() {
    {
        const std::lock_guard lock(mMutex_);
        mStopping_ = true;
    }
    mWake_.notify_all();
    for (std::thread& thread : mThreads_) {
        if (thread.joinable()) thread.join();
    }
}

void LinkThreads::Work() {
    std::unique_lock lock(mMutex_);
    while (true) {
        ++mIdle_;
        mWake_.wait(lock, [this] { return mStopping_ || !mTasks_.empty(); });
        --mIdle_;
        if (mTasks_.empty()) return;
        std::function<void()> task = std::move(mTasks_.front());
        mTasks_.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace backend
