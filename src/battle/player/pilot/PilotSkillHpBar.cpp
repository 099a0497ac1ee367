/*
 * Counts down the HP and the time of the second hull, and ends it when either runs out. Its end
 * puts the plane's real bar back to its place.
 */
#include "battle/player/pilot/PilotSkillHpBar.h"

#include "battle/player/Player.h"
#include "battle/player/buffs/BattleStates.h"
#include "engine/core/data/Register.h"

REGISTER_CLASS(PilotSkillHpBar, HitPointBar);

void PilotSkillHpBar::SetData(int maxHp, float time, Handle<Node> realBar) {
    constexpr float kShortestTime = 0.1f;
    curHP = curMaxHP = maxHp;
    // Update ignores a time of 0, so a skill without one gets a tenth of a second and still ends.
    leftTime = time > 0.f ? time : kShortestTime;
    mRealHpBarTrans = realBar;
    OperateBar();
    ShowBattleState(BattleStateType::ePilotSkill2, leftTime);
}

void PilotSkillHpBar::ChangeHp(int hp) {
    // A gain stops at the maximum; a loss of 50 with 30 left ends the hull.
    curHP = std::min(curMaxHP, curHP + hp);
    curHP < 1 ? SkillHpBarOver() : OperateBar();
}

void PilotSkillHpBar::SkillHpBarOver() {
    GetNode().SetActive(false);
    if (mRealHpBarTrans) mRealHpBarTrans->SetLocalPosition(Vec3(0.f));
    HideBattleState(BattleStateType::ePilotSkill2);
}

void PilotSkillHpBar::Update() {
    const Handle<Player> plane = Player::Current();
    if (leftTime > 0.f && plane && plane->mIsPlayerCanControl_) {
        leftTime -= Time::Delta();
        if (leftTime <= 0.f) SkillHpBarOver();
    }
    AdvanceTrail();
}
