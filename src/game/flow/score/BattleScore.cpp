/*
 * Holds the counts of a battle and works out a scroll-map level's score from them. The counters
 * are raised during play, LevelScoreOfScrollMap reads them without changing them, and
 * ResetLevelCounters readies them for another stage. The wave's kill count also feeds back into
 * the plane's values through equipment bonuses.
 */
#include "game/flow/score/BattleScore.h"

#include "battle/player/Player.h"
#include "game/flow/BattleAnalytics.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/stats/EquipmentBonuses.h"

void BattleScore::SetLevelCombo(int combo) {
    mLevelCombo_ = combo;
    // A combo set back to zero leaves the longest one standing.
    mLevelMaxCombo_ = std::max(mLevelMaxCombo_, combo);
}

ScrollMapScore BattleScore::LevelScoreOfScrollMap(int coins) const {
    ScrollMapScore score{.kills = mLevelScore_};
    if (coins >= 1) score.coins = coins * ScrollMapScore::kCoinPoints;
    if (mLevelMaxCombo_ > 0) score.combo = mLevelMaxCombo_ * ScrollMapScore::kComboPoints;
    if (mLevelBossScore_ >= 1) score.bosses = mLevelBossScore_;
    // The order matters, as each bonus is taken from the total so far. A sum of 10000 gains 500
    // here, then 1050 from 10500 below, making 11550; fractions are cut off.
    if (mLevelPerfectKill_ && mLevelComplete_) score.allEnemies = score.Final() * 5 / 100;
    if (mLevelPerfectDodge_ && mLevelComplete_) score.noDamage = score.Final() * 10 / 100;
    return score;
}

void BattleScore::ResetLevelCounters() {
    mLevelScore_ = 0;
    mLevelCombo_ = 0;
    mLevelMaxCombo_ = 0;
    mLevelBossScore_ = 0;
    mLevelBossKillCount_ = 0;
    // Both perfect marks start as true and have to be lost in play, while completion has to be
    // earned.
    mLevelPerfectKill_ = true;
    mLevelPerfectDodge_ = true;
    mLevelComplete_ = false;
}

void BattleScore::SetKillEnemyCountInWave(int count) {
    mKillEnemyCountInWave_ = count;
    EquipmentBonuses& bonuses = Running<EquipmentBonuses>();
    if (bonuses.GetExtraAdditionChangeVal(ExtraSkillType::eExtraSpeedUpByKillEnemyPerWave) >= 1 ||
        bonuses.GetExtraAdditionChangeVal(ExtraSkillType::eExtraAtkUpByKillEnemyPerWave) >= 1) {
        // The bonus depends on this count, so the plane's data is refreshed after the count is
        // stored.
        if (const auto player = Player::Current()) player->RefreshPlayerData(false, true);
    }
}

void BattleScore::ClearNormalLevelAboutData() {
    mNormalLevelWaveDataList_.clear();
    mNormalLevelDropGoodsList_.clear();
    mNormalLevelInGameShopGoodsList_.clear();
    mEvilDealCount_ = 0;
}

void BattleScore::DoNormalStageDot() const {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    // The first-play mode is reported as stage -1, apart from the numbered stages.
    const int stage = battle.IsMode(GameModeType::eFirstPlayMode) ? -1 : battle.mCurrentStageIndex_;
    TrackWave("level_start", stage, battle.mCurrentWave_ - 1);
}

void BattleScore::SetFlyKeyCount(int eCount, int gCount) {
    FlyEpicCount = eCount;
    FlyGoodCount = gCount;
}
