#include <doctest/doctest.h>

#include "battle/player/Player.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/AnalyticsEvents.h"
#include "services/sdk/KeloSdk.h"
#include "support/Differences.h"
#include "support/player/Journey.h"
#include "ui/battle/revive/UI_Revive.h"
#include "whole/ui/battle/LoggedIn.h"

namespace {

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

/// A first battle on stage 0 whose plane is about to be shot down, played without the server. An empty window
/// stands in for the settlement.
struct Downed : Journey {
    Downed() {
        AddFile("Windows/Battle/UI_GameOver.xml", R"(<Node name="UI_GameOver"><Canvas/></Node>)");
        Begin({.chooseBattle = [] { Battle().SetCurrentStageIndex(0); }});
        WaitForWave(0);
        *SessionFlags::IsUseTcp = false;
    }
    void ShootDown() {
        Player::Current()->ChangeHp(-1'000'000);
        WaitFor(UI_Revive::kName);
        // Let it pop in.
        RunSeconds(0.3);
    }
};

/// The same battle opened with the game's own server, which books each revive.
struct DownedOnServer : Downed {
    DownedOnServer() {
        *SessionFlags::IsUseTcp = true;
        LogInMidBattle(*this);
        std::optional<bool> entered;
        PlaneTcpOp::NormalLevelEnterNew(0, false, [&](bool success, auto, auto) { entered = success; });
        REQUIRE(RunUntil([&] { return entered.has_value(); }));
        REQUIRE(*entered);
    }
};

}  // namespace

TEST_CASE("the first death with 30 gems and no extra life revives for all the gems") {
    Downed game;
    Running<Wallet>().SetDiamondValue(UI_Revive::kReviveGems);
    game.ShootDown();
    CHECK_FALSE(game.IsOpen("UI_GameOver"));
    CHECK_FALSE(Running<Storage>().IsItemExistInStorage(ItemType::eMoreLife));
    game.Tap("UI_Revive/Btn_GemRevive");
    game.WaitUntilGone(UI_Revive::kName);
    CHECK(Running<Wallet>().DiamondCount() == 0);
    CHECK(Manager<AnalyticsEvents>().mRevive_ == 2);
    CHECK(Battle().GetGameState() == GameState::ePlaying);
    game.RunSeconds(1);
    CHECK(Time::Scale() == doctest::Approx(1.f));
    CHECK_FALSE(game.IsOpen("UI_GameOver"));
}

TEST_CASE("an unanswered revive offer gives way to the settlement after five real seconds") {
    Downed game;
    game.ShootDown();
    // It opened 0.3 s ago; the battle stands still meanwhile, but the offer counts real time.
    game.RunSeconds(4.5);
    CHECK(game.IsOpen(UI_Revive::kName));
    CHECK_FALSE(game.IsOpen("UI_GameOver"));
    game.RunSeconds(0.4);
    CHECK(game.IsOpen("UI_GameOver"));
    game.WaitUntilGone(UI_Revive::kName);
    CHECK(Manager<AnalyticsEvents>().mRevive_ == 0);
}

TEST_CASE("short of 30 gems the gem button revives nothing, and the offer waits for the gem shop") {
    Downed game;
    Running<Wallet>().SetDiamondValue(UI_Revive::kReviveGems - 1);
    game.ShootDown();
    const Handle<UI_Revive> offer = UI_Manager::Find<UI_Revive>();
    game.Tap("UI_Revive/Btn_GemRevive");
    CHECK(Running<Wallet>().DiamondCount() == UI_Revive::kReviveGems - 1);
    CHECK(game.IsOpen(UI_Revive::kName));
    // The gem shop opens on top and holds the count-down until it closes.
    CHECK(game.IsOpen("UI_LackShop_Gem"));
    CHECK(offer->IsHeld());
    game.Tap("UI_LackShop_Gem/Btn_Close");
    game.RunSeconds(0.5);
    CHECK_FALSE(offer->IsHeld());
    CHECK(Running<Wallet>().DiamondCount() == UI_Revive::kReviveGems - 1);
}

TEST_CASE("a video revive waits through the video's showing: watched it revives, skipped it gives up") {
    Downed game;
    // The desktop's pretend advertisements.
    KeloSdk::Instance().Init();
    UI_Manager::Open<UI_Revive>();
    game.RunSeconds(0.5);
    game.Tap("UI_Revive/Btn_VideoRevive");
    game.WaitFor("UI_PretendAd");
    // The advertisement tells that it shows; the offer holds still meanwhile.
    game.RunSeconds(6);
    CHECK(game.IsOpen(UI_Revive::kName));
    CHECK(UI_Manager::Find<UI_Revive>()->IsHeld());

    SUBCASE("watched") {
        game.Tap("UI_PretendAd/Btn_Confirm");
        game.WaitUntilGone(UI_Revive::kName);
        CHECK(Manager<AnalyticsEvents>().mRevive_ == 1);
        CHECK_FALSE(game.IsOpen("UI_GameOver"));
    }
    SUBCASE("skipped") {
        game.Tap("UI_PretendAd/Btn_Cancel");
        game.WaitFor("UI_GameOver");
        CHECK(Manager<AnalyticsEvents>().mRevive_ == 0);
    }
}

TEST_CASE("a revive paid for is not given up by the close button or the back key while the server answers") {
    for (const bool back : {false, true}) {
        CAPTURE(back);
        DownedOnServer game;
        REQUIRE(*SessionFlags::IsUseTcp);
        InHangar::GiveGems(UI_Revive::kReviveGems - Running<Wallet>().DiamondCount());
        game.ShootDown();
        ClickNow("UI_Revive/Btn_GemRevive");
        // A second tap in the same breath pays nothing more.
        ClickNow("UI_Revive/Btn_GemRevive");
        back ? game.PressBack() : ClickNow("UI_Revive/Btn_Close");
        game.WaitUntilGone(UI_Revive::kName);
        game.RunSeconds(1);
        CHECK(Battle().GetGameState() == GameState::ePlaying);
        CHECK_FALSE(game.IsOpen("UI_GameOver"));
        CHECK(Manager<AnalyticsEvents>().mRevive_ == 2);
        CHECK(Running<Wallet>().DiamondCount() == 0);
        CheckNoDifferences(BattleLedgerDifferences());
    }
}
