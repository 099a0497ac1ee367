#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Facets.h"

class BaseItemData;

/// What a level of a scroll map scores at its settlement, part by part as the settlement counts them up: its kills'
/// score, each coin, each kill of the longest combo, the bosses, and for a level flown whole a twentieth more when no
/// enemy escaped, and then a tenth more of that when no hit was taken.
struct ScrollMapScore {
    static constexpr int kCoinPoints = 500;
    static constexpr int kComboPoints = 1000;

    int kills = 0;
    int coins = 0;
    int combo = 0;
    int bosses = 0;
    int allEnemies = 0;
    int noDamage = 0;

    int Final() const { return kills + coins + combo + bosses + allEnemies + noDamage; }
};

/// A facet of GameManager: what a battle counts for the HUD, the settlement and the report to the server.
class BattleScore {
public:
    struct NormalLevelWaveData {
        /// The wave's index in the wave list, as text.
        std::string mShowWaveId_;
        /// Its place in the battle.
        int mWaveIndex = 0;
    };

    void SetLevelScore(int score) { mLevelScore_ = score; }
    void AddLevelScore(int score) { mLevelScore_ += score; }
    int GetLevelScore() const { return mLevelScore_; }

    void SetLevelCombo(int combo);
    void AddLevelCombo(int kills) { SetLevelCombo(mLevelCombo_ + kills); }
    int GetLevelCombo() const { return mLevelCombo_; }
    void ResetLevelMaxCombo() { mLevelMaxCombo_ = 0; }
    int GetLevelMaxCombo() const { return mLevelMaxCombo_; }

    void SetLevelBossScore(int score) { mLevelBossScore_ = score; }
    void ChangeLevelBossScore(int score) { mLevelBossScore_ += score; }
    int GetLevelBossScore() const { return mLevelBossScore_; }
    void SetLevelBossKillCount(int count) { mLevelBossKillCount_ = count; }
    void ChangeLevelBossKillCount(int count) { mLevelBossKillCount_ += count; }
    int GetLevelBossKillCount() const { return mLevelBossKillCount_; }

    /// A scroll-map stage was flown to its end.
    void SetLevelComplete(bool complete) { mLevelComplete_ = complete; }
    bool IsLevelComplete() const { return mLevelComplete_; }
    /// No enemy escaped.
    void SetLevelPerfectKill(bool perfect) { mLevelPerfectKill_ = perfect; }
    bool IsLevelPerfectKill() const { return mLevelPerfectKill_; }
    /// The plane was never hit.
    void SetLevelPerfectDodge(bool perfect) { mLevelPerfectDodge_ = perfect; }
    bool IsLevelPerfectDodge() const { return mLevelPerfectDodge_; }

    /// The score of the scroll map's level just flown, with the coins that it gathered.
    ScrollMapScore LevelScoreOfScrollMap(int coins) const;

    /// Back to how a stage starts.
    void ResetLevelCounters();

    int KillEnemyCountInWave() const { return mKillEnemyCountInWave_; }
    /// Refreshes the plane if it has a bonus that grows with the kills.
    void SetKillEnemyCountInWave(int count);

    void AddNormalLevelWaveData(NormalLevelWaveData wave) { mNormalLevelWaveDataList_.push_back(std::move(wave)); }
    /// Forgets the waves, goods and devil deals of the report.
    void ClearNormalLevelAboutData();
    /// Tells the analytics that a wave of a main stage starts.
    void DoNormalStageDot() const;

    void SetFlyKeyCount(int eCount, int gCount);

    /// The devil's deals that were taken.
    int mEvilDealCount_ = 0;
    std::vector<NormalLevelWaveData> mNormalLevelWaveDataList_;
    std::vector<std::shared_ptr<BaseItemData>> mNormalLevelDropGoodsList_;
    std::vector<std::shared_ptr<BaseItemData>> mNormalLevelInGameShopGoodsList_;
    /// The chest keys just won, which the main menu lets fly.
    int FlyEpicCount = 0;
    int FlyGoodCount = 0;

private:
    int mLevelScore_ = 0;
    int mLevelCombo_ = 0;
    int mLevelMaxCombo_ = 0;
    int mLevelBossScore_ = 0;
    int mLevelBossKillCount_ = 0;
    int mKillEnemyCountInWave_ = 0;
    bool mLevelPerfectKill_ = false;
    bool mLevelPerfectDodge_ = false;
    bool mLevelComplete_ = false;
};
