#pragma once

#include <functional>
#include <map>
#include <string>

#include "battle/ai/AIContext.h"
#include "battle/ai/AIUnits.h"

/// Runs one behaviour of the AI table on its node, a step in each frame. A step walks the blocks of the current state
/// and then those of all later states, until an action ends it. See docs/ai.md.
class AIMachine final : public Component {
public:
    /// The state in which an enemy plays a death of its own.
    static constexpr std::string_view kDeadGroup = "_dead_";

    /// Once for each machine. With an index that the table lacks, it never runs.
    void InitByAIIndex(int index);
    void PreRun();
    void Run();

    /// An unknown name changes nothing. The running step goes on.
    void ChangeGroup(std::string_view name);
    bool FindGroup(std::string_view name) const { return mStateUnits_.contains(name); }
    bool IsEmpty() const { return mStateUnitsList_.empty(); }
    const std::string& GetCurrentGroupName() const { return mCurrentStateName_; }
    AIContext& GetContext() { return mContext_; }

    /// The next step starts behind the action that is running now, or else tests its block again.
    void SetInterrupt(bool interrupt);
    void SetInterruptResumeByCondition(bool byCondition) { mResumeByCondition_ = byCondition; }
    /// While either is 0 or more, steps only count.
    void SetDelayTime(float seconds) { mDelayTimer_ = seconds; }
    float GetDelayTime() const { return mDelayTimer_; }
    void SetDelayTimeInt(int frames) { mDelayTimerInt_ = frames; }
    int GetDelayTimeInt() const { return mDelayTimerInt_; }

    void SetActived(bool actived) { mActived_ = actived; }
    bool IsActived() const { return mActived_; }
    void SetInit(bool init) { mIsInit_ = init; }
    bool IsInit() const { return mIsInit_; }
    void SetAIDataIndex(int index) { mAIDataIndex_ = index; }
    int GetAIDataIndex() const { return mAIDataIndex_; }

    bool mIsPause = false;
    std::function<void(const std::string&)> OnChangeGroupCallBack;

private:
    static constexpr int kNone = -1;

    void OnCreate() override { mContext_ = AIContext(GetNode()); }
    void Update() override { Run(); }

    bool CountDelay(float dt);
    bool Holds(const AICondActionBlockUnit& block);
    // These return whether the step goes on.
    bool RunState(const AIStateUnit& state);
    bool RunBlock(const AICondActionBlockUnit& block);
    bool RunBranch(const AICondActionBlockUnit& block, bool holds, int first);

    int mAIDataIndex_ = 0;
    bool mIsInit_ = false;
    std::vector<AIStateUnit> mStateUnitsList_;
    std::map<std::string, int, std::less<>> mStateUnits_;
    std::string mCurrentStateName_;
    AIContext mContext_;
    int mDelayTimerInt_ = kNone;
    float mDelayTimer_ = kNone;
    bool mActived_ = true;

    bool mResumeByCondition_ = false;
    bool mInInterrupeState_ = false;
    std::string mInterruptStateName_;
    int mRunningBlockIndex_ = kNone;
    int mRunningElseActionIndex_ = kNone;
    int mRunningActionIndex_ = kNone;
    int mInterruptBlockIndex_ = kNone;
    int mInterruptElseActionIndex_ = kNone;
    int mInterruptActionIndex_ = kNone;
};
