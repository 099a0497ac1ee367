#include "battle/player/stats/PlayerStatistics.h"

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/player/Player.h"
#include "battle/player/health/PlayerHpbar.h"
#include "battle/player/stats/Executor.h"
#include "battle/player/stats/FireNumbers.h"
#include "battle/player/stats/Perks.h"
#include "battle/player/stats/WingmanNumbers.h"
#include "data/activities/HonorRoadEventData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/skills/StageSkill.h"
#include "engine/animation/tween/Tweens.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/state/Roster.h"
#include "game/state/stats/EquipmentBonuses.h"
#include "game/state/stats/PlayerStats.h"
#include "game/state/stats/WingmanStats.h"

using enum ExtraSkillType;
using enum StageSkillType;
using perks::Extra;

namespace {

constexpr const char* kWaveBoostTween = "PlayerEvent_NewWaveStart";
constexpr float kWaveBoostDelay = 1.f;
constexpr float kWaveBoostSeconds = 3.3f;

int RaisedBy(int value, int percent) {
    return value + ToInt(static_cast<float>(value) * percent * 0.01f);
}

void CopyWingmanNumbers(Player& plane) {
    const auto left = WingmanStats::WingmanNumbers(EquipGoodPos::eLeftWingman);
    const auto right = WingmanStats::WingmanNumbers(EquipGoodPos::eRightWingman);
    const int eventPercent = plane.HonorRoadPercent(HonorRoadEventType::eWingmanDamage);
    plane.mPlayerLeftWingmanBaseAttackValue_ = RaisedBy(left.attack, eventPercent);
    plane.mPlayerLeftWingmanCriValue_ = left.critRate;
    plane.mPlayerLeftWingmanCriDmgValue = left.critDamage;
    plane.mPlayerLeftWingmanInheritRate = left.inheritRate;
    plane.mLeftWingmanCumulativeDamagePercentValue = left.cumulative;
    plane.mPlayerRightWingmanBaseAttackValue_ = RaisedBy(right.attack, eventPercent);
    plane.mPlayerRightWingmanCriValue_ = right.critRate;
    plane.mPlayerRightWingmanCriDmgValue = right.critDamage;
    plane.mPlayerRightWingmanInheritRate = right.inheritRate;
    plane.mRightWingmanCumulativeDamagePercentValue = right.cumulative;
}

}  // namespace

void PlayerStatistics::InitPlayerBaseData() {
    Player& plane = Self();
    const PlayerStats& stats = Running<PlayerStats>();
    mPlayerBaseAttackValue_ =
        RaisedBy(stats.GetPlayerBaseAttackValue(), plane.HonorRoadPercent(HonorRoadEventType::eAttack));
    CopyWingmanNumbers(plane);
    plane.mHp_ = plane.mMaxHp_ = mBaseMaxHp_ = stats.GetPlayerMaxHp();

    mDodgeChanceBakVal_ = plane.GetDodgeChanceValue() + stats.GetPlayerBaseDodgeValue();
    plane.SetDodgeChanceValue(mDodgeChanceBakVal_);
    if (Running<Roster>().GetPlayerPlaneData()) {
        plane.SetCritChanceValue(stats.GetPlayerBaseCriValue());
        plane.SetCritAttackChangeValue(stats.GetPlayerBaseCriDmgValue());
    }
    RefreshMaxHp(true);
    InitWaveStartBoost();
    if (!plane._isWorldBoss) InitEquipmentBuffs();

    const int revivalPercent = Extra(eExtraGenXing);
    if (revivalPercent != 0 && !Manager<SavedBattle>().mExtraGenxingUsedTag_) {
        plane.mRemainingGenXing = revivalPercent / 100.f;
    }
    const float resistance = Extra(eExtraElementResistance) * 0.01f;
    plane.mBufTimeRatio = resistance < 0.f || resistance > 1.f ? 0.f : resistance;
}

void PlayerStatistics::InitWaveStartBoost() {
    const int percent = Extra(eExtraLimitedSpeed);
    if (percent <= 0) return;
    const float seconds = Extra(eExtraLimitSpeedUpgrade) / 100.f * kWaveBoostSeconds + kWaveBoostSeconds;

    UI_Manager::Listen(Self(), "PlayerEvent", [this, percent, seconds](const std::string& event) {
        if (event != "NewWaveStart") return;
        Tweens::WithId(kWaveBoostTween).Kill();
        Tween(&Self())
            .AppendInterval(kWaveBoostDelay)
            .AppendCallback([this, percent] { SetAdditionEmitSpeed(percent * 0.01f); })
            .AppendInterval(seconds)
            .AppendCallback([this] { SetAdditionEmitSpeed(0.f); })
            .SetId(kWaveBoostTween);
    });
}

