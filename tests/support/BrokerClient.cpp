/*
 * Turns the connection's callbacks into blocking calls: the handlers record messages,
 * acknowledgements and the close under mLock_ and wake mChanged_, on which the waiting methods
 * sleep.
 */
#include "support/BrokerClient.h"

#include <chrono>
#include <thread>

namespace {

constexpr std::chrono::duration<double> kPatience(kThreadPatience);

}  // namespace

BrokerClient::BrokerClient(const std::string& url, const std::string& clientId, const std::string& user,
                           const std::string& password, Options options) {
    const std::string address = url.substr(url.find("://") + 3);
    const size_t colon = address.rfind(':');
    mConnection_ =
        std::make_unique<engine::MqttConnection>(address.substr(0, colon), std::stoi(address.substr(colon + 1)));
    engine::MqttConnection::Handlers handlers;
    handlers.message = [this, keeps = options.keepsWhatArrives](const std::string& topic, const std::string& payload) {
        if (!keeps) return;
        const std::lock_guard lock(mLock_);
        mReceived_.push_back({topic, payload});
        mChanged_.notify_all();
    };
    handlers.subscribed = [this](uint16_t id) {
        const std::lock_guard lock(mLock_);
        mAcknowledged_.push_back(id);
        mChanged_.notify_all();
    };
    handlers.closed = [this] {
        const std::lock_guard lock(mLock_);
        mClosed_ = true;
        mChanged_.notify_all();
    };
    // Set before Connect, so that an early close or message is not missed.
    mConnection_->SetHandlers(std::move(handlers));
    mConnection_->Connect(
        {.clientId = clientId, .user = user, .password = password, .fromAddress = std::move(options.fromAddress)});
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    std::unique_lock lock(mLock_);
    // No handler tells of a successful login, so it is polled every 10 ms, while a close wakes the
    // wait at once. Running out of time does not throw; IsConnected tells the outcome.
    while (!mConnection_->IsConnected() && !mClosed_ && std::chrono::steady_clock::now() < deadline) {
        mChanged_.wait_for(lock, std::chrono::milliseconds(10));
    }
}

BrokerClient::~BrokerClient() {
    // The handlers use this object's lock and lists. As the first member declared, the connection
    // would otherwise be destroyed last, after them.
    mConnection_->SetHandlers({});
    mConnection_.reset();
}

bool BrokerClient::Subscribe(const std::string& topic) {
    const uint16_t id = mConnection_->Subscribe(topic, 0);
    std::unique_lock lock(mLock_);
    // The condition is tested before sleeping, so an acknowledgement that came before the lock was
    // taken still counts.
    return mChanged_.wait_for(lock, kPatience, [&] { return std::ranges::count(mAcknowledged_, id) > 0; });
}

void BrokerClient::Publish(const std::string& topic, const std::string& payload) {
    mConnection_->Publish(topic, payload);
}

bool BrokerClient::WaitFor(const std::function<bool(const std::vector<Received>&)>& condition, double seconds) {
    std::unique_lock lock(mLock_);
    // The condition runs with mLock_ held, so calling PayloadsOn from it would lock the same mutex
    // twice.
    return mChanged_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return condition(mReceived_); });
}

std::vector<std::string> BrokerClient::PayloadsOn(const std::string& topic) const {
    const std::lock_guard lock(mLock_);
    std::vector<std::string> payloads;
    for (const Received& received : mReceived_) {
        if (received.topic == topic) payloads.push_back(received.payload);
    }
    return payloads;
}
