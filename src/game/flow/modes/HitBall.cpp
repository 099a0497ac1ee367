/*
 * Runs a hit-ball battle: it serves balls, replaces the last one lost and counts down the timed
 * pick-ups. InitBallActivity clears the counters and lets UpdateBallLogic work, which then
 * advances everything by the frame's time until QuitBallActivity. Nothing is replaced before a
 * first ball has been served, so that one has to come from a call to CreateABall. The ball counts
 * rise here, while the fall of the current count and the filling of the pick-up times are left to
 * other code.
 */
#include "game/flow/modes/HitBall.h"

#include "battle/objects/FloatingText.h"
#include "battle/objects/PooledEffect.h"
#include "battle/player/Player.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/skills/StageSkill.h"
#include "data/stages/StageData.h"
#include "engine/assets/Assets.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/equipment/WornEquipment.h"

namespace {

constexpr const char* kServeRoutine = "ServeBall";
constexpr int kMarkerPrototype = 110;
constexpr float kServeBelowTop = 1.f;
constexpr float kServeSeconds = 0.8f;

/// A pick-up, and the number by which the HUD knows its icon.
struct TimedSkill {
    StageSkillType type;
    const char* icon;
};
constexpr TimedSkill kFixedBall{StageSkillType::eFixedBall, "10"};
constexpr TimedSkill kPowerUp{StageSkillType::ePlanePowerUp, "11"};
constexpr TimedSkill kInvincible{StageSkillType::eInvincible, "12"};
constexpr TimedSkill kSpeedUp{StageSkillType::eDropSpeedUp, "13"};

/// True in the frame in which the skill ends.
bool RunDown(float& secondsLeft, const TimedSkill& skill) {
    // A timer at zero reports nothing, so the end of a skill is seen in one frame only and its
    // removal below runs once per pick-up.
    if (secondsLeft <= 0.f) return false;
    secondsLeft -= Time::Delta();
    if (secondsLeft > 0.f) return false;
    // Drops the negative remainder, so that time added later counts in full.
    secondsLeft = 0.f;
    HeldSkills& held = Running<HeldSkills>();
    held.RemoveAllGettedStageSkillTypeListByType(skill.type);
    held.RemoveGettedStageSkillByType(skill.type);
    UI_Manager::Refresh("InGame_RemoveBattleStateInBall", skill.icon);
    return true;
}

}  // namespace

void HitBall::InitBallActivity() {
    mHB_ScoreFromBall_ = 0;
    mHB_CheckCreateTimer_ = 0.f;
    mHB_HistoryCreateBallCount_ = mHB_CurrentBallCount_ = 0;
    mFixedBallTime_ = mPlanePowerUpTime_ = mPlaneInvincibleTime_ = mBallDropSpeedTime_ = 0.f;
    mBallDropSpeedRate_ = 1.f;
    mIsBallBattleRunning_ = true;
}

void HitBall::QuitBallActivity() {
    mIsBallBattleRunning_ = false;
    // A serve may still be in its wait; without this stop its ball would appear after the battle
    // has ended.
    Host().StopRoutine(kServeRoutine);
}

void HitBall::CreateABall() {
    Host().StartRoutine(ServeBall(), kServeRoutine);
}

Routine HitBall::ServeBall() {
    const Vec3 spot(0.f, Manager<CurrentBattle>().mMaxScreenY_ - kServeBelowTop, 0.f);
    PooledEffect::Place(PooledEffect::Prototype(kMarkerPrototype), spot);
    // The counts rise only after this wait. ReplaceLostBall goes on timing meanwhile, so
    // mHB_CheckCreateTime_ has to stay longer than the wait: with 3 seconds against 0.8 the new
    // ball is counted before a second one could fall due.
    co_await Seconds(kServeSeconds);
    Instantiate(*Assets::LoadPrefab("ScenePrefab/EnemyBall"), spot, kNoRotation);
    ++mHB_HistoryCreateBallCount_;
    ++mHB_CurrentBallCount_;
}

std::shared_ptr<StageSkill> HitBall::GetBallRandomStageSkill() {
    const std::shared_ptr<StageData> stage = Manager<CurrentBattle>().CurrentStage();
    int total = 0;
    for (const StageData::SkillPickup& pickup : stage->mStageSkillDataTupleList_) total += pickup.weight;
    int draw = Random::Range(0, total + 1);
    for (const StageData::SkillPickup& pickup : stage->mStageSkillDataTupleList_) {
        draw -= pickup.weight;
        if (draw <= 0) return StageSkill::Create(static_cast<StageSkillType>(pickup.row));
    }
    // Reached when the stage lists no pick-ups: the caller then gets a default-built skill instead
    // of a null pointer.
    return std::make_shared<StageSkill>();
}

void HitBall::ShowHitBallScoreText(Node& source, int value) {
    FloatingText::ShowBallScore(source, value);
}

void HitBall::UpdateBallLogic() {
    if (!mIsBallBattleRunning_) return;
    if (mHB_HistoryCreateBallCount_ > 0) ReplaceLostBall();
    RunDownPickUps();
}

void HitBall::ReplaceLostBall() {
    if (mHB_CurrentBallCount_ > 0) {
        // Starts the wait afresh whenever a ball is in the air, so only an unbroken time without
        // one leads to a serve.
        mHB_CheckCreateTimer_ = 0.f;
        return;
    }
    mHB_CheckCreateTimer_ += Time::Delta();
    if (mHB_CheckCreateTimer_ < mHB_CheckCreateTime_) return;
    CreateABall();
    mHB_CheckCreateTimer_ = 0.f;
}

void HitBall::RunDownPickUps() {
    const Handle<Player> player = Manager<CurrentBattle>().mPlayer_;
    // This time stands still while no ball is in the air; the other three run on regardless.
    if (mHB_CurrentBallCount_ > 0) RunDown(mFixedBallTime_, kFixedBall);
    // RunDown comes first in the condition, so the time passes even without a player or a weapon.
    if (RunDown(mPlanePowerUpTime_, kPowerUp) && player &&
        Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon)) {
        // The power-up has left HeldSkills by now, and the emitters return to the level of the
        // lasting weapon upgrade.
        player->SetMainEmitterGroupByIndex(Running<HeldSkills>().HeldLevel(StageSkillType::ePlayerWeaponUpgrand));
    }
    if (RunDown(mPlaneInvincibleTime_, kInvincible) && player) player->DefenceInvincibleSheildExplode();
    if (RunDown(mBallDropSpeedTime_, kSpeedUp)) mBallDropSpeedRate_ = 1.f;
}
