#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace backend {

/// The HTTP server with a front door that no stalled client can hold shut. Each link is served on a thread of its
/// own, so a slow one holds up only itself; a request's line, headers and body must all come within a time, however
/// slowly they trickle; and each address has a share of links, past which its link that has waited longest on its
/// peer is closed to make room, so a client that completes its requests always gets in. A new link is taken in as soon
/// as it is accepted, so that one that must give way to it does so before it waits.
class HttpGate final : public httplib::Server {
public:
    static constexpr size_t kMostLinks = 128;
    static constexpr size_t kMostLinksPerAddress = 32;
    /// Beyond the links that it holds, a thread only turns a newcomer away or closes a link for it.
    static constexpr size_t kMostThreads = 4 * kMostLinks;
    /// For the whole of one request, from its first byte to its last.
    static constexpr int64_t kRequestMillis = 10'000;
    /// For one step of a reply that the client is slow to take.
    static constexpr int64_t kWriteMillis = 10'000;
    /// The system's buffer for what a client has yet to take, which it doubles: half a megabyte in flight is more
    /// than a phone's link carries in a second.
    static constexpr int kSendBufferBytes = 256 << 10;
    /// A request's line and headers, at most; its body then has the server's own bound. The library itself counts
    /// neither the headers nor their bytes: eight links that sent headers without end grew the server by 2.7 GiB in
    /// two seconds.
    static constexpr size_t kMostHeadBytes = 64 << 10;
    /// Between two requests on one link.
    static constexpr int64_t kKeepAliveMillis = 5'000;
    static constexpr size_t kKeepAliveRequests = 100;

    HttpGate();

    /// After binding: the library lets only five links wait to be accepted, so that in a flood of links an honest one
    /// would be dropped and tried again by its system a second later.
    void WidenQueue();
    /// The links that are open now.
    size_t LinkCount() const;
    /// After `stop`: wakes every link's thread, so none waits out its peer before the server can end.
    void CloseLinks();

private:
    struct Link {
        socket_t socket;
        std::string address;
        /// Since when it has waited on its peer; none while its request is being answered.
        std::optional<int64_t> waitingSince;
        bool closing = false;
    };
    using Links = std::list<Link>;

    bool process_and_close_socket(socket_t sock) override;
    /// Takes the link in, closing another if the share is used up; none when no other gives way.
    std::optional<Links::iterator> Admit(socket_t sock, const std::string& address);
    void Leave(Links::iterator link);
    void SetWaiting(Links::iterator link, bool waiting);

    mutable std::mutex mMutex_;
    Links mLinks_;
    bool mClosing_ = false;
};

/// Runs each task on a thread of its own, up to a number of threads; what comes beyond waits for one to be free.
class LinkThreads final : public httplib::TaskQueue {
public:
    explicit LinkThreads(size_t most) : mMost_(most) {}
    ~LinkThreads() override;

    void enqueue(std::function<void()> task) override;
    void shutdown() override;

private:
    void Work();

    const size_t mMost_;
    std::mutex mMutex_;
    std::condition_variable mWake_;
    std::deque<std::function<void()>> mTasks_;
    std::vector<std::thread> mThreads_;
    size_t mIdle_ = 0;
    bool mStopping_ = false;
};

}  // namespace backend
