#pragma once

#include <doctest/doctest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/LocalServer.h"
#include "backend/ledger/Ledger.h"
#include "chat/PvpMatch.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/json/Json.h"
#include "game/Facets.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/session/Counts.h"
#include "game/state/Wallet.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Pvp.pb.h"
#include "support/client/LedgerCheck.h"
#include "support/net/WireClient.h"
#include "support/player/Pilot.h"
#include "ui/chat/ChatDialogCells.h"
#include "ui/chat/UI_Chat_Channel.h"
#include "ui/pvp/UI_PvpMatch.h"
#include "whole/ui/chat/ChatFixtures.h"
#include "whole/ui/modes/ServerRecord.h"
#include "whole/ui/pvp/RivalState.h"

/// A duel bet in the world chat between the game's player and another device: that device's game-server link and
/// its chat client, under one account.
struct ChatDuel : InChat {
    static constexpr int kBet = 5000;
    /// The cost type of a room of 5000 gold, and what its winner takes.
    static constexpr int kCostType = 2;
    static constexpr int kPrize = 8750;

    ChatDuel() {
        // Both players have come as far as duels on the server too.
        FrontierOnServer();
        const backend::ClientSettings settings =
            Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().Settings();
        device = std::make_unique<WireClient>(settings.port, settings.publicKey, "second-device", [this] { Pump(); });
        rivalUuid = device->LogIn();
        {
            backend::Database db(ServerStore());
            db.InTransaction([&] {
                PlaneTcp::Person record = backend::Accounts::LoadRecord(db, rivalUuid);
                record.mutable_stage()->set_chapter(static_cast<uint32_t>(Running<PlayerProgress>().mAchieveStage_));
                backend::Accounts::SaveRecord(db, rivalUuid, record);
            });
        }
        Grant(rivalUuid, 20'000);
        Grant(BackEndEnvelope::UUID(), 20'000);
        Running<Wallet>().ChangeGoldOrDiamond(ItemType::eGold, 20'000, false);
        other = std::make_unique<RivalOnBroker>(*VTChatManager::mTestTopic_, backend::Rival{.uuid = rivalUuid});
        REQUIRE(RunWithBroker([&] {
            return !window->Messages().empty() && window->Messages().back()->mqttMsg.content() == "on the air";
        }));
    }

    void Pump() { game.Step(); }

    /// The furthest stage is the fixture's own; the rest a fresh login gives back as the game holds it.
    static void LedgerAgrees() {
        for (const std::string& difference : CheckLedgerMirrorsGame())
            CHECK_MESSAGE(difference.starts_with("stage"), difference);
    }

    static void Grant(const std::string& uuid, int gold) {
        backend::Database db(ServerStore());
        db.InTransaction([&] {
            backend::Ledger(db, uuid, Engine::Current().Options().clock->UtcMillis())
                .Grant(backend::Holding::eGold, 0, gold);
        });
    }

    static std::string State(int wave, int hp) { return RivalState("Second", wave, hp); }

    template <class Reply, class Request>
    Reply Ask(int handler, Request& request) {
        const auto reply = device->Ask(handler, request, rivalUuid);
        REQUIRE(reply);
        REQUIRE_FALSE(reply->Refused());
        Reply parsed;
        REQUIRE(parsed.ParseFromString(reply->payload));
        return parsed;
    }

    /// The player bets 5000 from the more panel's duel tab.
    void TapBet() {
        game.Tap("UI_Chat_Channel/Btn_More");
        game.Tap("UI_Chat_Channel/Btn_Tab_Pvp");
        game.RunSeconds(0.5);
        Node* betButton = nullptr;
        for (const auto& bet : Journey::FindAll("Btn_Bet_Item")) {
            const auto cell = bet->GetComponent<Btn_Bet_ItemSAComponent>();
            if (bet->IsActive() && cell->Text_Bet_Num->GetText() == Counts::CountText(kBet)) betButton = bet.Get();
        }
        REQUIRE(betButton);
        game.TapAt(Pointers::FindReachablePoint(*betButton).value());
    }

    /// The other device pays its stake once the game's player is on its card.
    void DevicePays() {
        PlaneTcp::ReqPvpEnterCost pay;
        pay.set_costtype(kCostType);
        CHECK(Ask<PlaneTcp::RespPvpEnterCost>(PlaneTcp::PvpEnterCost, pay).reduce().gold() == kBet);
    }

    /// The other device makes a room of 5000 and says so in the world room; the player takes it from the line, and
    /// both pay. Gives the room.
    int TakeDevicesBet() {
        PlaneTcp::ReqCreatePvpRoom create;
        create.set_costtype(kCostType);
        const int room = Ask<PlaneTcp::RespCreatePvpRoom>(PlaneTcp::CreatePvpRoom, create).roomid();
        REQUIRE(room > 0);
        other->Say(VTChatManager::mChatPvpTag_ + R"(|{"roomId":)" + std::to_string(room) +
                   R"(,"costType":0,"costNum":5000})");
        REQUIRE(RunWithBroker([&] {
            return !window->Messages().empty() &&
                   window->Messages().back()->mqttMsg.content().starts_with(VTChatManager::mChatPvpTag_);
        }));
        game.RunSeconds(0.5);
        for (const auto& cell : Journey::FindAll("Theirs")) {
            const auto line = cell->GetComponent<ChatDialog_OthersSAComponent>();
            if (line->Message().mqttMsg.content().starts_with(VTChatManager::mChatPvpTag_)) invitation = line;
        }
        REQUIRE(invitation);
        Screenshot().Keep("ChatDuel_Invitation");
        const int gold = Running<Wallet>().GoldCount();
        game.TapAt(Pointers::FindReachablePoint(invitation->Btn_Pvp->GetNode()).value());
        CHECK(device->NextPush(PlaneTcp::NotifyPvpRoom));
        game.WaitFor("UI_PvpMatch/Bg_PlayerInfo", 20);
        DevicePays();
        REQUIRE(game.RunUntil([&] { return Running<Wallet>().GoldCount() == gold - kBet; }, 10));
        return room;
    }

    /// The duel from its first frame to the way back to the menu, the device writing its state in the room every
    /// second: `lead` waves ahead of the player (or behind, when negative) once the player's state is in the room.
    void Fight(int room, int lead, bool gameWins) {
        game.WaitFor("UI_InGame", 30);
        CHECK(Manager<CurrentBattle>().GetCurrentActivityModeType() == 11);
        const auto own = [] { return PvpMatch::mPvpPlayerInfoDic_->TryGet(BackEndEnvelope::UUID()); };
        REQUIRE(game.RunUntil([&] { return *PvpMatch::mIsPvpUpdate_ && own() != nullptr; }, 30));
        // A new player's plane does not outlast the duel's waves: this one is flown as a master would.
        if (lead < 0) plane::SetInvincible(true);
        game.RunSeconds(3);
        Screenshot().Keep(lead < 0 ? "ChatDuel_Battle" : "ChatDuel_BattleBehind");
        PlaneTcp::ReqSetPvpInformation state;
        state.set_roomid(room);
        const bool ended = game.RunUntil(
            [&] {
                if (game.IsOpen("UI_PvpEnd")) return true;
                const auto* mine = own();
                const int wave = mine ? (*mine)->mCurWave_ : 0;
                if (lead < 0 && wave < -lead) {
                    // The device waits at the start until the player has flown far enough to lead by four.
                    state.set_pvpinformation(State(0, 100));
                } else {
                    state.set_pvpinformation(State(std::max(0, wave + lead), 100));
                }
                Ask<PlaneTcp::RespSetPvpInformation>(PlaneTcp::SetPvpInformation, state);
                // A second of the player's flight.
                for (int frame = 0; frame < 60 && !game.IsOpen("UI_PvpEnd"); ++frame) {
                    if (lead < 0) {
                        pilot.Fly();
                    } else {
                        game.Step();
                    }
                }
                return game.IsOpen("UI_PvpEnd");
            },
            900);
        REQUIRE(ended);
        game.LiftFinger();
        game.WaitFor("UI_PvpEnd/Level_Normal", 30);
        // The prize comes with the server's answer.
        if (gameWins) game.WaitFor("UI_PvpEnd/Title", 20);
        game.RunSeconds(1);
        Screenshot().Keep(gameWins ? "ChatDuel_Won" : "ChatDuel_Lost");
        if (!gameWins) CHECK_FALSE(game.IsOpen("UI_PvpEnd/Title"));
    }

    Pilot pilot{game};
    Handle<ChatDialog_OthersSAComponent> invitation;
    std::unique_ptr<WireClient> device;
    std::string rivalUuid;
    std::unique_ptr<RivalOnBroker> other;
};
