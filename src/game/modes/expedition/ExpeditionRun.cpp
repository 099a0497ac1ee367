/*
 * Keeps the state of an expedition run that lies outside the map: revival, chosen difficulty,
 * beaten difficulties and the values carried from battle to battle. A new start time of the
 * activity wipes the run together with the map. The revival state goes to the archive as JSON, and
 * to the server in one message with the battle values. Those battle values are written to the
 * archive as soon as they arrive from the server, and the archive's load is called again before
 * they are sent.
 */
#include "game/modes/expedition/ExpeditionRun.h"

#include <nlohmann/json.hpp>

#include "framework/collections/Lookup.h"
#include "game/modes/ModeSections.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/stats/PlayerStats.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/battle/ExpeditionSections.h"

// With atOnce the run is reset whatever the activity says, but the beaten difficulties and the
// stored attack value stay. Otherwise only a new round of this activity resets it, and then those
// two are renewed as well.
void ExpeditionRun::CheckExpeditionActivityReset(const Activity* activity, bool atOnce) {
    const int64_t start = activity ? static_cast<int64_t>(activity->starttime()) : mExpeditionStartTime_;
    if (!atOnce) {
        // The stored start time marks the round. If 1000 is stored and the activity starts at
        // 2000, the run is reset and 2000 is stored, so the next call with 2000 returns here.
        if (!activity || activity->activityid() != YuanzhenAcID || start == mExpeditionStartTime_) return;
        mdiffDifficultDic_.clear();
        // Taken once for each round, so later changes of the player's attack do not alter it.
        mCurrentMaxAtkByTimes_ = Running<PlayerStats>().GetPlayerMaxAtkInExpedition();
    }
    mExpeditionStartTime_ = start;
    mIsNeedRevive_ = mIsAllPass_ = false;
    mReviveCount_ = 0;
    mReviveTime_ = 0;
    // No difficulty is chosen; 0 would not do, as it is a difficulty of its own.
    mCurrentDifficult_ = -1;
    // The empty list is what lets the map be built anew, since building does nothing while there
    // is one.
    Manager<ExpeditionMap>().mExpeditionModeDataArrayList_.clear();
    ExpeditionSections::ResetExpeditionBattleData(CurrentArchive(), true);
    SaveSection(ArchiveSection::eExpeditionMap);
    SaveSection(ArchiveSection::eExpeditionRevive);
}

// all_of is true for an empty range, so without the first test a player with no difficulties on
// record would count as having beaten them all.
bool ExpeditionRun::IsCompleteAllExpedition() const {
    return !mdiffDifficultDic_.empty() &&
           std::ranges::all_of(mdiffDifficultDic_, [](const auto& entry) { return entry.second; });
}

void ExpeditionRun::SaveExpeditionModeReviveState(ArchiveData* data, bool isDirectSave) const {
    // Stored as a list of pairs, because the difficulties are numbers and JSON object keys are
    // strings.
    Json beaten = Json::array();
    for (const auto& [difficulty, isBeaten] : mdiffDifficultDic_) {
        beaten.push_back({{"DiffType", difficulty}, {"DiffValue", isBeaten}});
    }
    StoreSection(data, &ArchiveData::_mExpeditionModeReviveState_,
                 Json{{"IsNeedRevive", mIsNeedRevive_},
                      {"ReviveCount", mReviveCount_},
                      {"ReviveTime", mReviveTime_},
                      {"CurrentDifficult", mCurrentDifficult_},
                      {"DiffDifficultDic", beaten},
                      {"ExpeditionStartTime", mExpeditionStartTime_},
                      {"CurrentMaxAtkByTimes", mCurrentMaxAtkByTimes_}},
                 isDirectSave);
}

void ExpeditionRun::LoadExpeditionModeReviveState(const ArchiveData* data) {
    const std::string_view section = SectionIn(data, &ArchiveData::_mExpeditionModeReviveState_);
    if (section.empty()) return;
    ParseSection(section, "LoadExpeditionModeReviveState Error | Exception :", [this](const Json& state) {
        // Each missing value keeps the present one, so an archive written without some of the keys
        // can still be read.
        mIsNeedRevive_ = json::Bool(state, "IsNeedRevive").value_or(mIsNeedRevive_);
        mReviveCount_ = json::Int(state, "ReviveCount").value_or(mReviveCount_);
        mReviveTime_ = json::Long(state, "ReviveTime").value_or(mReviveTime_);
        mCurrentDifficult_ = json::Int(state, "CurrentDifficult").value_or(mCurrentDifficult_);
        for (const Json& entry : ArrayIn(state, "DiffDifficultDic")) {
            if (!entry.is_object()) continue;
            // Adds difficulties that are not yet in the dictionary, unlike the server's record
            // below, which only updates known ones. Those that the list does not name keep their
            // state.
            mdiffDifficultDic_[json::Int(entry, "DiffType").value_or(0)] = json::Bool(entry, "DiffValue") == true;
        }
        mExpeditionStartTime_ = json::Long(state, "ExpeditionStartTime").value_or(mExpeditionStartTime_);
        mCurrentMaxAtkByTimes_ = json::Int(state, "CurrentMaxAtkByTimes").value_or(mCurrentMaxAtkByTimes_);
    });
}

