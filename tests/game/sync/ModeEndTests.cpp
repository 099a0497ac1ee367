/*
 * Checks how closing an expedition battle changes the wallet, the battle tally and the expedition
 * run. The fixture gives the player 4200 gold and makes a boss cell the map's current one. Each
 * case then calls ExpeditionBattleOverDeal with a win flag and the server's gold total, where 0
 * means that no total came. Results are read from the shared Running and Manager objects, so what
 * one call leaves behind is still there for the next call in the same case.
 */
#include <doctest/doctest.h>

#include "data/expedition/ExpeditionModeData.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/session/SessionFlags.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleTally.h"
#include "game/sync/BattleModeEnd.h"
#include "support/game/NewPlayer.h"

namespace {

struct AfterExpeditionBattle : NewPlayer {
    AfterExpeditionBattle() {
        SessionFlags::IsUseTcp = false;
        Running<Wallet>().SetGoldValue(4200);
        auto cell = std::make_shared<ExpeditionModeData>();
        cell->mExpeditionEventType_ = ExpeditionEventType::eBossBattle;
        Manager<ExpeditionMap>().mCurrentExpeditionModeData_ = cell;
    }
};

}  // namespace

TEST_CASE("an expedition battle grants the gap to the server's total, or else the coins it picked up") {
    AfterExpeditionBattle game;
    Running<BattleDrops>().mPlayerGoldInBattleScene_ = 37;

    SUBCASE("the server's total") {
        Running<BattleModeEnd>().ExpeditionBattleOverDeal(true, 5000);
        CHECK(Running<Wallet>().GoldCount() == 5000);
        // The grant is the gap to the total, 5000 - 4200 = 800, and the 37 coins picked up are not
        // added on top.
        CHECK(Running<BattleTally>().mGoldInBattle_ == 800);
    }
    SUBCASE("no total: the picked-up coins at the player's rate, rounded up") {
        // The amount is asked for before the battle is closed, and the wallet check reuses it. The
        // player's rate is not fixed here, so 37 serves only as a lower bound.
        const int expected = Running<BattleModeEnd>().ExpeditionGoldWon();
        CHECK(expected >= 37);
        Running<BattleModeEnd>().ExpeditionBattleOverDeal(true, 0);
        CHECK(Running<Wallet>().GoldCount() == 4200 + expected);
    }
    SUBCASE("nothing picked up and no total: nothing granted") {
        Running<BattleDrops>().mPlayerGoldInBattleScene_ = 0;
        Running<BattleModeEnd>().ExpeditionBattleOverDeal(true, 0);
        CHECK(Running<Wallet>().GoldCount() == 4200);
    }
}

TEST_CASE("winning the boss cell finishes the difficulty only when the map lists it") {
    AfterExpeditionBattle game;
    ExpeditionRun& run = Manager<ExpeditionRun>();
    run.mCurrentDifficult_ = 1;
    // With difficulty 1 gone from the dictionary, the win must still mark the run as passed but
    // must not put the entry back, as a lookup that inserts missing keys would.
    run.mdiffDifficultDic_.erase(1);
    Running<BattleModeEnd>().ExpeditionBattleOverDeal(true, 0);
    CHECK(run.mIsAllPass_);
    CHECK_FALSE(run.mdiffDifficultDic_.contains(1));
    CHECK_FALSE(run.mIsNeedRevive_);

    // The win above left this true, so it is cleared to show that a loss does not set it. The loss
    // asks for a revive with a positive time instead.
    run.mIsAllPass_ = false;
    Running<BattleModeEnd>().ExpeditionBattleOverDeal(false, 0);
    CHECK_FALSE(run.mIsAllPass_);
    CHECK(run.mIsNeedRevive_);
    CHECK(run.mReviveTime_ > 0);
}
