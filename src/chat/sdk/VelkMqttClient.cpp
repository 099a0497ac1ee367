/*
 * Runs the chat's broker connection across three kinds of thread. A worker makes the blocking
 * connect while the DoConnect routine watches it from the main thread; the network thread then
 * reports messages through the inbox and everything else through MainThreadCall. The topic table
 * drives the rest: it matches acknowledgements by packet id, chooses the event for a payload, and
 * empties into a second table when the link closes, from which the topics are subscribed again.
 * Three flags keep connects in order: one under way, the last link's closing seen, and a
 * connection still wanted.
 */
#include "chat/sdk/VelkMqttClient.h"

#include <thread>

#include "chat/sdk/ChatErrorCode.h"
#include "chat/sdk/DkvLogger.h"
#include "chat/sdk/MainThreadCall.h"
#include "engine/core/runtime/MainThread.h"
#include "engine/platform/MqttConnection.h"
#include "net/http/BackEndEnvelope.h"

namespace VelkChat {
namespace {

constexpr int kKeepAliveSeconds = 30;
constexpr int kPollStepMillis = 100;
// The count starts at 100 and stops the wait once above 30000, which makes 300 sleeps of 100 ms,
// or about 30 seconds on top of the connect call itself.
constexpr int kPollLimitMillis = 30000;

}  // namespace

const VelkChatException VelkMqttClient::ErrorMqttServerConnectFailed{ChatErrorCode::ErrorRequestFailed,
                                                                     "mqtt_server_connect_failed"};

/// What the network thread hands over: it appends to the front list, the main thread swaps and drains. The lock
/// covers the append and the swap only.
struct VelkMqttClient::Inbox {
    struct Message {
        std::string topic;
        std::string payload;
    };

    std::mutex lock;
    std::vector<Message> _messageQueue1;
    std::vector<Message> _messageQueue2;
    // The network thread reaches only the front list, under the lock, so the main thread can read
    // the back list without it. Swapping the pointers moves no messages.
    std::vector<Message>* _frontMessageQueue = &_messageQueue1;
    std::vector<Message>* _backMessageQueue = &_messageQueue2;
};

/// One connection attempt: the blocking connect and the wait for the broker's acceptance run on a worker of their
/// own, and the connect routine looks at the outcome once a frame.
class VelkMqttClient::ClientConnect {
public:
    enum class ConnectStatus { Connecting = 0, Success = 1, Failed = 2 };

    static std::shared_ptr<ClientConnect> Connect(std::shared_ptr<engine::MqttConnection> client,
                                                  engine::MqttConnection::Login login) {
        auto attempt = std::make_shared<ClientConnect>();
        // The thread is detached and nobody joins it, so it shares ownership of the attempt and
        // the connection. Both stay valid if the routine that started them is stopped.
        std::thread([attempt, client = std::move(client), login = std::move(login), work = BackgroundWork()] {
            attempt->Run(*client, login);
        }).detach();
        return attempt;
    }

    // The status is set shortly before mHadResult_, so either one ends this wait.
    bool KeepWaiting() const { return connectStatus == ConnectStatus::Connecting && !mHadResult_; }
    bool HadResult() const { return mHadResult_; }
    void Reset() { connectStatus = ConnectStatus::Connecting; }

    /// Why the connect call failed, when it threw.
    std::string Error() const {
        const std::lock_guard lock(mErrorLock_);
        return errorException;
    }

