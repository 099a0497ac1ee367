/*
 * Works out how much the plane's gear, talents and event bonuses take off a hit, and carries out
 * what follows one. InitReduceHurtValues fills the fixed reductions at set-up, and ReduceByHealth
 * lowers a ratio by those that change with hit points. ReactToHit comes after the damage: it
 * shakes the camera, sets off the plane's counters, starts its protection and strikes back at a
 * body that rammed it.
 */
#include "battle/player/health/PlayerArmor.h"

#include "battle/bullets/hits/BeAttackTrigger.h"
#include "battle/objects/AreaHit.h"
#include "battle/player/Player.h"
#include "battle/player/stats/Perks.h"
#include "data/activities/HonorRoadEventData.h"
#include "data/skills/StageSkill.h"
#include "game/flow/effects/PlaneEffects.h"
#include "game/flow/show/CameraShake.h"
#include "game/flow/show/GameSounds.h"
#include "game/state/Talents.h"
#include "game/state/battle/BattleTally.h"

using enum ExtraSkillType;
using enum StageSkillType;
using perks::Extra;

namespace {

// The sounds are numbered from 1, so a fifth would need a hurt5 as well as a higher count here.
constexpr int kHurtSounds = 4;

}  // namespace

// Percentages become fractions here: 15 from gear and 5 from the event make -0.2 for bullets. The
// values are assigned, not added, so a new set-up replaces the last. The cumulative damage and the
// speed are bonuses and stay positive.
void PlayerArmor::InitReduceHurtValues() {
    Player& plane = Self();
    const auto event = [&plane](HonorRoadEventType type) { return plane.HonorRoadPercent(type) * 0.01f; };
    const auto gear = [](ExtraSkillType type) { return Extra(type) * 0.01f; };

    mReduceHurtValue_ = -Running<Talents>().GetTalentChangeVal(TalentType::eReduceHurt);
    mReduceHurtPercentValue_ = -gear(eExtraReduceHurt);
    mBulletAttackerReduceHurtValue_ = 0;
    mBulletAttackerReduceHurtPercentValue_ = -gear(eExtraBulletReduceHurt) - event(HonorRoadEventType::eBulletDamage);
    mObjectAttackerReduceHurtValue_ = 0;
    mObjectAttackerReduceHurtPercentValue_ =
        -gear(eExtraObjectReduceHurt) - event(HonorRoadEventType::eCollisionDamage);
    mBossAttackerReduceHurtPercentValue_ = -gear(eExtraBossDmgReduce);
    mMainEmitterGroupCumulativeDamagePercentValue_ = gear(eExtra_CumulativeDamage);
    plane.mMoveSpeedFactor = 1.f + gear(eExtraMoveSpeed) + event(HonorRoadEventType::eMoveSpeed);
}

float PlayerArmor::ReduceByHealth(float ratio) {
    const float percent = Self().HpPercent();
    // Counts the tenths of health lost: at 70 percent there are 3, and a base value of 2 takes
    // 0.06 off the ratio. The clamp keeps health above 100 percent from raising the damage.
    const int lostTenths = ToInt(Clamp(100.f - percent, 0.f, 100.f) / 10.f);
    if (const auto skill = perks::Skill(eDmgReduceByHpPercent)) ratio -= skill->mBaseVal_ * lostTenths / 100.f;
    ratio -= Extra(eExtraDmgReduceByHpPercent) * lostTenths / 100.f;

    // These two reward high health instead, and both can apply to one hit. A pair with a zero in
    // it is passed over; otherwise a threshold of 0 would hold at any health.
    for (const ExtraSkillType type : {eExtraDmgReduceWithHigherBlood, eExtraDmgReduceWithHigherBlood2}) {
        const auto [healthyFrom, reduction] = perks::ExtraPair(type);
        if (healthyFrom > 0 && reduction > 0 && percent >= healthyFrom) ratio -= reduction * 0.01f;
    }
    return ratio;
}

void PlayerArmor::ReactToHit(Handle<AttackerAndAttackable> rammer) {
    Player& plane = Self();
    // The hit points are already reduced here, so a plane that has none left does not shake the
    // camera.
    if (plane.mHp_ > 0) {
        Manager<CameraShake>().ShakeCamera(mBeAtkShakeDuration_, mBeAtkShakePositionOffset_,
                                           mBeAtkShakeRotationStrength_);
    }
    if (plane.mExistBeAtkShockWave_) {
        for (const StageSkillType wave : {eShockWaveFire, eShockWaveIce, eShockWaveEletric, eShockWavePoison}) {
            plane.EffectStageSkillShockWave(wave);
        }
    }
    plane.EffectStageSkillBulletReflect(eReflectBullet);

    // The hit may have led to a revival, whose longer protection stands.
    if (!plane.IsInBeAttackProtectState()) plane.SetBeAttackProtectTimer(plane.mBeAttackProtectTime_, true);
    Manager<GameSounds>().PlaySoundsFramePath(Format("Sounds/Player/hurt{0}", Random::Range(1, kHurtSounds + 1)),
                                              false);
    if (rammer) StrikeBack(*rammer);

    const int hits = ++Running<BattleTally>().mHunrtTimesInBattle_;
    // With a value of 5 the screen is cleared on hits 5, 10, 15 and so on. The test for at least 1
    // comes first, as a remainder by 0 is undefined.
    const int clearEvery = Extra(eExtraClearBullets);
    if (clearEvery >= 1 && hits % clearEvery == 0) Manager<PlaneEffects>().ClearScreenAroundPlayer();
}

// Answers with the seal buff if the plane holds one and the rammer has a trigger among its
// children. The damage is in thousandths of the plane's attack: 300 at an attack of 1000 deals
// 300. The buff is copied, so the damage set here does not change the stored one.
void PlayerArmor::StrikeBack(AttackerAndAttackable& rammer) {
    const EquipExtraBuf* seal = Self().mEquipBufDict_.TryGet(static_cast<int>(eExtraSeal));
    const auto victim = seal ? rammer.GetComponentInChildren<BeAttackTrigger>() : nullptr;
    if (!victim) return;

    const float attack = Self().GetAttackValue();
    BufCreator buff = seal->mBuf_;
    buff.mAttackValue_ = buff.mAttackChangeValue_ * attack;
    const auto striker = AreaHit::FreshAttacker();
    striker->SetAttackValue(seal->mValue2_ * 0.001f * attack);
    striker->AddBufCreatorByType(buff);
    victim->BeAttack(striker);
}
