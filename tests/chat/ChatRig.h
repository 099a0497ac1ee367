#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Backend.h"
#include "chat/sdk/ChatSdk.h"
#include "support/BrokerClient.h"
#include "support/Patience.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

/// The game's chat against the real broker and chat service: one player in the game, others as broker clients.
struct ChatRig {
    static constexpr const char* kApp = "3017";
    static constexpr const char* kHall = "3017:hall:1";
    static constexpr const char* kSelf = "alice";

    /// Without a broker, the back end's chat service still answers.
    explicit ChatRig(bool broker = true);
    ~ChatRig();

    VelkChat::AwsLambdaUrl Urls() const;
    VelkChat::ChatSdk& Sdk();
    /// Starts the chat for kSelf and waits for its answer.
    VelkChat::ChatError Start();
    /// Joins and waits for the answer.
    VelkChat::ChatError Join(const std::string& topic, int limit = 1500);
    /// Another player, on its admin topic and, when given, in a room.
    std::unique_ptr<BrokerClient> Player(const std::string& uuid, const std::string& room = {});
    /// The back end's own login.
    std::unique_ptr<BrokerClient> Backend();
    /// The lines that the game has heard, in order.
    std::vector<std::string> HeardContents() const;
    /// Until the game has heard a line with that content, or the real seconds pass.
    bool HearsLine(const std::string& content, double seconds = kThreadPatience);
    /// Steps the game until the condition holds, giving other processes time between frames; false if it does not
    /// within the wall-clock seconds given.
    bool StepUntil(const std::function<bool()>& condition, double seconds = kThreadPatience);

    TempFolder serverFolder;
    backend::Backend server;
    TestEngine game;
    std::vector<VelkChat::VelkChatMqttMsg> heard;
    VelkChat::Utils::ChatEvent<const VelkChat::VelkChatMqttMsg&, const VelkChat::ChatError&>::Id listener{};
};

/// An encoded room line.
std::string LineOf(const std::string& sender, const std::string& content, int64_t sendAt = 0);