    std::atomic<ConnectStatus> connectStatus = ConnectStatus::Connecting;

private:
    void Run(engine::MqttConnection& client, const engine::MqttConnection::Login& login) {
        Log::Info("LOG_CHAT ClientConnect Connect in Other Thread");
        try {
            client.Connect(login);
            for (int waited = kPollStepMillis; !client.IsConnected(); waited += kPollStepMillis) {
                Log::Info("LOG_CHAT VelkMqttClient Wait for Connect time={0}", waited);
                // A refused login is an answer, and so is a link closed before any: waiting on would only hold the
                // attempt open.
                if (waited > kPollLimitMillis || client.WasRefused() || client.HasClosed()) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(kPollStepMillis));
            }
            // Asked again because the loop also ends on the time limit, a refusal or a closed
            // link.
            connectStatus = client.IsConnected() ? ConnectStatus::Success : ConnectStatus::Failed;
        } catch (const std::exception& failure) {
            // Not an error of the game: a broker that is down is something the chat lives with.
            Log::Warning("MqttClient Connect {0}", failure.what());
            {
                const std::lock_guard lock(mErrorLock_);
                errorException = failure.what();
            }
            // Set after the error text, so that whoever sees Failed from here can already read the
            // reason.
            connectStatus = ConnectStatus::Failed;
            if (client.IsConnected()) client.Disconnect();
        }
        // Comes last on both paths: once it is true, the worker changes neither the status nor the
        // error any more.
        mHadResult_ = true;
    }

    mutable std::mutex mErrorLock_;
    std::string errorException;
    std::atomic<bool> mHadResult_ = false;
};

// For example "[TopicSubRecord topic=room1, messageId=7, isChatRoom=true, subStatus=1]" for an
// acknowledged room.
std::string VelkMqttClient::TopicSubRecord::ToString() const {
    return fmt::format("[TopicSubRecord topic={0}, messageId={1}, isChatRoom={2}, subStatus={3}]", topic, messageId,
                       isChatRoom, static_cast<int>(subStatus));
}

VelkMqttClient::VelkMqttClient() : mInbox_(std::make_shared<Inbox>()) {}

VelkMqttClient::~VelkMqttClient() {
    // A worker still connecting shares the connection, which can therefore outlive this component.
    if (_client) _client->SetHandlers({});
}

void VelkMqttClient::Init(const std::string& host, int32_t port, const std::string& clientId_,
                          const std::string& appId_, Handler handler) {
    brokerAddress = host;
    brokerPort = port;
    clientId = clientId_;
    appId = appId_;
    // MakeClient reads the address and port, so they are set above. The ids are read later, when
    // DoConnect builds the login.
    if (!_client) MakeClient();
    StartRoutine(DoConnect(std::move(handler)), "DoConnect");
}

void VelkMqttClient::MakeClient() {
    _client = std::make_shared<engine::MqttConnection>(brokerAddress, brokerPort);
    AttachHandlers();
}

void VelkMqttClient::AttachHandlers() {
    if (!_client) return;
    // The network thread reaches the component only through the main thread, where its handle can be tested.
    const Handle<VelkMqttClient> self = this;
    // Weak, so that the connection doesn't keep the inbox alive: once the component is gone, the
    // lock in OnMqttMessageReceived fails and the message is dropped.
    const std::weak_ptr<Inbox> inbox = mInbox_;
    engine::MqttConnection::Handlers handlers;
    handlers.message = [inbox](const std::string& topic, const std::string& payload) {
        OnMqttMessageReceived(inbox, topic, payload);
    };
    handlers.subscribed = [self](uint16_t packetId) { OnTopicSubscribedEvent(self, packetId); };
    handlers.unsubscribed = [self](uint16_t packetId) { OnTopicUnSubscribed(self, packetId); };
    handlers.closed = [self] { OnClientClosed(self); };
    _client->SetHandlers(std::move(handlers));
}

void VelkMqttClient::OnMqttMessageReceived(const std::weak_ptr<Inbox>& inbox, const std::string& topic,
                                           const std::string& payload) {
    const auto box = inbox.lock();
    if (!box) return;
    const std::lock_guard lock(box->lock);
    box->_frontMessageQueue->push_back({topic, payload});
}

