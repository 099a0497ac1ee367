/*
 * Builds the states of one AI table entry and walks them in steps. InitByAIIndex fills the state
 * list and the index by name; Run then advances the clocks, counts delays and descends through
 * RunState, RunBlock and RunBranch, whose false result ends the step. The running indices written
 * on the way are what SetInterrupt copies, so that a later step can resume behind an action.
 */
#include "battle/ai/AIMachine.h"

#include "battle/ai/table/AIDataManager.h"

namespace {

AICondActionBlockUnit::Actions MakeActions(const AIDataManager& table, const std::vector<AIAction>& records) {
    AICondActionBlockUnit::Actions units;
    for (const AIAction& record : records) {
        auto unit = table.GetAIActionUnitByRegister(record.typeID_, record);
        units.push_back(unit ? std::move(unit) : std::make_unique<AIActionUnit>());
    }
    return units;
}

AICondActionBlockUnit MakeBlock(const AIDataManager& table, const AICondActionBlock& source) {
    AICondActionBlockUnit block;
    for (const AICond& record : source.vectorConds_) {
        auto unit = table.GetAICondUnitByRegister(record.typeID_, record);
        block.mAICondUnits_.push_back(unit ? std::move(unit) : std::make_unique<AICondUnit>());
    }
    block.mAIActionUnits_ = MakeActions(table, source.vectorConfirmActions_);
    block.mElseActionUnits_ = MakeActions(table, source.vectorNoConfirmActions_);
    return block;
}

int After(int position) {
    // A negative index means that this branch was not running and must stay negative; 2 becomes 3.
    return position >= 0 ? position + 1 : position;
}

}  // namespace

void AIMachine::InitByAIIndex(int index) {
    if (index < 0) return;
    // Cleared ahead of the range check, so an index past the table leaves no name for Run to find.
    mStateUnits_.clear();
    const Handle<AIDataManager> table = AIDataManager::GetInstance();
    if (!table || index >= std::ssize(table->GetVectorTypes())) return;

    mStateUnitsList_.clear();
    for (const Velk::AI::AIState& source : table->GetVectorTypes()[index].vectorStates_) {
        // Taken before the state is appended, so the size is its index. Of two states with one
        // name, the later is found.
        mStateUnits_[source.name_] = static_cast<int>(mStateUnitsList_.size());
        AIStateUnit& state = mStateUnitsList_.emplace_back(source.name_);
        for (const AICondActionBlock& block : source.vectorBlocks_) state.mBlocks_.push_back(MakeBlock(*table, block));
    }
    mIsInit_ = true;
    mAIDataIndex_ = index;
    PreRun();
}

void AIMachine::PreRun() {
    mCurrentStateName_ = IsEmpty() ? "" : mStateUnitsList_.front().Name_;
}

void AIMachine::Run() {
    const float dt = Time::Delta();
    if (dt <= 0.f || !mActived_ || !mIsInit_ || mIsPause) return;
    // The clocks advance before the delay is counted, so time in a state includes its delays.
    mContext_.OnRun(dt);
    if (CountDelay(dt)) return;

    const auto current = mStateUnits_.find(mCurrentStateName_);
    if (current == mStateUnits_.end() || (mInInterrupeState_ && !FindGroup(mInterruptStateName_))) return;
    // The start is read once, so a ChangeGroup by an action does not redirect this walk.
    for (size_t state = current->second; state < mStateUnitsList_.size(); ++state) {
        if (!RunState(mStateUnitsList_[state])) return;
    }
}

bool AIMachine::CountDelay(float dt) {
    // Seconds run out before frames begin to count. A delay of 0 still costs a step, and 2 frames
    // cost three: 2, 1, 0.
    if (mDelayTimer_ >= 0.f) {
        mDelayTimer_ -= dt;
        return true;
    }
    if (mDelayTimerInt_ < 0) return false;
    --mDelayTimerInt_;
    return true;
}

bool AIMachine::RunState(const AIStateUnit& state) {
    // RunBlock clears the flag in the block that resumes, so later states start at block 0.
    const int first = mInInterrupeState_ ? std::max(mInterruptBlockIndex_, 0) : 0;
    for (int block = first; block < std::ssize(state.mBlocks_); ++block) {
        mRunningBlockIndex_ = block;
        if (!RunBlock(state.mBlocks_[block])) return false;
    }
    return true;
}

bool AIMachine::RunBlock(const AICondActionBlockUnit& block) {
    // Both flags are used up here. Unless the conditions are to be asked again, the interrupted
    // branch carries on without them; behind its last action nothing runs, and the next block
    // follows.
    if (std::exchange(mInInterrupeState_, false) && !std::exchange(mResumeByCondition_, false)) {
        const bool wasElse = mInterruptElseActionIndex_ >= 0;
        return RunBranch(block, !wasElse, wasElse ? mInterruptElseActionIndex_ : std::max(mInterruptActionIndex_, 0));
    }
    return RunBranch(block, Holds(block), 0);
}

bool AIMachine::Holds(const AICondActionBlockUnit& block) {
    // A block without conditions does not hold, so its else actions run.
    bool result = !block.mAICondUnits_.empty();
    // All are asked, since some draw a random number or create a variable.
    for (const auto& condition : block.mAICondUnits_) {
        const bool value = condition->Execute(*this, mContext_);
        // Joined from left to right without precedence: A, or B, and C means (A or B) and C.
        result = condition->mConnectionType_ == AIConnectionType::eOr ? result || value : result && value;
    }
    return result;
}

bool AIMachine::RunBranch(const AICondActionBlockUnit& block, bool holds, int first) {
    const auto& actions = holds ? block.mAIActionUnits_ : block.mElseActionUnits_;
    // A reference to the member, so SetInterrupt can see the position while an action executes.
    // The other index stays kNone, which tells the branches apart.
    int& running = holds ? mRunningActionIndex_ : mRunningElseActionIndex_;
    mRunningActionIndex_ = mRunningElseActionIndex_ = kNone;

    bool goesOn = true;
    for (running = first; running < std::ssize(actions); ++running) {
        const AIActionResult result = actions[running]->Execute(*this, mContext_);
        if (result == AIActionResult::eActionInterrupt) return false;
        if (result == AIActionResult::eActionBreak) goesOn = false;
    }
    running = kNone;
    return goesOn;
}

void AIMachine::SetInterrupt(bool interrupt) {
    mInInterrupeState_ = interrupt;
    // Cleared here, so SetInterruptResumeByCondition has an effect only when called after this.
    mResumeByCondition_ = false;
    if (!interrupt) return;
    mInterruptStateName_ = mCurrentStateName_;
    mInterruptBlockIndex_ = mRunningBlockIndex_;
    mInterruptElseActionIndex_ = After(mRunningElseActionIndex_);
    mInterruptActionIndex_ = After(mRunningActionIndex_);
}

void AIMachine::ChangeGroup(std::string_view name) {
    if (!FindGroup(name)) return;
    // Copied first, since the view may point into a string that the callback or the exchange
    // changes. The callback still sees the old state as current.
    std::string next(name);
    if (OnChangeGroupCallBack) OnChangeGroupCallBack(next);
    mContext_.SetPreGroupName(std::exchange(mCurrentStateName_, std::move(next)));
    mContext_.OnChangeGroup();
}
