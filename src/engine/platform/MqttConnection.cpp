#include "engine/platform/MqttConnection.h"

#include <fmt/format.h>
#include <mosquitto.h>

#include <stdexcept>

namespace engine {
namespace {

void StartLibrary() {
    static const int started = mosquitto_lib_init();
    (void)started;
}

std::string Problem(int code) {
    return code == MOSQ_ERR_ERRNO ? std::string(strerror(errno)) : std::string(mosquitto_strerror(code));
}

}  // namespace

MqttConnection::MqttConnection(std::string host, int port) : mHost_(std::move(host)), mPort_(port) {
    StartLibrary();
}

MqttConnection::~MqttConnection() {
    if (mClient_) {
        mosquitto_disconnect(mClient_);
        StopLoop();
        mosquitto_destroy(mClient_);
    }
    ForgetAnswers();
}

void MqttConnection::SetHandlers(Handlers handlers) {
    const std::lock_guard lock(mHandlersLock_);
    mHandlers_ = std::move(handlers);
}

MqttConnection::Handlers MqttConnection::CurrentHandlers() {
    const std::lock_guard lock(mHandlersLock_);
    return mHandlers_;
}

void MqttConnection::Connect(const Login& login) {
    if (mClient_) {
        mosquitto_disconnect(mClient_);
        StopLoop();
        mosquitto_destroy(mClient_);
        mClient_ = nullptr;
    }
    mConnected_ = false;
    mClient_ = mosquitto_new(login.clientId.c_str(), login.cleanSession, this);
    if (!mClient_) throw std::runtime_error("the MQTT client could not be made");
    mosquitto_int_option(mClient_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    mosquitto_username_pw_set(mClient_, login.user.c_str(), login.password.c_str());
    mosquitto_connect_callback_set(mClient_, &MqttConnection::OnConnect);
    mosquitto_disconnect_callback_set(mClient_, &MqttConnection::OnDisconnect);
    mosquitto_message_callback_set(mClient_, &MqttConnection::OnMessage);
    mosquitto_subscribe_callback_set(mClient_, &MqttConnection::OnSubscribe);
    mosquitto_unsubscribe_callback_set(mClient_, &MqttConnection::OnUnsubscribe);

    const int code = mosquitto_connect(mClient_, mHost_.c_str(), mPort_, login.keepAliveSeconds);
    if (code != MOSQ_ERR_SUCCESS) {
        throw std::runtime_error(fmt::format("no connection to {}:{}: {}", mHost_, mPort_, Problem(code)));
    }
    Await();
    if (const int started = mosquitto_loop_start(mClient_); started != MOSQ_ERR_SUCCESS) {
        Answered();
        throw std::runtime_error("the MQTT network thread did not start: " + Problem(started));
    }
    mLoopRunning_ = true;
}

uint16_t MqttConnection::Subscribe(const std::string& topic, int qos) {
    if (!mClient_) throw std::runtime_error("not connected");
    int packetId = 0;
    Await();
    if (const int code = mosquitto_subscribe(mClient_, &packetId, topic.c_str(), qos); code != MOSQ_ERR_SUCCESS) {
        Answered();
        throw std::runtime_error("subscribe failed: " + Problem(code));
    }
    return static_cast<uint16_t>(packetId);
}

uint16_t MqttConnection::Unsubscribe(const std::string& topic) {
    if (!mClient_) throw std::runtime_error("not connected");
    int packetId = 0;
    Await();
    if (const int code = mosquitto_unsubscribe(mClient_, &packetId, topic.c_str()); code != MOSQ_ERR_SUCCESS) {
        Answered();
        throw std::runtime_error("unsubscribe failed: " + Problem(code));
    }
    return static_cast<uint16_t>(packetId);
}

void MqttConnection::Publish(const std::string& topic, const std::string& payload) {
    if (!mClient_) throw std::runtime_error("not connected");
    const int code =
        mosquitto_publish(mClient_, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(), 0, false);
    if (code != MOSQ_ERR_SUCCESS) throw std::runtime_error("publish failed: " + Problem(code));
}

void MqttConnection::Disconnect() {
    if (mClient_) mosquitto_disconnect(mClient_);
}

void MqttConnection::Await() {
    const std::lock_guard lock(mAwaitingLock_);
    if (mAwaiting_++ == 0) mHold_.emplace();
}

void MqttConnection::Answered() {
    const std::lock_guard lock(mAwaitingLock_);
    if (mAwaiting_ == 0) return;
    if (--mAwaiting_ == 0) mHold_.reset();
}

void MqttConnection::ForgetAnswers() {
    const std::lock_guard lock(mAwaitingLock_);
    mAwaiting_ = 0;
    mHold_.reset();
}

void MqttConnection::StopLoop() {
    if (mLoopRunning_.exchange(false)) mosquitto_loop_stop(mClient_, false);
}

void MqttConnection::OnConnect(mosquitto* client, void* self, int code) {
    auto& connection = *static_cast<MqttConnection*>(self);
    connection.Answered();
    if (code == 0) {
        connection.mConnected_ = true;
        return;
    }
    // Refused: stop the network thread from trying again on its own.
    mosquitto_disconnect(client);
}

void MqttConnection::OnDisconnect(mosquitto* client, void* self, int code) {
    auto& connection = *static_cast<MqttConnection*>(self);
    connection.mConnected_ = false;
    // Whatever waited for an answer of this connection gets none now.
    connection.ForgetAnswers();
    // Keeps the network thread from reconnecting by itself.
    if (code != 0) mosquitto_disconnect(client);
    if (const Handlers handlers = connection.CurrentHandlers(); handlers.closed) handlers.closed();
}

void MqttConnection::OnMessage(mosquitto*, void* self, const mosquitto_message* message) {
    auto& connection = *static_cast<MqttConnection*>(self);
    const Handlers handlers = connection.CurrentHandlers();
    if (!handlers.message) return;
    handlers.message(message->topic,
                     std::string(static_cast<const char*>(message->payload), static_cast<size_t>(message->payloadlen)));
}

void MqttConnection::OnSubscribe(mosquitto*, void* self, int packetId, int, const int*) {
    auto& connection = *static_cast<MqttConnection*>(self);
    connection.Answered();
    if (const Handlers handlers = connection.CurrentHandlers(); handlers.subscribed) {
        handlers.subscribed(static_cast<uint16_t>(packetId));
    }
}

void MqttConnection::OnUnsubscribe(mosquitto*, void* self, int packetId) {
    auto& connection = *static_cast<MqttConnection*>(self);
    connection.Answered();
    if (const Handlers handlers = connection.CurrentHandlers(); handlers.unsubscribed) {
        handlers.unsubscribed(static_cast<uint16_t>(packetId));
    }
}

}  // namespace engine
