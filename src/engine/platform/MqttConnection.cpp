/*
 * Wraps a mosquitto client whose network thread calls the static callbacks, which find their
 * object through the pointer given to mosquitto_new. Connect makes a new client, links it and
 * starts that thread; requests then go out through the same client. Await counts a request before
 * it is sent, and the callbacks count its answer, so that mHold_ exists just while answers are
 * owed. Separate locks guard the client, the handlers and that count. The callbacks themselves do
 * not take the client's lock, since DropClient waits for their thread while it is held.
 */
#include "engine/platform/MqttConnection.h"

#include <fmt/format.h>
#include <mosquitto.h>

#include <stdexcept>

namespace engine {
namespace {

void StartLibrary() {
    // The static makes the library's setup run once, even when several threads build connections
    // at the same time.
    static const int started = mosquitto_lib_init();
    (void)started;
}

// For MOSQ_ERR_ERRNO the cause is in errno, so ask before another call can overwrite it.
std::string Problem(int code) {
    return code == MOSQ_ERR_ERRNO ? std::string(strerror(errno)) : std::string(mosquitto_strerror(code));
}

}  // namespace

MqttConnection::MqttConnection(std::string host, int port) : mHost_(std::move(host)), mPort_(port) {
    StartLibrary();
}

MqttConnection::~MqttConnection() {
    const std::lock_guard lock(mClientLock_);
    DropClient();
    ForgetAnswers();
}

void MqttConnection::DropClient() {
    if (!mClient_) return;
    // Must come before StopLoop: without force, mosquitto_loop_stop waits until the thread ends by
    // itself, which it does once disconnected.
    mosquitto_disconnect(mClient_);
    StopLoop();
    mosquitto_destroy(mClient_);
    mClient_ = nullptr;
}

void MqttConnection::SetHandlers(Handlers handlers) {
    const std::lock_guard lock(mHandlersLock_);
    mHandlers_ = std::move(handlers);
}

MqttConnection::Handlers MqttConnection::CurrentHandlers() {
    const std::lock_guard lock(mHandlersLock_);
    // Returns a copy, so a handler runs without the lock and may itself call SetHandlers.
    return mHandlers_;
}

void MqttConnection::Connect(const Login& login) {
    mosquitto* client = nullptr;
    {
        // The other operations may come from another thread meanwhile: they see the old client or the new one.
        const std::lock_guard lock(mClientLock_);
        DropClient();
        // Reset only after DropClient has waited for the old network thread, whose OnDisconnect
        // would otherwise set mClosed_ for the new link.
        mConnected_ = false;
        mRefused_ = false;
        mClosed_ = false;
        mClient_ = client = mosquitto_new(login.clientId.c_str(), login.cleanSession, this);
        if (!client) throw std::runtime_error("the MQTT client could not be made");
        mosquitto_int_option(client, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
        mosquitto_username_pw_set(client, login.user.c_str(), login.password.c_str());
        mosquitto_connect_callback_set(client, &MqttConnection::OnConnect);
        mosquitto_disconnect_callback_set(client, &MqttConnection::OnDisconnect);
        mosquitto_message_callback_set(client, &MqttConnection::OnMessage);
        mosquitto_subscribe_callback_set(client, &MqttConnection::OnSubscribe);
        mosquitto_unsubscribe_callback_set(client, &MqttConnection::OnUnsubscribe);
    }
    // Blocks, so outside the lock. One connect runs at a time, and its owner keeps the object alive meanwhile.
    const int code = mosquitto_connect_bind(client, mHost_.c_str(), mPort_, login.keepAliveSeconds,
                                            login.fromAddress.empty() ? nullptr : login.fromAddress.c_str());
    // After a failure the unlinked client stays in mClient_ until the next Connect or the
    // destructor drops it.
    if (code != MOSQ_ERR_SUCCESS) {
        throw std::runtime_error(fmt::format("no connection to {}:{}: {}", mHost_, mPort_, Problem(code)));
    }
    const std::lock_guard lock(mClientLock_);
    if (mClient_ != client) return;
    // Counted before the thread starts, because the broker's answer may arrive before
    // mosquitto_loop_start returns. Counted later, that answer would find 0 and the hold would
    // stay.
    Await();
    if (const int started = mosquitto_loop_start(client); started != MOSQ_ERR_SUCCESS) {
        Answered();
        throw std::runtime_error("the MQTT network thread did not start: " + Problem(started));
    }
    mLoopRunning_ = true;
}

// The acknowledgement arrives on the network thread, so the subscribed handler can run before the
// caller has received this identifier.
uint16_t MqttConnection::Subscribe(const std::string& topic, int qos) {
    const std::lock_guard lock(mClientLock_);
    if (!mClient_) throw std::runtime_error("not connected");
    int packetId = 0;
    Await();
    if (const int code = mosquitto_subscribe(mClient_, &packetId, topic.c_str(), qos); code != MOSQ_ERR_SUCCESS) {
        // Nothing was sent, so no answer will come to lower the count.
        Answered();
        throw std::runtime_error("subscribe failed: " + Problem(code));
    }
    return static_cast<uint16_t>(packetId);
}

uint16_t MqttConnection::Unsubscribe(const std::string& topic) {
    const std::lock_guard lock(mClientLock_);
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
    const std::lock_guard lock(mClientLock_);
    if (!mClient_) throw std::runtime_error("not connected");
    // Quality of service 0 brings no acknowledgement, so there is no Await here. Success means
    // that the library took the message, not that the broker has it.
    const int code =
        mosquitto_publish(mClient_, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(), 0, false);
    if (code != MOSQ_ERR_SUCCESS) throw std::runtime_error("publish failed: " + Problem(code));
}

void MqttConnection::Disconnect() {
    const std::lock_guard lock(mClientLock_);
    // The client object stays, so a later Connect or the destructor still has to drop it.
    if (mClient_) mosquitto_disconnect(mClient_);
}

void MqttConnection::Await() {
    const std::lock_guard lock(mAwaitingLock_);
    // Only the step from 0 to 1 makes the hold. A Subscribe sent before the login is answered
    // raises the count to 2, and the hold lasts until both answers are in.
    if (mAwaiting_++ == 0) mHold_.emplace();
}

void MqttConnection::Answered() {
    const std::lock_guard lock(mAwaitingLock_);
    // An answer may come after ForgetAnswers. Below 0, the count would keep the next Await from
    // making a hold.
    if (mAwaiting_ == 0) return;
    if (--mAwaiting_ == 0) mHold_.reset();
}

void MqttConnection::ForgetAnswers() {
    const std::lock_guard lock(mAwaitingLock_);
    mAwaiting_ = 0;
    mHold_.reset();
}

void MqttConnection::StopLoop() {
    // The exchange lets only one caller stop the thread, and none when it was never started.
    if (mLoopRunning_.exchange(false)) mosquitto_loop_stop(mClient_, false);
}

void MqttConnection::OnConnect(mosquitto* client, void* self, int code) {
    auto& connection = *static_cast<MqttConnection*>(self);
    // A refusal is an answer too, so this comes before the code is looked at.
    connection.Answered();
    if (code == 0) {
        connection.mConnected_ = true;
        return;
    }
    // Refused: stop the network thread from trying again on its own.
    connection.mRefused_ = true;
    mosquitto_disconnect(client);
}

void MqttConnection::OnDisconnect(mosquitto* client, void* self, int code) {
    auto& connection = *static_cast<MqttConnection*>(self);
    connection.mConnected_ = false;
    connection.mClosed_ = true;
    // Whatever waited for an answer of this connection gets none now.
    connection.ForgetAnswers();
    // Keeps the network thread from reconnecting by itself.
    if (code != 0) mosquitto_disconnect(client);
    // The flags and the count are settled first, so the handler already sees the connection as
    // closed.
    if (const Handlers handlers = connection.CurrentHandlers(); handlers.closed) handlers.closed();
}

void MqttConnection::OnMessage(mosquitto*, void* self, const mosquitto_message* message) {
    auto& connection = *static_cast<MqttConnection*>(self);
    const Handlers handlers = connection.CurrentHandlers();
    if (!handlers.message) return;
    // The payload has no terminating zero and may contain zero bytes, so its length is passed. The
    // library frees the message after this callback, hence the copy.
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
