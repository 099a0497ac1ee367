/*
 * Answers the yes-or-no questions that the blocks of an AI state ask. AIMachine::Holds calls
 * Execute on each unit of a block in every step that tests it, and joins the results. Most units
 * take a clock, a name or the owner from the shared AIContext and leave the comparison to AIUtil,
 * so a unit itself keeps just its settings from construction.
 */
#include "battle/ai/AIConditions.h"

#include "battle/ai/AIContext.h"
#include "battle/ai/PlayField.h"
#include "battle/enemies/Enemy.h"
#include "battle/enemies/display/EnemyAnimatorController.h"
#include "framework/variables/GameVariablesManager.h"

namespace {

/// Until then, the animator may still report the end of the animation before.
constexpr uint32_t kFirstAnimationStep = 11;
constexpr uint32_t kAssumedAnimationSteps = 81;

std::string AnimationStateName(int state) {
    constexpr std::array kNames{"eNotCircle", "eCircle",        "ePlayOver",
                                "ePlayHold",  "eCircleReverse", "eNotCircleReverse"};
    // The state is a plain int, so a number outside the list is shown as digits instead of reading
    // past the array.
    return state >= 0 && state < std::ssize(kNames) ? kNames[state] : ToText(state);
}

}  // namespace

bool CondAlways::Execute(AIMachine&, AIContext&) {
    return ret_;
}

bool CondOnEnterGroup::Execute(AIMachine&, AIContext& con) {
    // OnChangeGroup sets the count to 0 and OnRun raises it before conditions are asked, so the
    // first step reads 1. Steps spent in a delay count too, so one still running on entry makes
    // this miss.
    return con.GetCounterByGroupChange() == 1;
}

bool CondGroupTimerTest::Execute(AIMachine&, AIContext& con) {
    return AIUtil::GetValueByOptSymbol(mSymbol_, static_cast<float>(con.GetCounterByGroupChange()),
                                       static_cast<float>(testTimer_));
}

bool CondGroupTimerFloatTest::Execute(AIMachine&, AIContext& con) {
    const float now = con.GetCounterFloatByGroupChange();
    // Exactly one step spans the time: with 0.5, the step from 0.49 to 0.51 passes, and the next,
    // from 0.51, does not.
    const bool passes = con.GetLastCounterFloatByGroupChange() <= mCheckTime_ && mCheckTime_ < now;
    if (mSymbol_ == AIUtil::eEqual) return passes;
    if (mSymbol_ == AIUtil::eNotEqual) return !passes;
    return mSymbol_ != AIUtil::eModulo && AIUtil::GetValueByOptSymbol(mSymbol_, now, mCheckTime_);
}

bool CondPreGroupNameTest::Execute(AIMachine&, AIContext& con) {
    return (con.GetPreGroupName() == mTestGroupName_) == (testType_ == 1);
}

bool CondRandomValueTest::Execute(AIMachine&, AIContext&) {
    return mRandomMaxValue_ > 0 && Random::Range(0, mRandomMaxValue_) < mRandomCheckValue_;
}

bool CondContextDataInGameTest::Execute(AIMachine&, AIContext& con) {
    // Get would return -1 anyway; storing it makes the name exist for a later Contains.
    if (!con.Contains(mName_)) con.Set(mName_, AIContext::kAbsent);
    return AIUtil::GetValueByOptSymbol(mSymbol_, con.Get(mName_), mValue_);
}

bool CondAniActionStateTest::Execute(AIMachine&, AIContext& con) {
    if (con.GetCounterByGroupChange() < kFirstAnimationStep) return false;
    if (mState_ != ePlayOver) {
        Log::Info(fmt::format("请注意 AI 状态使用了 {}", AnimationStateName(mState_)));
    } else if (const auto enemy = con.GetOwnerComponent<Enemy>(); enemy && enemy->mEnemyAnimatorController_) {
        return enemy->mEnemyAnimatorController_->IsPlayOver();
    }
    // Also reached for ePlayOver without an enemy or animator. The test is strict, so it first
    // holds in step 82.
    return con.GetCounterByGroupChange() > kAssumedAnimationSteps;
}

bool CondEnemyHpPercentTest::Execute(AIMachine&, AIContext& con) {
    const auto enemy = con.GetOwnerComponent<Enemy>();
    if (!enemy) return false;
    // Truncated, so 299 of 300 HP is 99 percent, and 1 of 300 is 0 while the enemy still lives.
    const int percent = ToInt(static_cast<float>(enemy->GetHp()) * 100.f / static_cast<float>(enemy->GetMaxHp()));
    return AIUtil::GetValueByOptSymbol(mSymbol_, percent, mValue_);
}

CondGameVariablesTest::CondGameVariablesTest(AIUtil::OptSymbol symbol, int value, std::string name)
    : mSymbol_(symbol), mName_(std::move(name)), mValue_(value) {
    // `name` has been moved from by now, so the lookup uses the member. It happens once; Execute
    // reads the current value each time.
    mVariable_ = GameVariablesManager::GetInstance()->GetGameVariable(mName_);
}

bool CondGameVariablesTest::Execute(AIMachine&, AIContext&) {
    return mVariable_ && AIUtil::GetValueByOptSymbol(mSymbol_, mVariable_->GetValue(), mValue_);
}

bool CondScreenRelativePosTest::Execute(AIMachine&, AIContext& con) {
    if (!con.GetOwnerObject()) return false;
    const Vec2 position(con.GetOwnerObject()->Position());
    // X needs the whole position, because the field's width changes with height. An owner outside
    // the field gives less than 0 or more than 100 percent.
    const float fraction = mXYtag_ == 0 ? PlayField::FractionOfX(position) : PlayField::FractionOfY(position.y);
    return AIUtil::GetValueByOptSymbol(mSymbol_, fraction * 100.f, static_cast<float>(mValue_));
}
