/*
 * Holds the talents and raises them one at a time along a single shared ladder of steps. Each draw
 * or preview first copies the talents' levels into a TalentDraw, so choosing a talent raises
 * nothing by itself. UpgaradeTalentSkill is the step that raises a level and moves the ladder on.
 * While the map is empty, lookups find no talent, values are 0 and an upgrade returns null.
 */
#include "game/state/Talents.h"

#include "data/LevelValue.h"
#include "data/Tables.h"
#include "data/rules/TalentDraw.h"
#include "data/skills/TalentSkill.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/TaskCredit.h"
#include "tables/Talent.h"

namespace {

TalentDraw DrawFor(const Talents& state) {
    TalentDraw draw;
    for (const auto& [type, talent] : state.mTalentSkillDataMap_) {
        draw.talents.push_back({type, talent->mLv_, talent->mMaxLv_});
    }
    draw.nextStep = state.mTalentUpgradeData->mNextLv_;
    draw.isTimeCollectOpen = Running<PlayerProgress>().mAchieveStage_ >= UnlockStages::UL_Tanlent_TimeCollect;
    return draw;
}

}  // namespace

Talents::Talents() : mTalentUpgradeData(std::make_shared<TalentUpgradeData>()) {}

void Talents::InitTalentData() {
    mTalentSkillDataMap_.clear();
    for (const auto& talent : RecordsOf<TalentSkill>(tables::Talent::kTable))
        mTalentSkillDataMap_[talent->mType_] = talent;
    mTalentUpgradeData->Init(0);
}

int Talents::GetTalentChangeVal(TalentType type) {
    const auto talent = GetTalentSkillByKey(type);
    if (!talent || talent->mLv_ <= 0) return 0;
    // Clamps the stored level itself, not a copy: a level of 12 with a maximum of 10 is 10 for
    // later readers too.
    talent->mLv_ = std::min(talent->mLv_, talent->mMaxLv_);
    return LevelValue(talent->mBaseVal_, talent->mChangeVal_, talent->mLv_);
}

bool Talents::IsTalentAchieveUpgradeConditions() const {
    // At rank 5 the highest step is 6, so a limit of 6 passes and 7 does not. From rank 72 on it
    // stays at 73.
    const int highestStep = std::min(mMaxTalentLevel_, Running<PlayerProgress>().mRankLevel_) + 1;
    return mTalentUpgradeData->mLvLimit_ <= highestStep && Running<Wallet>().mGold >= mTalentUpgradeData->mCostGold_;
}

int Talents::GetRandTalentResult() const {
    return static_cast<int>(DrawFor(*this).Draw(Random::Source()).value_or(TalentType{}));
}

std::pair<std::vector<int>, int> Talents::GetRandTalentData() const {
    std::vector<int> types;
    for (const auto& [type, talent] : mTalentSkillDataMap_) types.push_back(static_cast<int>(type));
    const auto preview = DrawFor(*this).Preview(Random::Source());
    return {types, preview ? static_cast<int>(*preview) : -1};
}

std::shared_ptr<TalentSkill> Talents::UpgaradeTalentSkill(TalentType type) {
    const int nextStep = mTalentUpgradeData->mNextLv_;
    const auto talent = GetTalentSkillByKey(type);
    if (nextStep < 1 || !talent) return nullptr;
    // A talent at its maximum is still returned, but uses no step, saves nothing and credits no
    // task, so a non-null result does not prove a raise.
    if (talent->mLv_ < talent->mMaxLv_) {
        mTalentUpgradeData->Init(nextStep);
        ++talent->mLv_;
        SaveSection(ArchiveSection::eTalents);
        CreditDailyTask(DailyTaskType::eUpdateTalent);
    }
    return talent;
}
