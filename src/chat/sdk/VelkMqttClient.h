#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "chat/sdk/ChatEvent.h"
#include "chat/sdk/Singleton.h"
#include "chat/sdk/VelkChatException.h"

namespace engine {
class MqttConnection;
}

namespace VelkChat {

/// The chat's one connection to the broker. It connects on a worker, subscribes the client's admin topic as soon as
/// the broker accepts, keeps the table of subscribed topics, publishes on them, and hands what arrives to the main
/// thread each frame: room payloads to OnReceiveMessageEvent, admin payloads to OnReceiveAdminServerRespEvent. When
/// the broker drops the connection, a watchdog reconnects every five seconds and subscribes the former topics again.
/// Main thread only, but for joining the two events.
class VelkMqttClient final : public Utils::Singleton<VelkMqttClient> {
public:
    using Handler = std::function<void(const ChatError&)>;
    using Action = std::function<void()>;
    using PayloadEvent = Utils::ChatEvent<const std::string&, const std::string&>;

    enum class SubStatus { StartSub = 0, Subscribed = 1 };
    struct TopicSubRecord {
        std::string topic;
        uint16_t messageId = 0;
        bool isChatRoom = false;
        SubStatus subStatus = SubStatus::StartSub;
        Handler callback;

        std::string ToString() const;
    };

    static const VelkChatException ErrorMqttServerConnectFailed;
    static constexpr std::string_view LogPrefix = "【 ChatSdk 】: ";
    static constexpr uint8_t DEFAULT_SUBSCRIBE_QOS_LEVEL = 0;
    static constexpr double kWatchdogSeconds = 5;

    VelkMqttClient();
    ~VelkMqttClient() override;

    /// Connects with the client id "<app id>:<client id>", the app id as user name and, as password, the ticket of the
    /// game server's last login (the broker lets a player in only under its own id); the handler hears
    /// once the admin topic is subscribed. A connection object that exists keeps its broker.
    void Init(const std::string& host, int32_t port, const std::string& clientId, const std::string& appId,
              Handler handler);
    /// Connects first when needed. A topic already in the table answers at once.
    void SubscribeTopic(const std::string& topic, bool autoAdd, bool chatRoom, Handler handler);
    /// Answers directly, before the broker acknowledges.
    void UnsubscribeTopic(const std::string& topic, Handler handler);
    /// Calls `published` directly and sends when the topic's subscription stands, else calls `failed`.
    void PublishMessage(const std::string& topic, const std::string& payload, Action published = {},
                        Action failed = {});
    /// Sends on any topic.
    void PublishToAdminServer(const std::string& topic, const std::string& payload);
    bool IsTopicSubscribe(const std::string& topic) const;
    /// The broker has acknowledged the topic's subscription, so that a line published on it goes out.
    bool IsSubscribed(const std::string& topic) const;
    bool IsConnected() const;
    /// Connects again and subscribes the topics held when the connection closed.
    void ReConnect();
    /// Switches the client off until the chat starts again, and disconnects.
    void DisConnect();
    /// Every five seconds of game time, reconnects a connection that is down.
    void CheckConnectTimer();

    /// (topic, payload) of a room.
    static inline PayloadEvent OnReceiveMessageEvent;
    /// (topic, payload) of the admin topic.
    static inline PayloadEvent OnReceiveAdminServerRespEvent;
    /// Raised on the main thread after the watchdog has reconnected and subscribed the former topics again, with the
    /// chat rooms among them.
    static inline Utils::ChatEvent<const std::vector<std::string>&> OnResubscribedEvent;

    std::string brokerAddress;
    int32_t brokerPort = 1883;
    std::string clientId;
    std::string appId;

private:
    struct Inbox;
    class ClientConnect;

    Routine DoConnect(Handler handler);
    Routine DoDisconnect(Action completion);
    Routine Watchdog();
    void MakeClient();
    void AttachHandlers();
    void DetachHandlers(bool keepClosed);
    void OnClientConnected(Handler handler);
    void _SubscribeTopic(const std::string& topic, bool chatRoom, Handler handler);
    void OnTopicSubscribed(uint16_t packetId);
    /// The four below run on the network thread, and only hand over.
    static void OnMqttMessageReceived(const std::weak_ptr<Inbox>& inbox, const std::string& topic,
                                      const std::string& payload);
    static void OnTopicSubscribedEvent(Handle<VelkMqttClient> self, uint16_t packetId);
    static void OnTopicUnSubscribed(Handle<VelkMqttClient> self, uint16_t packetId);
    static void OnClientClosed(Handle<VelkMqttClient> self);
    void _OnTopicUnSubscribed(uint16_t packetId);
    void _OnClientClosed();
    void ResubscribeFormerTopics();
    void ProcessMqttEvents();
    void SwapMqttMessageQueues();
    void ProcessMqttMessageBackgroundQueue();
    void DecodeMessage(const std::string& topic, const std::string& payload);
    void Update() override;

    std::map<std::string, TopicSubRecord> _topicSub;
    std::map<std::string, TopicSubRecord> _needReSub;
    std::shared_ptr<engine::MqttConnection> _client;
    std::shared_ptr<Inbox> mInbox_;
    bool mConnectClosed_ = true;
    bool mWantsConnection_ = false;
    RoutineHandle reConnect;
    RoutineHandle disConnect;
    RoutineHandle mWatchdog_;
    bool mConnecting_ = false;
};

}  // namespace VelkChat