void PlayerStatistics::InitEquipmentBuffs() {
    Player& plane = Self();
    const int strength = plane.GetBuffPropertyEnhanceValue();
    const int duration = strength + perks::Value(ePlane_DebufTimeRise);

    for (const ExtraSkillType type : {eExtraSeal, eExtraFire, eExtraIce, eExtraSeeThrough, eExtraSpatter}) {
        const auto bonus = Running<EquipmentBonuses>().GetExtraAdditionInfo(type);
        if (!bonus) continue;
        if (type == eExtraIce) plane.mFreezeEffectTime = 1.f - Extra(eExtraFreezeTimeReduce) / 100.f;

        EquipExtraBuf aura;
        aura.Init(static_cast<int>(type), bonus->linkRow, bonus->first, bonus->second);
        const int element = type == eExtraSeal ? perks::PlaneBonus(PlaneExtraABType::pabElement) : 0;
        aura.mBuf_.mAttackValue_ *= 1.f + (strength + element) * 0.01f;
        if (type != eExtraSpatter) aura.mBuf_.mEffectHoldTime_ *= 1.f + duration * 0.01f;
        plane.mEquipBufDict_[static_cast<int>(type)] = aura;
    }
}

void PlayerStatistics::RefreshMaxHp(bool init) {
    Player& plane = Self();
    const PlayerStats& stats = Running<PlayerStats>();
    const int maximum = plane._isWorldBoss ? stats.GetAllUnLockPlayerBaseMaxHp() : stats.GetPlayerMaxHp();

    if (init) {
        if (!Manager<CurrentBattle>().IsTrialFieldActivity()) plane.mHp_ = plane.mMaxHp_ = maximum;
        if (plane.GetHonorRoadEventDataByEventType(HonorRoadEventType::eOneShotKill)) plane.mHp_ = plane.mMaxHp_ = 1;
        plane.ShowHpOnBar();
    } else {
        plane.mHp_ = std::min(plane.mHp_ + std::max(maximum - plane.mMaxHp_, 0), maximum);
        plane.mMaxHp_ = maximum;
    }
    RefreshPlayerData(true, true);
    if (plane.mHpBar_) plane.mHpBar_->ChangeBarWidth(plane.mHp_, plane.mMaxHp_);
}

void PlayerStatistics::RefreshPlayerData(bool resetEmitter, bool setEmitterResume) {
    Player& plane = Self();
    if (Manager<CurrentBattle>().IsTrialFieldActivity()) {
        return plane.RefreshPlayerDataInTrialFieldMode(resetEmitter, setEmitterResume);
    }

    if (plane._isWorldBoss) {
        PushToWorldBossWeapon();
        WingmanNumbers::PushAll(plane, 0.f);
    } else {
        PushFireNumbers(FireNumbers(plane));
    }
    FinishRefresh(resetEmitter, setEmitterResume);
}

void PlayerStatistics::PushFireNumbers(const FireNumbers& numbers) {
    Player& plane = Self();
    if (perks::Skill(ePlayerHpChangeEffectDodge)) {
        plane.SetDodgeChanceValue(mDodgeChanceBakVal_ + numbers.woundDodge);
    }
    // Past the override, which would hand the plane's attack to guns that have their own.
    plane.BattleObject::SetAttackValue(numbers.planeAttack);
    PushToOwnWeapons(numbers);
    PushToSkillWeapons(numbers);
    WingmanNumbers::PushAll(plane, numbers.oneKillChance, numbers.forWingmen);
}

void PlayerStatistics::FinishRefresh(bool resetEmitter, bool setEmitterResume) {
    Player& plane = Self();
    if (resetEmitter) plane.ResettAllEmitters();
    if (setEmitterResume) plane.SetEmitterPause(false);
    plane.SetMainAndSideBulletEmitterGroupBulletBounceEdge();
}

