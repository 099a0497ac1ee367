/*
 * Counts down the times for which the steering is reversed or slowed. UI_Manager messages start
 * the timers through StartTimer, DoPvpLogic and DoHomeLandPvp run them down by the dt they are
 * given, and JammedMoveRate applies the slow-downs to a rate. The timers of a duel and of a base
 * are separate, but both write the one flag mIsPlayerControl_.
 */
#include "battle/player/control/PlayerJamming.h"

#include "battle/player/Player.h"
#include "data/items/ItemType.h"
#include "data/skills/InteractionSkill.h"
#include "data/skills/PlatformSkill.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/score/InteractionSkills.h"
#include "game/modes/homeland/HomelandBoosters.h"

namespace {

constexpr auto kSlowTrick = InteractionSkill::IS_Type::ePlayerMoveSpeedChangeByPercent;

// Whole seconds of a base's reversals, and of the pauses between them.
constexpr int kShortestReversal = 5, kLongestReversal = 14;
constexpr int kShortestPause = 1, kLongestPause = 5;

bool IsBoosterRunning(ItemType booster) {
    return Manager<HomelandBoosters>().hasHomeLandSkill(booster);
}

std::shared_ptr<PlatformSkill> SlowBooster() {
    return Manager<HomelandBoosters>().GetPlatformSkillWith(ItemType::eBooster_Slow);
}

void StartTimer(const std::string& text, float& timer, bool& running) {
    // Text that is no number counts as 0 and leaves a running timer as it was. A valid time
    // replaces what is left and is not added: "3" with 2 s to go gives 3 s.
    const float seconds = TryParse<float>(text).value_or(0.f);
    if (!(seconds > 0.f)) return;
    timer = seconds;
    running = true;
}

/// True in the frame in which it runs out.
bool RunDown(float& timer, float dt) {
    // Lets the end be reported once: 0.01 less a dt of 0.02 gives true, and the next call finds
    // -0.01 and gives false.
    if (timer <= 0.f) return false;
    timer -= dt;
    return timer <= 0.f;
}

}  // namespace

void PlayerJamming::ListenForJamming() {
    const auto listen = [this](std::string_view group, void (PlayerJamming::*handler)(const std::string&)) {
        UI_Manager::Listen(Self(), group, [this, handler](const std::string& text) { (this->*handler)(text); });
    };
    listen("RefreshPlayerControlTime", &PlayerJamming::RefreshPlayerControlTime);
    listen("RefreshPlayerControlTime_HL", &PlayerJamming::RefreshPlayerControlTimeHomeLand);
    listen("RefreshPlayerMoveSlowTime", &PlayerJamming::RefreshPlayerMoveSlowTime);
    if (IsBoosterRunning(ItemType::eBooster_Slow)) RefreshPlayerMoveSlowHomeLand();
}

void PlayerJamming::RefreshPlayerControlTime(const std::string& text) {
    StartTimer(text, mPlayerControlTime_, mIsPlayerControl_);
}

void PlayerJamming::RefreshPlayerControlTimeHomeLand(const std::string& text) {
    StartTimer(text, mHomeLandControlTime_, mIsPlayerControl_);
}

void PlayerJamming::RefreshPlayerMoveSlowTime(const std::string& text) {
    StartTimer(text, mPlayerMoveSlowTime_, mIsPlayerMoveSlow_);
}

void PlayerJamming::DoPvpLogic(float dt) {
    if (RunDown(mPlayerControlTime_, dt)) mIsPlayerControl_ = false;
    if (RunDown(mPlayerMoveSlowTime_, dt)) {
        mIsPlayerMoveSlow_ = false;
        // JammedMoveRate looks the trick up while either slow-down flag is set, so a trick left in
        // use could go on slowing the plane under a base's booster.
        Manager<InteractionSkills>().RemoveUsingInteractionSkillInTime(kSlowTrick);
    }
}

void PlayerJamming::DoHomeLandPvp(float dt) {
    const bool boosterRuns = IsBoosterRunning(ItemType::eBooster_Reverse);
    if (mHomeLandControlTime_ > 0.f) {
        // A reversal that has begun is counted to its end even if the booster stops meanwhile; the
        // booster is needed only for the next pause or reversal.
        if (!RunDown(mHomeLandControlTime_, dt)) return;
        mIsPlayerControl_ = false;
        if (boosterRuns) controlWaiteTime = static_cast<float>(Random::Range(kShortestPause, kLongestPause + 1));
    } else if (boosterRuns) {
        RunDown(controlWaiteTime, dt);
        // Tests the timer and not the result of RunDown, which is false for a pause that already
        // stands at zero.
        if (controlWaiteTime > 0.f) return;
        mHomeLandControlTime_ = static_cast<float>(Random::Range(kShortestReversal, kLongestReversal + 1));
        mIsPlayerControl_ = true;
    }
}

// The slow-downs multiply: 20 and then 50 percent turn a rate of 1 into 0.8 and then 0.4.
float PlayerJamming::JammedMoveRate(float rate) const {
    if (!mIsPlayerMoveSlow_ && !mIsHLMoveSlow) return rate;
    if (const auto trick = Manager<InteractionSkills>().GetUsingInteractionSkill(kSlowTrick, true))
        rate = rate * (100.f - trick->mFloatVal_) * 0.01f;
    if (const auto booster = mIsHLMoveSlow ? SlowBooster() : nullptr) {
        rate = rate * (100.f - booster->mFloatVal_) * 0.01f;
    }
    return rate;
}
