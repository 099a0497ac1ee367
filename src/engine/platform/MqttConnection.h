#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/runtime/MainThread.h"

struct mosquitto;
struct mosquitto_message;

namespace engine {

/// One client connection to an MQTT 3.1.1 broker over plain TCP. Connect blocks, so call it on a worker; the other
/// operations return at once. The handlers run on the connection's own network thread. Nothing reconnects by itself:
/// when the connection ends, the closed handler runs and the owner decides.
class MqttConnection {
public:
    struct Handlers {
        std::function<void(const std::string& topic, const std::string& payload)> message;
        std::function<void(uint16_t packetId)> subscribed;
        std::function<void(uint16_t packetId)> unsubscribed;
        std::function<void()> closed;
    };
    struct Login {
        std::string clientId;
        std::string user;
        std::string password;
        int keepAliveSeconds = 30;
        bool cleanSession = true;
        /// The local address that the link starts from; empty for the system's choice.
        std::string fromAddress;
    };

    /// Sends nothing yet.
    MqttConnection(std::string host, int port);
    ~MqttConnection();
    MqttConnection(const MqttConnection&) = delete;
    MqttConnection& operator=(const MqttConnection&) = delete;

    /// Replaces the handlers; an empty one is not called.
    void SetHandlers(Handlers handlers);
    /// Blocks until the socket stands, then returns; IsConnected turns true once the broker accepts. Throws
    /// std::runtime_error when no connection can be made.
    void Connect(const Login& login);
    bool IsConnected() const { return mConnected_.load(); }
    /// The broker refused the last Connect's login: it will not connect without a new one.
    bool WasRefused() const { return mRefused_.load(); }
    /// The last Connect's link has closed, whether or not the broker had answered its login: it will not connect
    /// without a new Connect.
    bool HasClosed() const { return mClosed_.load(); }
    /// The packet identifier that the acknowledgement will carry. Throws std::runtime_error when it cannot be sent.
    uint16_t Subscribe(const std::string& topic, int qos);
    uint16_t Unsubscribe(const std::string& topic);
    /// At most once, not retained.
    void Publish(const std::string& topic, const std::string& payload);
    void Disconnect();

    const std::string& Host() const { return mHost_; }
    int Port() const { return mPort_; }

private:
    static void OnConnect(mosquitto* client, void* self, int code);
    static void OnDisconnect(mosquitto* client, void* self, int code);
    static void OnMessage(mosquitto* client, void* self, const mosquitto_message* message);
    static void OnSubscribe(mosquitto* client, void* self, int packetId, int count, const int* granted);
    static void OnUnsubscribe(mosquitto* client, void* self, int packetId);
    Handlers CurrentHandlers();
    /// While the broker owes an answer, a run on a virtual clock waits for it between frames.
    void Await();
    void Answered();
    void ForgetAnswers();
    void StopLoop();
    /// With the client's lock held.
    void DropClient();

    std::string mHost_;
    int mPort_;
    /// Guards the client object, not its connection: the library is safe across threads once it exists.
    std::mutex mClientLock_;
    mosquitto* mClient_ = nullptr;
    std::mutex mHandlersLock_;
    Handlers mHandlers_;
    std::atomic<bool> mConnected_ = false;
    std::atomic<bool> mRefused_ = false;
    std::atomic<bool> mClosed_ = false;
    std::atomic<bool> mLoopRunning_ = false;
    std::mutex mAwaitingLock_;
    int mAwaiting_ = 0;
    std::optional<BackgroundWork> mHold_;
};

}  // namespace engine
