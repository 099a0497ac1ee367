#pragma once

#include <doctest/doctest.h>

#include <functional>
#include <thread>

#include "app/LocalServer.h"
#include "backend/chat/ChatBroker.h"
#include "backend/store/Database.h"
#include "backend/world/Rivals.h"
#include "chat/VTChatManager.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/scene/Scenes.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/PersonFields.h"
#include "game/sync/Tips.h"
#include "net/NetSettings.h"
#include "net/http/BackEndEnvelope.h"
#include "support/BrokerClient.h"
#include "support/Screenshot.h"
#include "support/client/ServerStore.h"
#include "ui/chat/UI_Chat_Channel.h"
#include "whole/ui/menu/play/PlayPageFixture.h"

/// The world chat, opened from the play page's strip by a player who has reached the duels.
struct InChat : PlayPageFixture {
    InChat() : InChat([] {}) {}
    /// `before` runs once the player has come as far as the chat, before the play page that starts it is shown; a
    /// `before` that keeps the broker away says so with `roomStands` false, and the chat's room is then not waited for.
    explicit InChat(const std::function<void()>& before, bool roomStands = true) {
        Running<PlayerProgress>().mAchieveStage_ = 12;
        // The first-pay gift, which pops up once a run past the first stage, has been seen in this run.
        Manager<PersonFields>().IsHaveShowSpecialKAC = true;
        *VTChatManager::mTestTopic_ = VTChatManager::WorldRoomTopic();
        before();
        OpenPage(true);
        // What the page announces by itself is tapped away.
        for (int round = 0; round < 5; ++round) {
            game.RunSeconds(3);
            if (UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) == 0) break;
            UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
        }
        Screenshot().Keep("PlayPage_ChatStrip");
        game.Tap("Bg_Chat_Minimized");
        game.WaitFor("UI_Chat_Channel");
        game.RunSeconds(0.5);
        window = UI_Manager::Find<UI_Chat_Channel>();
        REQUIRE(window);
        Running<Tips>().OnTipShown.Add([this](int tip) { tips.push_back(tip); });
        // The chat links to the broker and joins the room on threads of its own, in their own time.
        if (roomStands) REQUIRE(RunWithBroker(Journey::ChatRoomStands));
    }
    /// Runs the game until the condition holds, for what the broker does: the wait is on the condition, and the bound
    /// only ends a run that would hang.
    bool RunWithBroker(const std::function<bool()>& condition, double seconds = kThreadPatience) {
        return game.RunUntilAnswered(condition, seconds);
    }
    void Receive(const VantorMqttMsg& line) {
        window->OnReceiveMessage(line, std::nullopt);
        game.RunSeconds(0.2);
    }

    Handle<UI_Chat_Channel> window;
    std::vector<int> tips;
};

/// Another player on the game's broker: a seeded rival, whose card the chat's route knows, or the player of that uuid.
struct RivalOnBroker {
    explicit RivalOnBroker(const std::string& room) : RivalOnBroker(room, SeededRival()) {}
    RivalOnBroker(const std::string& room, backend::Rival player) : room(room), rival(std::move(player)) {
        backend::Backend& server = Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server();
        const std::string app = NetSettings::Current().chatAppId;
        client = std::make_unique<BrokerClient>(server.Broker()->Url(), app + ":" + rival.uuid, app,
                                                server.SignIn(rival.uuid));
        REQUIRE(client->IsConnected());
        REQUIRE(client->Subscribe(room));
        // The room is live for this client once it hears its own line.
        Say("on the air");
        REQUIRE(client->WaitFor([](const auto& heard) { return !heard.empty(); }));
    }
    void Say(const std::string& content) {
        MqttMsg line;
        line.set_type(MqttMsg::Types::Chat);
        line.set_sender(rival.uuid);
        line.set_content(content);
        line.set_sendat(Calendar::GetTimeStamp(false));
        line.set_messageuuid("rival-" + content);
        client->Publish(room, line.SerializeAsString());
    }
    /// The next line of the game's player with that content, as heard on the room.
    std::optional<MqttMsg> Heard(const std::function<bool(const MqttMsg&)>& match, Journey& game) {
        std::optional<MqttMsg> found;
        const bool heard = game.RunUntilAnswered([&] {
            for (const std::string& payload : client->PayloadsOn(room)) {
                MqttMsg line;
                if (line.ParseFromString(payload) && line.sender() == BackEndEnvelope::UUID() && match(line))
                    found = line;
            }
            return found.has_value();
        });
        return heard ? found : std::nullopt;
    }

    static backend::Rival SeededRival() {
        backend::Database store(ServerStore());
        const std::vector<backend::Rival> rivals = backend::Rivals::All(store);
        REQUIRE_FALSE(rivals.empty());
        return rivals.back();
    }

    std::string room;
    backend::Rival rival;
    std::unique_ptr<BrokerClient> client;
};

/// The texts of the tips on screen.
inline std::string TipText(Journey&) {
    std::string texts;
    for (const auto& tip : Journey::FindAll("UI_Tips_Common"))
        if (const auto label = tip->GetComponentInChildren<Text>()) texts += label->GetText() + "\n";
    return texts;
}
