/*
 * Runs one game client against a back end started for the test. The constructor copies the
 * server's settings into the shared NetSettings and signs the player in, which has to happen
 * before Start reads the addresses and logs in. The SDK answers through callbacks while the game
 * is stepped, so Start and Join wait in StepUntil and hand the answer back as a return value.
 * Received messages collect in heard, which the tests search by content.
 */
#include "chat/ChatRig.h"

#include "backend/chat/ChatBroker.h"
#include "backend/core/ServerKeys.h"
#include "chat/sdk/ChatUtils.h"
#include "engine/platform/Folders.h"
#include "net/NetSettings.h"
#include "net/http/BackEndEnvelope.h"

#include <doctest/doctest.h>

#include <thread>

namespace {

/// Made once: an RSA key takes a while.
const backend::ServerKeys& Keys() {
    static const backend::ServerKeys kKeys{wire::RsaKey::Generate(1024), std::string(32, 'k'), std::string(16, 'v')};
    return kKeys;
}

}  // namespace

// Members are built in the order of their declaration, so serverFolder has to stay declared ahead
// of server, which takes its path here.
ChatRig::ChatRig(bool broker)
    : server(backend::BackendOptions{.dataFolder = serverFolder.Path(),
                                     .assetFolder = engine::InstallFolder() / "assets",
                                     .keys = Keys(),
                                     .chat = broker}) {
    game.Start();
    const backend::ClientSettings settings = server.Settings();
    // This is a reference to the current settings, so each new rig overwrites what the previous
    // one left there.
    NetSettings& net = NetSettings::Current();
    net.httpRoot = settings.httpRoot;
    net.httpKey = settings.httpKey;
    net.httpIv = settings.httpIv;
    net.chatAppId = settings.chatAppId;
    net.chatUrls = settings.chatUrls;
    net.chatGmRoot = settings.chatGmRoot;
    net.chatKey = settings.chatKey;
    // As after the game server's login, whose ticket the chat logs in with.
    BackEndEnvelope::SessionTicket(server.SignIn(kSelf));
    listener = Sdk().OnReceiveMessageEvent.Add(
        [this](const VelkChat::VelkChatMqttMsg& message, const VelkChat::ChatError&) { heard.push_back(message); });
}

// The listener holds this, so it must go before heard does. The SDK may already be gone by then,
// hence the check.
ChatRig::~ChatRig() {
    if (const auto sdk = VelkChat::ChatSdk::GetInstance()) sdk->OnReceiveMessageEvent.Remove(listener);
}

VelkChat::AwsLambdaUrl ChatRig::Urls() const {
    // The values are matched to the struct by position, so their order must follow its fields.
    const auto& urls = NetSettings::Current().chatUrls;
    return {urls.at("InitUrl"),
            urls.at("SensitiveUrl"),
            urls.at("TopicCountUrl"),
            urls.at("QueryRangeIndexMsgUrl"),
            urls.at("FindAvailableTopicUrl"),
            urls.at("TopicSubListUrl"),
            urls.at("QueryDateMsgUrl"),
            urls.at("FindTopicPrefixUrl"),
            urls.at("TopicInviteUrl"),
            urls.at("QueryClientUrl")};
}

VelkChat::ChatSdk& ChatRig::Sdk() {
    return *VelkChat::ChatSdk::GetInstance();
}

VelkChat::ChatError ChatRig::Start() {
    // Two layers: an empty optional means no answer yet, while a ChatError that tests false inside
    // it means success.
    std::optional<VelkChat::ChatError> answer;
    Sdk().Init("chatDomain", kSelf, kApp, Urls(),
               [&](const std::vector<VelkChat::MuteMeEvent>&, const VelkChat::ChatError& error) { answer = error; });
    REQUIRE(StepUntil([&] { return answer.has_value(); }));
    return *answer;
}

VelkChat::ChatError ChatRig::Join(const std::string& topic, int limit) {
    std::optional<VelkChat::ChatError> answer;
    Sdk().JoinRoom(topic, limit, [&](const std::string&, const VelkChat::ChatError& error) { answer = error; });
    REQUIRE(StepUntil([&] { return answer.has_value(); }));
    return *answer;
}

// For "bob" the client is named "3017:bob" and listens on "3017:Server:bob". Each call signs the
// account in anew, so passing kSelf would replace the ticket that the game holds.
std::unique_ptr<BrokerClient> ChatRig::Player(const std::string& uuid, const std::string& room) {
    REQUIRE(server.Broker() != nullptr);
    auto client = std::make_unique<BrokerClient>(server.Broker()->Url(), std::string(kApp) + ":" + uuid, kApp,
                                                 server.SignIn(uuid));
    REQUIRE(client->Subscribe(std::string(kApp) + ":Server:" + uuid));
    if (!room.empty()) REQUIRE(client->Subscribe(room));
    return client;
}

// Logs in with the broker's own user and secret instead of a player's ticket, and subscribes to
// nothing.
std::unique_ptr<BrokerClient> ChatRig::Backend() {
    REQUIRE(server.Broker() != nullptr);
    auto client = std::make_unique<BrokerClient>(server.Broker()->Url(), "backend-test", server.BrokerUser(),
                                                 server.BrokerSecret());
    REQUIRE(client->IsConnected());
    return client;
}

std::vector<std::string> ChatRig::HeardContents() const {
    std::vector<std::string> contents;
    for (const auto& message : heard) {
        if (message.mqttMsg.type() == MqttMsg::Types::Chat) contents.push_back(message.mqttMsg.content());
    }
    return contents;
}

// A line heard before the call counts too, so a test should not wait twice for the same content.
bool ChatRig::HearsLine(const std::string& content, double seconds) {
    return StepUntil([&] { return std::ranges::count(HeardContents(), content) > 0; }, seconds);
}

bool ChatRig::StepUntil(const std::function<bool()>& condition, double seconds) {
    // The deadline is in real time, since the broker does not follow the game's clock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the first frame, so one that already holds costs no step. The
    // deadline is looked at between frames only.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        game.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string LineOf(const std::string& sender, const std::string& content, int64_t sendAt) {
    // The type is left at its default, which the filters on Chat accept.
    MqttMsg line;
    line.set_sender(sender);
    line.set_content(content);
    // Zero stands for now. The clock gives milliseconds and the message carries seconds: 5999
    // becomes 5.
    line.set_sendat(sendAt ? sendAt : VelkChat::ChatUtils::GetTimeStamp() / 1000);
    line.set_messageuuid(VelkChat::ChatUtils::UUID());
    return line.SerializeAsString();
}
