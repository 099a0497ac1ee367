/*
 * Changes the shared state of the running duel: its players, the skills picked up, the tricks sent
 * and the computer's rival. ClearSelfPvpInfo runs before a match is filled in, since it empties
 * all of these; the room, the mode and the stakes keep their values through it.
 */
#include "game/modes/PvpDuel.h"

#include <algorithm>

#include "game/flow/score/InteractionSkills.h"

namespace {

constexpr int kMostOwnSkills = 5;

}  // namespace

void PvpDuel::AddPvpMatchPlayerUUIDToList(const std::string& uuid) {
    auto& list = *mPvpMatchPlayerList_;
    if (std::ranges::find(list, uuid) == list.end()) list.push_back(uuid);
}

void PvpDuel::AddPvpSelfSkillIndex(int index) {
    auto& list = *mPvpSelfSkillIndexList_;
    list.push_back(index);
    // The front is the oldest pick, so a sixth one pushes out the first. One erase is enough, as
    // each call adds a single entry.
    if (static_cast<int>(list.size()) > kMostOwnSkills) list.erase(list.begin());
}

void PvpDuel::AddPvpInteractionSkillIndex(int index) {
    mPvpInteractionSkillIndexList_->push_back(index);
}

void PvpDuel::AddPvpAtkSkillUseInfoDic(int index, int wave) {
    (*mPvpAtkSkillUseInfoDic_)[index] = wave;
}

int PvpDuel::GetPvpAtkSkillUseInfoBySkillId(int index) {
    const int* wave = mPvpAtkSkillUseInfoDic_->TryGet(index);
    return wave ? *wave : 0;
}

// Seed 5 gives 5 >> 1 = 2, which is even, so eHard; seed 7 gives 3, which is odd, so eEasy.
void PvpDuel::DrawRobotStrength(uint64_t seed) {
    if (!*mIsAddPvpRobbot_ || *mPvpRobbotType_ == PvpRobbotType::eCrazy) return;
    // Every seed is odd: its next bit decides.
    mPvpRobbotType_ = (seed >> 1) % 2 != 0 ? PvpRobbotType::eEasy : PvpRobbotType::eHard;
}

void PvpDuel::ClearSelfPvpInfo() {
    mPvpMatchPlayerList_->clear();
    mPvpPlayerInfoDic_->clear();
    mPvpSelfSkillIndexList_->clear();
    mPvpInteractionSkillIndexList_->clear();
    mPvpAtkSkillUseInfoDic_->clear();
    mIsStartCountDown_ = false;
    mIsPvpUpdate_ = false;
    mPvpWaitingCountDownTime_ = 90;
    mRandomSelfSkillIndex_ = -1;
    mRandomAtkSkillIndex_ = -1;
    // Skipped without a manager, because the facet is reached through it.
    if (HasManager()) Manager<InteractionSkills>().Clear();
    mIsAddPvpRobbot_ = false;
    mWaitingTime_ = 20;
    mBattleTalkTag_ = 0;
    mPvpRobbotWaveTime_ = 0;
    mPvpRobbotHpTime_ = 0;
    mPvpRobbotCurWave_ = 0;
    mPvpRobbotType_ = PvpRobbotType::eNone;
    mPvpRobbotPlayerInfo_ = nullptr;
    mRobbotPvpInfo_ = FreshRobot();
}
