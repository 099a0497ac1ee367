#pragma once

#include <string_view>

#include <functional>
#include <memory>
#include <utility>

#include "app/LocalServer.h"
#include "backend/core/Accounts.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/scene/Scenes.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/offers/HomePopFlags.h"
#include "game/session/SceneTransitions.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "net/PlaneTcpMgr.h"
#include "net/http/BackEnd.h"
#include "ops/OperationFrame.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/Differences.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServerStore.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "support/player/FaultyLink.h"
#include "support/player/Journey.h"
#include "tables/Chip.h"
#include "ui/hangar/UI_Equip_Popup.h"

/// A new player, logged in to the game's own server after the first battle, in the menu. The pages that the menu
/// shows are opened by their templates' names.
struct InHangar {
    InHangar() {
        game.Begin();
        REQUIRE(
            game.RunUntil([] { return Manager<SavedBattle>().mBattleDataInitTag_ && *OperationFrame::IsLogin; }, 60));
        Manager<CurrentBattle>().SetGameState(GameState::eEndPlay);
        // The menu would lead a new player through the first talent; here the pages are driven by hand.
        Manager<TutorialFlags>().mTalentTimeCollectTeachTag_ = true;
        // Nor does the first week's window come in over the hangar: this run has shown it already.
        Manager<HomePopFlags>().isDialySignPoped = true;
        Scenes::Load(SceneTransitions::kMenuScene);
        REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == SceneTransitions::kMenuScene; }, 30));
        game.RunSeconds(0.5);
    }

    /// Opens a page or window by name and gives its component.
    template <class T>
    Handle<T> Open(std::string_view name, std::string_view layer = UILayer::kPopUp) {
        const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(name, layer);
        REQUIRE(window);
        game.Step(2);
        const Handle<T> part = window->GetComponent<T>();
        REQUIRE(part);
        return part;
    }

    /// Opens a window by name on its own layer and lets it come in for `seconds`, as a player first sees it.
    Handle<Node> OpenSettled(std::string_view name, double seconds = 1.5) {
        const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(name);
        REQUIRE(window);
        game.RunSeconds(seconds);
        return window;
    }

    /// The equipment window opened on a piece as its slot opens it, or a bag cell with `EquipGoodPos::eNone`;
    /// `onlyLookedAt` as for a piece of someone else's, or of a reward.
    Handle<UI_Equip_Popup> OpenPiece(std::shared_ptr<BaseEquipmentData> piece, EquipGoodPos pos,
                                     bool onlyLookedAt = false) {
        const auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Equip_Popup>(UI_Equip_Popup::kName);
        REQUIRE(popup);
        popup->mIsChatShow_ = onlyLookedAt;
        popup->InitWithData(std::move(piece), pos);
        game.RunSeconds(0.5);
        return popup;
    }

    /// The game's own server, whose requests wait while it is turned off.
    static Handle<LocalServer> Server() { return Scenes::Find("LocalServer")->GetComponent<LocalServer>(); }

    /// Puts the link between the game and its server: the game drops its connection and makes it anew through it.
    void StandBehind(FaultyLink& link) { StandBehind(game, link); }
    static void StandBehind(Journey& game, FaultyLink& link) {
        link.Attach(Server()->Server().Settings().port);
        const auto tcp = PlaneTcpMgr::GetInstance();
        tcp->Disconnect();
        // The link and the server's thread answer in their own time.
        REQUIRE(game.RunUntilAnswered([&tcp] { return !tcp->IsConnect() && !tcp->IsConnecting(); }));
        tcp->TryReconnect();
        REQUIRE(game.RunUntilAnswered(
            [&link, &tcp] { return link.Counts().connections > 0 && tcp->IsConnect() && tcp->IsCheckHearBeat(); }));
        game.RunSeconds(1);
    }

    /// Changes the player's ledger on the game's own server, behind the game's back.
    static void OnServer(const std::function<void(backend::Ledger&)>& change) {
        backend::Database db(ServerStore());
        db.InTransaction([&] {
            backend::Ledger ledger(db, BackEnd::UUID(), Engine::Current().Options().clock->UtcMillis());
            change(ledger);
        });
    }

    /// Changes the player's record on the game's own server, behind the game's back.
    static void OnServerRecord(const std::function<void(PlaneTcp::Person&)>& edit) {
        backend::Database db(ServerStore());
        db.InTransaction([&] {
            PlaneTcp::Person record = backend::Accounts::LoadRecord(db, BackEnd::UUID());
            edit(record);
            backend::Accounts::SaveRecord(db, BackEnd::UUID(), record);
        });
    }

    /// The furthest stage, here and on the server.
    static void ReachStage(int stage) {
        Running<PlayerProgress>().mAchieveStage_ = stage;
        OnServerRecord([stage](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(stage); });
    }

    /// Gems, here and on the server.
    static void GiveGems(int gems) {
        Running<Wallet>().ChangeGoldOrDiamond(ItemType::eDiamond, gems, false);
        OnServer([gems](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eDiamond, 0, gems); });
    }

    /// Three pieces that forge, here and on the server, and the flags under which the equipment page begins the forge's
    /// lesson as it shows.
    static void ReadyForgeLesson() {
        TutorialFlags& flags = Manager<TutorialFlags>();
        flags.mOpenTreasureBoxTag_ = true;
        flags.mEquipComposeTeachTag_ = false;
        flags.mNotCallForceTudor_ = false;
        flags.mEquipMenuOpenTag_ = true;
        for (int copy = 0; copy < 3; ++copy) {
            const auto piece = NewPlayer::Give(tables::Chip::kTable, "SalvageWhite");
            const auto id =
                static_cast<uint32_t>(piece->mDataTypeIndex_ * BaseEquipmentData::kItemIdTableFactor +
                                      piece->mDataIndex_ * BaseEquipmentData::kItemIdRowFactor + piece->mLv_);
            OnServer([id](backend::Ledger& ledger) {
                ledger.Grant(backend::Holding::eEquipment, backend::EquipmentId(id, 0), 1);
            });
        }
    }

    /// What a login from nothing would give otherwise than the game holds. The first battle is left unsettled, so
    /// the stamina that its entry took is not the game's concern here.
    static std::vector<std::string> LedgerDifferences() {
        std::vector<std::string> differences;
        for (std::string& line : CheckLedgerMirrorsGame())
            if (!line.starts_with("stamina:")) differences.push_back(std::move(line));
        return differences;
    }

    Journey game;
};

/// The menu of a new player, in a language chosen once the game has started.
struct MenuIn : InHangar {
    explicit MenuIn(std::string_view language) { UseLanguage(language); }
};