void PlayerStatistics::PushToWorldBossWeapon() {
    const auto leader = Running<Roster>().GetPlayerPlaneData();
    if (!leader || !Self().mMainEmitterGroup_) return;
    const float factor = Player::FleetAttackFactor(Running<Roster>().GetAllUnLockPlaneDataDic().size());
    Self().mMainEmitterGroup_->SetAttackValue(factor * leader->GetAtkValue());
}

void PlayerStatistics::PushToOwnWeapons(const FireNumbers& numbers) {
    Player& plane = Self();
    const auto arm = [&](BulletEmitterGroup& gun, float attack, float interval, float critChance, float critDamage) {
        if (numbers.extraVolleys > 0) gun.SetBulletCountEachWaveChangeValue(numbers.extraVolleys);
        gun.SetAttackValue(attack);
        gun.SetEmitIntervalTimeEachWaveChangePercentValue(interval);
        gun.SetCritChanceValue(critChance);
        gun.SetCritAttackChangeValue(critDamage);
        gun.SetOneKillChanceValue(numbers.oneKillChance);
        gun.SetLowHpOneKillChanceValue(numbers.lowHpOneKillChance);
        gun.SetCumulativeReduceHurtPercentValue(plane.mMainEmitterGroupCumulativeDamagePercentValue_);
        FireNumbers::SetCoinChances(gun);
    };
    if (const auto gun = plane.mMainEmitterGroup_) {
        arm(*gun, numbers.mainAttack, numbers.mainInterval, numbers.mainCritChance, numbers.mainCritDamage);
        gun->SetAttackChangeValue(1.f + Extra(eExtraEmitterAtkUp) / 100.f);
    }
    if (const auto gun = plane.mSideEmitterGroup_) {
        arm(*gun, numbers.sideAttack, numbers.sideInterval, numbers.sideCritChance, numbers.sideCritDamage);
    }

    for (const auto& [weapon, ratio] : plane.mSpecialBulletEmitterGroupSaver_) {
        weapon->SetAttackValue(numbers.planeAttack * ratio);
        FireNumbers::SetCoinChances(*weapon);
    }
    for (const auto& [key, weapon] : plane.mAttackedExtraEmitterGroups) weapon->SetAttackValue(numbers.planeAttack);
}

void PlayerStatistics::PushToSkillWeapons(const FireNumbers& numbers) {
    Player& plane = Self();
    for (const auto& [type, weapon] : plane.mAttachedBulletEmitterGroupSaver_) {
        const auto skill = perks::Skill(type);
        if (!skill || !weapon) continue;

        if (type == eFinalLaser || type == eVariedArms || type == eMagneticStorm) {
            mAttackValue_ = numbers.planeAttack * skill->mValue_() * 0.01f;
            if (type == eMagneticStorm) mAttackValue_ += mAttackValue_ * perks::Boost(type, eExtra_SkillHurt) * 0.01f;
            weapon->SetAttackValue(mAttackValue_);
        } else {
            weapon->SetAttackValue(numbers.planeAttack * skill->mLinkedValue2_ * 0.001f);
        }
        // Each is stored over itself, so the walk is not disturbed.
        for (auto [kind, buff] : weapon->GetBufCreatorEnumerator()) {
            buff.mAttackValue_ = numbers.planeAttack * buff.mAttackChangeValue_;
            weapon->SetBufCreatorByType(buff);
        }
        weapon->SetEmitIntervalTimeEachWaveChangePercentValue(1.f - 0.5f * numbers.skillHaste);
        FireNumbers::SetCoinChances(*weapon);
    }

    for (auto& [element, orb] : plane.mFieldLaserDatasSaver_) orb.UpdateRate(1.f + 0.5f * numbers.skillHaste);
    plane.RefreshRotateAttacker();
    plane.mRotateAttackerRotateSpeed_ = 1.f + numbers.skillHaste;
}

void PlayerStatistics::SetAdditionEmitSpeed(float v) {
    if (std::exchange(mAdditionEmitSpeed_, v) != v) RefreshPlayerData(true, true);
}

bool PlayerStatistics::AddExecutor(std::shared_ptr<Executor> executor) {
    if (std::ranges::find(mExecutors, executor) != mExecutors.end()) return false;
    mExecutors.push_back(std::move(executor));
    return true;
}

void PlayerStatistics::DoExecuteLogic() {
    // By index, as one may add another.
    for (size_t i = 0; i < mExecutors.size(); ++i) mExecutors[i]->Execute(Self());
}