// This and the next two post to the main thread and test the handle there, since the component may
// be destroyed between the report and the call.
void VelkMqttClient::OnTopicSubscribedEvent(Handle<VelkMqttClient> self, uint16_t packetId) {
    MainThreadCall::AddCall([self, packetId] {
        if (self) self->OnTopicSubscribed(packetId);
    });
}

void VelkMqttClient::OnTopicUnSubscribed(Handle<VelkMqttClient> self, uint16_t packetId) {
    MainThreadCall::AddCall([self, packetId] {
        if (self) self->_OnTopicUnSubscribed(packetId);
    });
}

void VelkMqttClient::OnClientClosed(Handle<VelkMqttClient> self) {
    MainThreadCall::AddCall([self] {
        if (self) self->_OnClientClosed();
    });
}

// With keepClosed the closing report still gets through while messages and acknowledgements stop.
// DoConnect relies on that report before it opens the next link.
void VelkMqttClient::DetachHandlers(bool keepClosed) {
    if (!_client) return;
    if (!keepClosed) return _client->SetHandlers({});
    const Handle<VelkMqttClient> self = this;
    engine::MqttConnection::Handlers handlers;
    handlers.closed = [self] { OnClientClosed(self); };
    _client->SetHandlers(std::move(handlers));
}

Routine VelkMqttClient::DoConnect(Handler handler) {
    // A call refused here ends without running its handler. Callers that wait for the handler must
    // check both conditions first, as Watchdog does.
    if (mConnecting_ || !IsEnabled()) co_return;
    if (!_client) MakeClient();
    if (_client->IsConnected()) {
        if (handler) handler(std::nullopt);
        co_return;
    }
    mConnecting_ = true;
    // A stopped routine must not leave the next one refused.
    struct ClearOnExit {
        bool& flag;
        ~ClearOnExit() { flag = false; }
    } clear{mConnecting_};

    // Waits for the closing report of the former link. If it came after the new link stood,
    // _OnClientClosed would take the new link for lost and clear its topics. The flag starts true,
    // so a first connect passes straight through.
    if (!mConnectClosed_) co_await Until([this] { return mConnectClosed_; });
    mWantsConnection_ = true;
    // A local owner, because _client can be reset or replaced while this routine is suspended.
    const std::shared_ptr<engine::MqttConnection> client = _client;
    // A clean session means that the broker keeps no subscriptions from an earlier one, which is
    // why former topics must be subscribed again after a reconnect.
    const auto attempt = ClientConnect::Connect(client, {.clientId = appId + ":" + clientId,
                                                         .user = appId,
                                                         .password = BackEndEnvelope::SessionTicket(),
                                                         .keepAliveSeconds = kKeepAliveSeconds,
                                                         .cleanSession = true});
    co_await While([attempt] { return attempt->KeepWaiting(); });
    co_await Until([attempt, client] { return client->IsConnected() || attempt->HadResult(); });
    // Turns a success into a failure when the link dropped between the worker's last look and this
    // frame.
    if (!client->IsConnected()) attempt->connectStatus = ClientConnect::ConnectStatus::Failed;

    if (attempt->connectStatus == ClientConnect::ConnectStatus::Success) {
        // From here a closing counts as the loss of a standing link, which _OnClientClosed answers
        // by starting the watchdog.
        mConnectClosed_ = false;
        OnClientConnected(std::move(handler));
    } else {
        if (!attempt->Error().empty()) DkvLogger::D(std::string(LogPrefix) + attempt->Error());
        // The handler gets the same fixed error whatever the cause; the text of an exception goes
        // only to the log.
        DkvUtil::DoCallback(ErrorMqttServerConnectFailed, std::move(handler));
    }
}

void VelkMqttClient::OnClientConnected(Handler handler) {
    // App id "chat" and client id "42" give "chat:Server:42". It is entered as no chat room, so
    // DecodeMessage passes its payloads to the admin event. The handler waits for the
    // acknowledgement of this topic, not just for the connection.
    _SubscribeTopic(appId + ":Server:" + clientId, false, [handler](const ChatError& error) {
        if (handler) handler(error);
    });
}

