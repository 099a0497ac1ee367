/*
 * Closes an expedition battle in a fixed order: the kills go to the season pass, a defeat is noted
 * for the revival, the gold is settled, and a won boss battle marks its difficulty as passed. The
 * gold follows the server's balance when there is one, and otherwise the coins collected in the
 * battle. The revival section is saved before the map handles a passed level.
 */
#include "game/sync/BattleModeEnd.h"

#include <cmath>

#include "battle/player/stats/Perks.h"
#include "data/expedition/ExpeditionModeData.h"
#include "game/flow/ending/BattleResult.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/session/Calendar.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/state/stats/PlayerStats.h"

void BattleModeEnd::StatisticsKillCount() {
    SeasonPass& pass = Running<SeasonPass>();
    // Without a pass configuration the battle's kills are dropped, not kept for later.
    if (!pass.mBattlePassConfig) return;
    pass.GetPassAwardList();
    const BattleTally& tally = Running<BattleTally>();
    pass.mPassKillCount_ += tally.mKillMonsterCountInBattle_ + tally.mKillBossCountInBattle_;
}

// The two bonuses add up to a rate in percent: at a rate of 105, 50 coins make 52.5 and so 53
// gold.
int BattleModeEnd::ExpeditionGoldWon() const {
    const int rate = Running<PlayerStats>().GetPlayerNormalLevelGoldRiseValueInt() +
                     perks::Value(StageSkillType::ePlane_CollectGold);
    // The product is taken in single precision and rounded up, as the settlement windows do.
    const float gold = static_cast<float>(rate * Running<BattleDrops>().mPlayerGoldInBattleScene_) * 0.01f;
    return static_cast<int>(std::ceil(gold));
}

void BattleModeEnd::ExpeditionBattleOverDeal(bool isSuccess, int coinCount) {
    StatisticsKillCount();
    ExpeditionRun& run = Manager<ExpeditionRun>();
    run.mIsNeedRevive_ = !isSuccess;
    if (!isSuccess) {
        run.mReviveTime_ = Calendar::GetTimeStamp(false);
        if (*SessionFlags::IsUseTcp) Server().ExpeditionAboutData();
    }
    Manager<BattleResult>().BeforeBackMainMenuCallback();

    Wallet& wallet = Running<Wallet>();
    // The server's figure is the gold that the player holds after the battle, so only the difference is granted.
    int& won = Running<BattleTally>().mGoldInBattle_;
    // The result stays in the tally, since `won` refers to it. A balance of 1200 from the server
    // against 1000 in the wallet gives 200; a balance no higher than the wallet's gives zero or
    // less, and nothing is paid.
    won = coinCount > 0 ? coinCount - wallet.GoldCount() : ExpeditionGoldWon();
    if (won > 0) {
        wallet.ChangeGoldOrDiamondWithEventName(ItemType::eGold, won, true);
        analytics::TrackOwnEvent("yzh_coins", fmt::format("value,{}", won));
    }

    const auto& cell = Manager<ExpeditionMap>().mCurrentExpeditionModeData_;
    // The cell may be null; the victory then marks no difficulty, but still passes the level
    // below.
    if (isSuccess && cell && cell->mExpeditionEventType_ == ExpeditionEventType::eBossBattle) {
        run.mIsAllPass_ = true;
        // A difficulty that the map does not list is not added.
        if (const auto found = run.mdiffDifficultDic_.find(run.mCurrentDifficult_);
            found != run.mdiffDifficultDic_.end())
            found->second = true;
    }
    SaveSection(ArchiveSection::eExpeditionRevive);
    if (isSuccess) Manager<ExpeditionMap>().DoPassLevelLogicByExpeditionMode();
}