void ExpeditionRun::CheckExpeditionBattleDataTcp(const PlaneTcp::Person& person) {
    // A player who was never on an expedition has no record, and must not get its zeros for a chosen difficulty.
    if (!person.has_expeditionbattledata()) return;
    const ExpeditionBattleData& data = person.expeditionbattledata();
    mSilverRevivedTagE_ = data.silverrevivedtag();
    mKillEnemyRecoveryHpValE_ = data.killenemyrecoveryhpval();
    mPlayerLevelInBattleSceneE_ = data.playerlevelinbattlescene();
    mPlayerExpInBattleSceneE_ = data.playerexpinbattlescene();
    mDevilSelectedTimeE_ = data.devilselectedtime();
    mIsPlayerLvMaxE_ = data.isplayerlvmax();
    mHpRecoverRisePercentE_ = data.hprecoverrisepercent();
    mExpRisePercentE_ = data.exprisepercent();
    mExpInBattleE_ = data.expinbattle();
    mPlayerRemainingRebornTimeE_ = data.playerremainingreborntime();
    // Replaces the list, so skills from an earlier record do not pile up.
    mGettedStageSkillIndexListE_.assign(data.skillindex().begin(), data.skillindex().end());

    mIsNeedRevive_ = data.isneedrevive();
    mExpeditionStartTime_ = data.expeditionstarttime();
    mReviveCount_ = data.revivecount();
    mReviveTime_ = data.revivetime();
    mCurrentDifficult_ = data.currentdifficult();
    mCurrentMaxAtkByTimes_ = data.currentmaxatkbytimes();
    mIsAllPass_ = data.isallpass();
    // The position in the list is the difficulty itself, in the order in which
    // FillExpeditionBattleData writes it.
    for (int difficulty = 0; difficulty < data.diffdifficult_size(); ++difficulty) {
        if (bool* isBeaten = mdiffDifficultDic_.TryGet(difficulty)) *isBeaten = data.diffdifficult(difficulty);
    }
    // Has to follow the assignments above, so that the archive gets the server's values.
    // FillExpeditionBattleData goes back to the archive before it sends, and would otherwise meet
    // older ones there.
    Manager<ExpeditionSections>().SaveBattleExpeditionDataExtra(CurrentArchive(), true);
}

void ExpeditionRun::GenerateSyncExpeditionBattleDataTcp(PlaneTcp::Person& person) const {
    FillExpeditionBattleData(*person.mutable_expeditionbattledata());
}

// Overwrites whatever the message held. It changes no field directly, but the archive's load runs
// first, so the order of the steps matters.
void ExpeditionRun::FillExpeditionBattleData(ExpeditionBattleData& data) const {
    // Must come before the setters, which send what the fields hold at that moment.
    ExpeditionSections::LoadBattleExpeditionDataExtra(CurrentArchive());
    // Empties the lists too; the add calls below would otherwise append to old entries.
    data.Clear();
    data.set_silverrevivedtag(mSilverRevivedTagE_);
    data.set_killenemyrecoveryhpval(mKillEnemyRecoveryHpValE_);
    data.set_playerlevelinbattlescene(mPlayerLevelInBattleSceneE_);
    data.set_playerexpinbattlescene(mPlayerExpInBattleSceneE_);
    data.set_devilselectedtime(mDevilSelectedTimeE_);
    data.set_isplayerlvmax(mIsPlayerLvMaxE_);
    data.set_hprecoverrisepercent(mHpRecoverRisePercentE_);
    data.set_exprisepercent(mExpRisePercentE_);
    data.set_expinbattle(mExpInBattleE_);
    data.set_playerremainingreborntime(mPlayerRemainingRebornTimeE_);
    for (const int skill : mGettedStageSkillIndexListE_) data.add_skillindex(skill);

    data.set_isneedrevive(mIsNeedRevive_);
    data.set_expeditionstarttime(mExpeditionStartTime_);
    data.set_revivecount(mReviveCount_);
    data.set_revivetime(mReviveTime_);
    data.set_currentdifficult(mCurrentDifficult_);
    data.set_currentmaxatkbytimes(mCurrentMaxAtkByTimes_);
    data.set_isallpass(mIsAllPass_);
    // Writes an entry for each difficulty, even one that is not in the dictionary, so that no
    // position shifts. If 0 is beaten and 1 is unknown, the list begins with true, false.
    for (int difficulty = 0; difficulty < kDifficulties; ++difficulty) {
        data.add_diffdifficult(FindOrEmpty(mdiffDifficultDic_, difficulty));
    }
}

std::string ExpeditionRun::DifficultyLetter() const {
    switch (mCurrentDifficult_) {
        case 1:
            return "N";
        case 2:
            return "H";
        // Covers difficulty 0 and also -1, the value after a reset, so there is a letter even
        // before a difficulty is chosen.
        default:
            return "E";
    }
}
