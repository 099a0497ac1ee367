#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace backend {

struct ChatBrokerOptions {
    /// Holds the broker's configuration, password file and log; made afresh at each start.
    std::filesystem::path folder;
    /// The chat store that the broker's plugin keeps and the chat service reads.
    std::filesystem::path store;
    /// The back end's store, whose session tickets are the players' passwords.
    std::filesystem::path sessions;
    std::string appId;
    /// The back end's own login.
    std::string backendUser;
    std::string backendSecret;
    std::string address = "127.0.0.1";
    /// 0 for a free one.
    int port = 0;
    /// By default "contrail-chat-broker.so" beside the running program.
    std::filesystem::path plugin;
};

class BrokerFront;

/// The chat's MQTT broker, the system's own mosquitto, run as a child process with a configuration of ours: one
/// listener, on a socket in its folder, no packet over `kMostPacketBytes`, no anonymous logins, a password file with
/// the back end's login, no persistence, and our plugin, which lets a player in by the ticket of that account's login.
/// Its port is held by a `BrokerFront`, which bounds the links that have not logged in and passes the others on. When
/// the broker dies, it is started again a second later, behind the same port.
class ChatBroker {
public:
    /// Throws std::runtime_error when the broker cannot be started.
    explicit ChatBroker(ChatBrokerOptions options);
    ~ChatBroker();
    ChatBroker(const ChatBroker&) = delete;
    ChatBroker& operator=(const ChatBroker&) = delete;

    int Port() const { return mOptions_.port; }
    /// "tcp://host:port".
    std::string Url() const;
    bool IsRunning() const;
    /// Kills the broker as a crash would; it comes back by itself, unless `stayDown`, until Start.
    void Kill(bool stayDown = false);
    /// Starts a broker that was kept down; waits until it listens.
    void Start();

    static constexpr std::string_view kBackendUser = "contrail-backend";
    /// Of any packet that a client sends, its header included: a chat line is far shorter.
    static constexpr size_t kMostPacketBytes = 256 << 10;

private:
    std::filesystem::path SocketPath() const;
    void StartFirst();
    void Spawn();
    void WriteConfiguration() const;
    void Supervise();

    ChatBrokerOptions mOptions_;
    mutable std::mutex mLock_;
    std::condition_variable mChanged_;
    pid_t mPid_ = -1;
    bool mStopping_ = false;
    bool mStayDown_ = false;
    std::unique_ptr<BrokerFront> mFront_;
    std::thread mSupervisor_;
};

}  // namespace backend
