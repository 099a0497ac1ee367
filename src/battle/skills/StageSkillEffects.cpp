// What a stage skill does when it is granted. The kinds that are missing here are only read later, by the rules that
// they change.

#include "battle/skills/StageSkillEffects.h"
#include "battle/player/Player.h"
#include "battle/player/stats/Perks.h"
#include "battle/skills/PlaneChanges.h"
#include "battle/skills/SkillWeapons.h"
#include "data/skills/StageSkill.h"
#include "data/stages/BattleState.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/modes/HitBall.h"
#include "game/state/battle/BattleLevel.h"

namespace {

using enum StageSkillType;
using enum ExtraSkillType;

constexpr float kFastBallRate = 1.5f;

// A boost of 25 gives 1.25.
float ChanceFactor(const StageSkill& skill) {
    return 1 + perks::Boost(skill.mSkillType_, eExtra_SkillChance) * 0.01f;
}

// The time is a reference to HitBall's own field, so a second card sets it anew and does not add
// to it. It is set before the message is built, because the message carries it.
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
            // Raised before the window is told to update.
            ++battle.mPlayerRemainingRebornTime_;
            return UI_Manager::Refresh("UpdatePlayerRebornTime");
        case ePlayerExpRise:
            // Rounded down: a factor of 1.25 on a base of 15 is 18.75 and counts as 18.
            return Running<BattleLevel>().ChangePlayerExpRisePercentInBattleScene(
                FloorToInt(ChanceFactor(skill) * skill.mBaseVal_));
        case eEnemyBulletSpeedDown:
            // A value of 30 leaves 0.7 of the speed. The factor is overwritten, so mValue_ has to
            // give the whole reduction and not just this card's share.
            battle.mEnemyBulletSpeedDownFactor_ = 1 - skill.mValue_() * 0.01f;
            return;
        case eFixedBall:
            return StartCountDown(ball.mFixedBallTime_, BattleStateType::eFixedBall, skill);
        // Only the countdown starts here; the guns change in ChangeWeapons, which has a case for
        // the same type.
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

// Many of these types only ask the plane to work out its data again. No value of the skill is
// passed along, so the refresh has to find it for itself.
void ChangeStatistics(StageSkill& skill, Player& plane) {
    auto& battle = Manager<CurrentBattle>();
    // Adds to the chance the plane already has, so each grant counts: 0.1 with a value of 5 and a
    // factor of 1.2 becomes 0.16.
    const auto addDodge = [&](float factor) {
        plane.SetDodgeChanceValue(plane.GetDodgeChanceValue() + factor * skill.mValue_() * 0.01f);
    };
    switch (skill.mSkillType_) {
        // These ranges follow the order of the enum, so moving a type in or out of them changes
        // what it does here.
        case ePlayerQuickShot ... ePlayerCriLower:
        case ePlayerHpChangeEffectAtk ... ePlayerHpChangeEffectHpRecover:
        case ePlane_HpChangeEffectAtk:
        case eAttackedDropCoin:
            return plane.RefreshPlayerData(true, true);
        case ePlayerOneHitKill:
            plane.RefreshPlayerData(true, true);
            battle.mMustBeOneKillTime_ = 1;
            return;
        case ePlayerMaxHpChange:
            return plane.RefreshMaxHp(false);
        case ePlayerHpChange:
            // A percentage of the base maximum, not of the HP that is left: 20 on 500 heals 100.
            return plane.RecoveryHp(static_cast<int>(plane.mBaseMaxHp_ * skill.mBaseVal_ * 0.01f), true);
        case eEnemyKillRecoverHp: {
            const int value = skill.mValue_();
            const int boost = perks::Boost(skill.mSkillType_, eExtra_SkillEffectEnhance);
            // The boost is a percentage of the value itself: 10 with a boost of 50 gives 15. This
            // replaces the earlier amount.
            battle.mKillEnemyRecoveryHpVal_ = value + value * boost * 0.01f;
            return;
        }
        case ePlayerDodgeBullet:
            // This card's chance is raised by its perk, while the plane's own dodge below is taken
            // as it is.
            return addDodge(ChanceFactor(skill));
        case ePlane_DodgeBullet:
            return addDodge(1.f);
        default:
            return;
    }
}

void GiveAbility(StageSkill& skill, Player& plane) {
    switch (skill.mSkillType_) {
        case ePlayerReboundBullet:
            return plane.InitReboundShield(skill);
        case ePlayerWipeBullet:
            return plane.AddWipeBulletObject();
        case ePlayerRotateSheild:
            return plane.InitRotateShield();
        case eShockWaveFire ... eShockWavePoison:
            // The flag is the same for each element, so it does not tell which shock wave was
            // granted.
            plane.mExistBeAtkShockWave_ = true;
            return;
        case eScaleSmall:
            // The base value is the new size in percent, so 60 means a scale of 0.6.
            return ShrinkPlane(plane, skill.mBaseVal_ * 0.01f);
        case eReflectBullet:
            return plane.InitSkillBulletReflect();
        case eFireFocus:
            return plane.AddCrosshairToPlayer();
        case eCreateGhost:
            return AddPhantom(plane, skill);
        case eStrengthenZone_Atk ... eStrengthenZone_Hpr:
            return plane.AddStrengthenZone(skill.mSkillType_);
        case eFullSceneDamage:
            plane.CreateFullSceneEffectInBall();
            return plane.HurtAllEnemy(skill.mBaseVal_);
        case eInvincible:
            // The shield gets no length here. ChangeRules has already set mPlaneInvincibleTime_,
            // the time that belongs to it.
            return plane.InitInvincibleShield(Player::kUntilEnded);
        case eEnemyRecover:
            return plane.RecoverMaxHpInAllEnemy();
        default:
            return;
    }
}

}  // namespace

// The type passes through four switches, and each ignores what it does not know. One type can act
// in several: eInvincible starts its time in the first and gets its shield in the last. The rules
// come before the plane is looked up, so a rebirth or a countdown still counts without a plane.
void BattleCards::Execute(StageSkill& skill) {
    ChangeRules(skill);
    const Handle<Player> plane = Player::Current();
    if (!plane) return;
    ChangeStatistics(skill, *plane);
    ChangeWeapons(skill, *plane);
    GiveAbility(skill, *plane);
}

namespace {
// Must stay above kSource, which takes a reference to it: objects in one file are built from top
// to bottom and destroyed in reverse.
BattleCards kCards;
const StageSkillBattle::Source kSource(kCards);
}  // namespace