void VelkMqttClient::SubscribeTopic(const std::string& topic, bool autoAdd, bool chatRoom, Handler handler) {
    if (!IsConnected()) {
        Log::Info("{0}try to connect to server!", LogPrefix);
        // The handler given to DoConnect runs once the admin topic is acknowledged, so the
        // requested topic is always subscribed after it.
        StartRoutine(DoConnect([this, topic, chatRoom, handler](const ChatError& error) {
                         if (error) {
                             DkvLogger::D(fmt::format("{0}connect to server failed: {1}", LogPrefix, error->Reason));
                             return;
                         }
                         Log::Info("{0}client is connected,try to subscribe!", LogPrefix);
                         _SubscribeTopic(topic, chatRoom, handler);
                     }),
                     "DoConnect");
        return;
    }
    DkvLogger::D(std::string(LogPrefix) + "client is connected,try to subscribe!");
    _SubscribeTopic(topic, chatRoom, std::move(handler));
}

void VelkMqttClient::_SubscribeTopic(const std::string& topic, bool chatRoom, Handler handler) {
    if (!IsConnected()) return;
    // Also true while the acknowledgement is outstanding, so success here doesn't mean that
    // PublishMessage will accept the topic yet; IsSubscribed tells that.
    if (_topicSub.contains(topic)) return DkvUtil::DoCallback(std::nullopt, std::move(handler));
    uint16_t packetId = 0;
    try {
        packetId = _client->Subscribe(topic, DEFAULT_SUBSCRIBE_QOS_LEVEL);
    } catch (const std::exception& failure) {
        // The connection went in the meantime; its closing report follows.
        DkvLogger::D(std::string(LogPrefix) + failure.what());
        return;
    }
    // The packet id is what OnTopicSubscribed will look for. That call is posted to the main
    // thread, where this method also runs, so the record is in place by then.
    _topicSub[topic] = {topic, packetId, chatRoom, SubStatus::StartSub, std::move(handler)};
}

void VelkMqttClient::OnTopicSubscribed(uint16_t packetId) {
    for (auto& [topic, record] : _topicSub) {
        if (record.messageId != packetId) continue;
        record.subStatus = SubStatus::Subscribed;
        if (record.callback) DkvUtil::DoCallback(std::nullopt, record.callback);
        DkvLogger::D(std::string(LogPrefix) + (record.isChatRoom ? "topic subscribed: " : "admin server subscribed: ") +
                     topic);
        return;
    }
}

void VelkMqttClient::UnsubscribeTopic(const std::string& topic, Handler handler) {
    const auto found = _topicSub.find(topic);
    if (found == _topicSub.end()) return;
    try {
        // The record now carries the id of the unsubscribe packet: subscribed with 5 and
        // unsubscribed with 9, it is removed when 9 is acknowledged. Until then the topic stays in
        // the table and its messages are still delivered.
        found->second.messageId = _client->Unsubscribe(topic);
        if (handler) handler(std::nullopt);
    } catch (const std::exception& failure) {
        if (handler) handler(VelkChatException(-1, failure.what()));
    }
}

void VelkMqttClient::_OnTopicUnSubscribed(uint16_t packetId) {
    for (auto it = _topicSub.begin(); it != _topicSub.end(); ++it) {
        if (it->second.messageId != packetId) continue;
        DkvLogger::D(fmt::format("{0}topic unSubscribed: {1}", LogPrefix, it->second.ToString()));
        _topicSub.erase(it);
        break;
    }
    DkvLogger::D(fmt::format("{0}topic sub count:{1}", LogPrefix, _topicSub.size()));
    // The admin topic counts too, so leaving the last room doesn't disconnect while the admin
    // topic is still held.
    if (!_topicSub.empty()) return;
    Log::Info("{0}check topic subscribed is empty,try disconnect from server!", LogPrefix);
    // Cleared before the disconnect, so that the closing report doesn't start the watchdog.
    mWantsConnection_ = false;
    StartRoutine(DoDisconnect([] { Log::Info("{0}disconnected from server", LogPrefix); }), "DoDisconnect");
}

