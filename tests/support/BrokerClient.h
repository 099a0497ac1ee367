#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/MqttConnection.h"
#include "support/Patience.h"

struct BrokerClientOptions {
    /// The local address that the link starts from, such as another of the loopback's, for more links than the
    /// broker's front takes from one address; empty for the system's choice.
    std::string fromAddress;
    /// Off for a client that only speaks, such as one of a crowd in a busy room, which would otherwise keep every
    /// line of it.
    bool keepsWhatArrives = true;
};

/// Another client of the chat's broker, with blocking waits, for a test to speak on rooms and admin topics and to
/// hear what reaches it.
class BrokerClient {
public:
    struct Received {
        std::string topic;
        std::string payload;
    };

    using Options = BrokerClientOptions;

    /// "tcp://host:port". Waits until the broker has accepted or refused the login.
    BrokerClient(const std::string& url, const std::string& clientId, const std::string& user,
                 const std::string& password, Options options = {});
    ~BrokerClient();

    bool IsConnected() const { return mConnection_->IsConnected(); }
    /// Waits for the broker's acknowledgement.
    bool Subscribe(const std::string& topic);
    void Publish(const std::string& topic, const std::string& payload);
    /// Waits until what arrived satisfies the condition, which must not call back into the client; false if it does not
    /// within the real seconds given.
    bool WaitFor(const std::function<bool(const std::vector<Received>&)>& condition, double seconds = kThreadPatience);
    /// What arrived on the topic, in order.
    std::vector<std::string> PayloadsOn(const std::string& topic) const;

private:
    std::unique_ptr<engine::MqttConnection> mConnection_;
    mutable std::mutex mLock_;
    std::condition_variable mChanged_;
    std::vector<Received> mReceived_;
    std::vector<uint16_t> mAcknowledged_;
    bool mClosed_ = false;
};
