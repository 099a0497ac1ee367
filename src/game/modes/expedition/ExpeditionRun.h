#pragma once

#include <string>

#include <vector>

#include "game/Facets.h"

class ArchiveData;
class Activity;
class ExpeditionBattleData;
namespace PlaneTcp {
class Person;
}

/// A facet of GameManager: how the running expedition stands, and what its plane carries from battle to battle.
class ExpeditionRun {
public:
    static constexpr int YuanzhenAcID = 8;
    static constexpr int kDifficulties = 3;

    /// Starts anew if the activity is an expedition that has begun since. `atOnce` starts anew in any case, but keeps
    /// the difficulties that were beaten; the activity may then be null.
    void CheckExpeditionActivityReset(const Activity* activity, bool atOnce);
    bool IsCompleteAllExpedition() const;

    void SaveExpeditionModeReviveState(ArchiveData* data, bool isDirectSave) const;
    void LoadExpeditionModeReviveState(const ArchiveData* data);

    void CheckExpeditionBattleDataTcp(const PlaneTcp::Person& person);
    void GenerateSyncExpeditionBattleDataTcp(PlaneTcp::Person& person) const;
    /// The plane between two battles as the archive holds it, which is reloaded first.
    void FillExpeditionBattleData(ExpeditionBattleData& data) const;
    // The local sync carries none of it.
    static void CheckExpeditionBattleData(const PlaneTcp::Person&) {}
    static void GenerateSyncExpeditionBattleData(PlaneTcp::Person&) {}

    /// That of the activity to which all this belongs.
    int64_t mExpeditionStartTime_ = 0;
    /// The last battle was lost, at mReviveTime_ seconds.
    bool mIsNeedRevive_ = false;
    int64_t mReviveTime_ = 0;
    int mReviveCount_ = 0;
    /// -1 until one is chosen.
    int mCurrentDifficult_ = -1;
    /// The difficulty as the server names it in a report: "N", "H", or "E" for any other.
    std::string DifficultyLetter() const;
    /// The boss of this map is beaten.
    bool mIsAllPass_ = false;
    /// The same for each difficulty. A new activity empties it.
    OrderedMap<int, bool> mdiffDifficultDic_{{0, false}, {1, false}, {2, false}};
    /// The player's highest attack in it.
    int mCurrentMaxAtkByTimes_ = 0;
    /// Rows of the stage skills that it has gathered, which each of its battles starts with.
    std::vector<int> mExpeditionGettedSkillIndexList_;

    // The plane between two battles, on its way between the archive and the server.
    bool mSilverRevivedTagE_ = false;
    float mKillEnemyRecoveryHpValE_ = 0.f;
    int mPlayerLevelInBattleSceneE_ = 0;
    int mPlayerExpInBattleSceneE_ = 0;
    int mDevilSelectedTimeE_ = 0;
    bool mIsPlayerLvMaxE_ = false;
    int mHpRecoverRisePercentE_ = 0;
    int mExpRisePercentE_ = 0;
    int mExpInBattleE_ = 0;
    int mPlayerRemainingRebornTimeE_ = 0;
    std::vector<int> mGettedStageSkillIndexListE_;
};