void VelkMqttClient::PublishMessage(const std::string& topic, const std::string& payload, Action published,
                                    Action failed) {
    if (!IsSubscribed(topic) || !_client) {
        if (failed) failed();
        return;
    }
    // Tells that the subscription stands, not that the broker has the payload. It runs before the
    // send, and a send that throws is only logged.
    if (published) published();
    try {
        _client->Publish(topic, payload);
    } catch (const std::exception& failure) {
        DkvLogger::D(std::string(LogPrefix) + failure.what());
    }
}

void VelkMqttClient::PublishToAdminServer(const std::string& topic, const std::string& payload) {
    // Unlike PublishMessage, this needs no entry in the topic table, so requests can go out on a
    // topic that the client doesn't subscribe.
    if (!_client) return;
    try {
        _client->Publish(topic, payload);
    } catch (const std::exception& failure) {
        DkvLogger::D(std::string(LogPrefix) + failure.what());
    }
}

bool VelkMqttClient::IsTopicSubscribe(const std::string& topic) const {
    return _topicSub.contains(topic);
}

bool VelkMqttClient::IsSubscribed(const std::string& topic) const {
    const auto found = _topicSub.find(topic);
    return found != _topicSub.end() && found->second.subStatus == SubStatus::Subscribed;
}

bool VelkMqttClient::IsConnected() const {
    return _client && _client->IsConnected();
}

void VelkMqttClient::_OnClientClosed() {
    // Closings of failed reconnects find the table empty and add nothing, so the topics of the
    // lost link stay noted until a connect succeeds.
    for (auto& [topic, record] : _topicSub) _needReSub[topic] = record;
    _topicSub.clear();
    // A link closed at its login is the attempt's failure, which its own handler hears, as it hears a refused one.
    const bool stood = !mConnectClosed_;
    // `stood` has to be read before this. Setting the flag also releases a DoConnect that waits
    // for the closing.
    mConnectClosed_ = true;
    // The broker went, not the player: try again until it is back.
    if (stood && mWantsConnection_ && IsEnabled()) CheckConnectTimer();
}

void VelkMqttClient::ReConnect() {
    if (!_client) MakeClient();
    Log::Info("kpz==== VelkMqttClient ReConnect");
    if (_client->IsConnected()) return;
    // A disconnect still pending would reset _client in its completion, under the new attempt. An
    // earlier reconnect is stopped as well, which clears mConnecting_ so that the new DoConnect
    // isn't refused.
    disConnect.Stop();
    reConnect.Stop();
    disConnect = {};
    Log::Info("kpz==== VelkMqttClient ReConnect DoConnect");
    reConnect = StartRoutine(DoConnect([this](const ChatError& error) {
                                 if (error) return DkvLogger::D(error->Reason);
                                 ResubscribeFormerTopics();
                             }),
                             "DoConnect");
}

void VelkMqttClient::ResubscribeFormerTopics() {
    std::vector<std::string> rooms;
    for (const auto& [topic, record] : _needReSub) {
        if (record.isChatRoom) rooms.push_back(topic);
        // The admin topic is among these but was already subscribed by DoConnect, so it answers at
        // once. The empty handler keeps a topic's first callback from running again.
        _SubscribeTopic(topic, record.isChatRoom, [](const ChatError&) {});
    }
    _needReSub.clear();
    AttachHandlers();
    // The requests have been sent by now but may not be acknowledged, so a line published from a
    // handler can still be refused.
    if (!rooms.empty()) OnResubscribedEvent(rooms);
}

