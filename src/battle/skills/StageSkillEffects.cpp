// What a stage skill does when it is granted. The kinds that are missing here are only read later, by the rules that
// they change.

#include "data/skills/StageSkill.h"
#include "data/stages/BattleState.h"
#include "framework/NotBuiltYet.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/modes/HitBall.h"
#include "game/state/battle/BattleLevel.h"
#include "game/state/stats/EquipmentBonuses.h"

namespace {

using enum StageSkillType;
using enum ExtraSkillType;

constexpr float kFastBallRate = 1.5f;

float ChanceFactor(const StageSkill& skill) {
    return 1 + Running<EquipmentBonuses>().GetSkillAdditionVal(skill.mSkillType_, eExtra_SkillChance) * 0.01f;
}

void StartCountDown(float& secondsLeft, BattleStateType state, const StageSkill& skill) {
    secondsLeft = skill.mBaseVal_;
    UI_Manager::Refresh(BattleStateCode::kBallEvent, BattleStateCode{state, secondsLeft}.ToString());
}

/// The part that needs no plane.
void ChangeRules(StageSkill& skill) {
    auto& battle = Manager<CurrentBattle>();
    auto& ball = Manager<HitBall>();
    switch (skill.mSkillType_) {
        case ePlayerReborn:
            ++battle.mPlayerRemainingRebornTime_;
            return UI_Manager::Refresh("UpdatePlayerRebornTime");
        case ePlayerExpRise:
            return Running<BattleLevel>().ChangePlayerExpRisePercentInBattleScene(
                FloorToInt(ChanceFactor(skill) * skill.mBaseVal_));
        case eEnemyBulletSpeedDown:
            battle.mEnemyBulletSpeedDownFactor_ = 1 - skill.mValue_() * 0.01f;
            return;
        case eFixedBall:
            return StartCountDown(ball.mFixedBallTime_, BattleStateType::eFixedBall, skill);
        case ePlanePowerUp:
            return StartCountDown(ball.mPlanePowerUpTime_, BattleStateType::ePlanePowerUp, skill);
        case eInvincible:
            return StartCountDown(ball.mPlaneInvincibleTime_, BattleStateType::eInvincible, skill);
        case eDropSpeedUp:
            ball.mBallDropSpeedRate_ = kFastBallRate;
            return StartCountDown(ball.mBallDropSpeedTime_, BattleStateType::eDropSpeedUp, skill);
        default:
            return;
    }
}

}  // namespace

void StageSkill::Execute() {
    ChangeRules(*this);
    if (Manager<CurrentBattle>().mPlayer_) NotBuiltYet("StageSkill::Execute");
}
