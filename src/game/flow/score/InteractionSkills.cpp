/*
 * Holds two separate lines of skill rows, one for immediate skills and one for skills that wait
 * for a wave. An arriving row is logged, put in its line and, if immediate, started by the same
 * call. Both lines pass through StartNext, which starts at most one skill for each call.
 */
#include "game/flow/score/InteractionSkills.h"

#include "data/Tables.h"
#include "tables/InteractionSkill.h"

void InteractionSkills::AddWillUseInteractionSkill(int index) {
    // The number comes from the other player.
    if (index < 0 || index >= RowCount(tables::InteractionSkill::kTable)) return;
    mAddInteractionSkillIndexList_.push_back(index);
    if (!InteractionSkill(index).mImmediately_) return mWillAddInteractionSkillIndexQueueInWave_.push_back(index);
    mWillAddInteractionSkillIndexQueueInTime_.push_back(index);
    UseInteractionSkillInTime();
}

void InteractionSkills::UseInteractionSkillInTime() {
    StartNext(mWillAddInteractionSkillIndexQueueInTime_, mUsingInteractionSkillInTime_);
}

void InteractionSkills::UseInteractionSkillInWave() {
    // Cleared before the queue is looked at, so a wave with nothing waiting still ends the last
    // one's skill.
    mUsingInteractionSkillInWave_.clear();
    StartNext(mWillAddInteractionSkillIndexQueueInWave_, mUsingInteractionSkillInWave_);
}

std::shared_ptr<InteractionSkill> InteractionSkills::GetUsingInteractionSkill(IS_Type type, bool immediately) const {
    return IsInteractionSkillUsing(type, immediately) ? Active(immediately).at(type) : nullptr;
}

void InteractionSkills::StartNext(std::deque<int>& waiting, ByKind& active) {
    if (waiting.empty()) return;
    const auto skill = std::make_shared<InteractionSkill>(waiting.front());
    waiting.pop_front();
    // Entered before Execute runs, so a query made from there already finds it.
    active[skill->mType_] = skill;
    skill->Execute();
}

void InteractionSkills::Clear() {
    mWillAddInteractionSkillIndexQueueInTime_.clear();
    mWillAddInteractionSkillIndexQueueInWave_.clear();
    mUsingInteractionSkillInTime_.clear();
    mUsingInteractionSkillInWave_.clear();
    mAddInteractionSkillIndexList_.clear();
}