void VelkMqttClient::CheckConnectTimer() {
    // One watchdog is enough, since it goes on trying until a connect succeeds.
    if (mWatchdog_.IsRunning()) return;
    mWatchdog_ = StartRoutine(Watchdog(), "CheckConnectTimer");
}

Routine VelkMqttClient::Watchdog() {
    for (;;) {
        co_await Seconds(kWatchdogSeconds);
        if (!IsEnabled()) co_return;
        // A connect under way would not answer a second one, and the watchdog would wait for ever.
        if (IsConnected() || mConnecting_) continue;
        DkvLogger::D(std::string(LogPrefix) + "connection lost, reconnecting");
        bool done = false;
        ChatError outcome;
        StartRoutine(DoConnect([&done, &outcome](const ChatError& error) {
                         outcome = error;
                         done = true;
                     }),
                     "DoConnect");
        co_await Until([&done] { return done; });
        // A failure goes round for another five seconds. After a success the routine ends, and the
        // next lost link starts a new one.
        if (!outcome) {
            ResubscribeFormerTopics();
            co_return;
        }
    }
}

void VelkMqttClient::DisConnect() {
    // Disabling comes first: it refuses further connects and keeps _OnClientClosed from starting
    // the watchdog. With the table cleared as well, the closing has no topics to note for a
    // reconnect.
    SetEnabled(false);
    _topicSub.clear();
    mWantsConnection_ = false;
    mWatchdog_.Stop();
    if (!_client) return;
    Log::Info("kpz==== VelkMqttClient DisConnect");
    if (!_client->IsConnected()) return;
    disConnect.Stop();
    reConnect.Stop();
    reConnect = {};
    // If the link goes down before the routine runs, DoDisconnect skips its own cleanup, and this
    // completion still drops the connection.
    disConnect = StartRoutine(DoDisconnect([this] {
                                  DetachHandlers(false);
                                  _client.reset();
                              }),
                              "DoDisconnect");
}

Routine VelkMqttClient::DoDisconnect(Action completion) {
    if (_client && _client->IsConnected()) {
        _client->Disconnect();
        // Only the closing report is kept, because the next DoConnect builds a new connection and
        // waits for that report.
        DetachHandlers(true);
        _client.reset();
    }
    co_await NextFrame();
    if (completion) completion();
}

void VelkMqttClient::Update() {
    ProcessMqttEvents();
}

void VelkMqttClient::ProcessMqttEvents() {
    // The second pass picks up what arrived while the handlers of the first were running.
    for (int pass = 0; pass < 2; ++pass) {
        SwapMqttMessageQueues();
        ProcessMqttMessageBackgroundQueue();
    }
}

void VelkMqttClient::SwapMqttMessageQueues() {
    const std::lock_guard lock(mInbox_->lock);
    std::swap(mInbox_->_frontMessageQueue, mInbox_->_backMessageQueue);
}

void VelkMqttClient::ProcessMqttMessageBackgroundQueue() {
    std::vector<Inbox::Message>& drained = *mInbox_->_backMessageQueue;
    // Clears the list even when a handler throws. Otherwise the next swap would make it the front
    // list again and its messages would be delivered twice.
    struct EmptyOnExit {
        std::vector<Inbox::Message>& list;
        ~EmptyOnExit() { list.clear(); }
    } empty{drained};
    for (const Inbox::Message& message : drained) DecodeMessage(message.topic, message.payload);
}

void VelkMqttClient::DecodeMessage(const std::string& topic, const std::string& payload) {
    const auto found = _topicSub.find(topic);
    // Drops payloads of topics no longer held, such as those still queued after DisConnect cleared
    // the table.
    if (found == _topicSub.end()) return;
    // Refers to one of the static events, not to the record, so a handler may change the topic
    // table while it runs.
    PayloadEvent& event = found->second.isChatRoom ? OnReceiveMessageEvent : OnReceiveAdminServerRespEvent;
    if (event.HasHandlers()) event(topic, payload);
}

}  // namespace VelkChat
