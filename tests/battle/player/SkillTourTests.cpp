#include <map>
#include "SkillRange.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/player/pilot/PilotSkillHpBar.h"
#include "data/Tables.h"
#include "data/skills/PilotSkill.h"
#include "game/flow/show/GamePause.h"
#include "support/Screenshot.h"
#include "support/client/NewPlayer.h"
#include "tables/StageSkill.h"

using enum StageSkillType;

namespace {

/// Marks ahead, to the sides and close by.
void SetUpMarks(SkillRange& range) {
    for (const Vec2 place : {Vec2(0.f, 3.f), Vec2(0.3f, 2.2f), Vec2(-1.f, 2.6f), Vec2(1.f, 3.4f), Vec2(-0.75f, 0.6f)}) {
        range.AddMark(place);
    }
}

using Check = std::function<bool(SkillRange&)>;

Check Deals(int element) {
    return [=](SkillRange& range) { return range.Dealt(element); };
}

/// What shows, within a few seconds, that a skill works. The main gun is silent unless it is the skill's subject.
std::map<StageSkillType, Check> VisibleEffects() {
    const Check hits = [](SkillRange& range) { return range.Hits() > 0; };
    std::map<StageSkillType, Check> effects{
        {eAddEmitterGroupMissileExplode, Deals(BufType::eZoneDamage)},
        {ePlayerForceShield, hits},
        {eFinalLaser, hits},
        {eMagneticStorm, hits},
        {ePlayerWipeBullet, hits},
        {eVariedArms,
         [](SkillRange& range) {
             return range.plane.mAttachedBulletEmitterGroupSaver_[eVariedArms]->GetEmitterCount() > 0;
         }},
        {ePlayerReboundBullet, hits},
        {eReflectBullet, [](SkillRange& range) { return range.plane.mReflectBulletObject_->IsActive(); }},
        {ePlayerRotateSheild, [](SkillRange& range) { return range.plane.mRotateSheildRootTransform_->IsActive(); }},
        {eInvincible, [](SkillRange& range) { return range.plane.IsInBeAttackProtectState(); }},
        {eStrengthenZone_Atk,
         [](SkillRange& range) { return range.plane.GetAttackValue() > range.plane.mPlayerBaseAttackValue_; }},
        {eStrengthenZone_Def, [](SkillRange& range) { return range.plane.GetReduceHurtPercentValue() < 0.f; }},
        {eStrengthenZone_Asp, [](SkillRange& range) { return range.plane.zoneAspRatio > 0.f; }},
        {eStrengthenZone_Hpr, [](SkillRange& range) { return range.plane.HpPercent() > 55.f; }},
        {ePlayerHpChange, [](SkillRange& range) { return range.plane.HpPercent() > 55.f; }},
        {ePlayerMaxHpChange, [](SkillRange& range) { return range.plane.mMaxHp_ > range.plane.mBaseMaxHp_; }},
        {ePlayerDodgeBullet, [](SkillRange& range) { return range.plane.GetDodgeChanceValue() > 0.f; }},
        {ePlayerSideWeaponUpgrand, [](SkillRange& range) { return range.plane.mSideEmitterGroup_ != nullptr; }},
        {eScaleSmall, [](SkillRange& range) { return range.plane.GetNode().LocalScale().x < 1.f; }},
        {eFireFocus, [](SkillRange& range) { return range.plane.mCrosshairTransform_ != nullptr; }},
    };
    for (const StageSkillType skill :
         {ePlayerAtkUpNormal, ePlayerAtkUpLower, ePlayerHpChangeEffectAtk, ePlane_HpChangeEffectAtk}) {
        effects[skill] = effects[eStrengthenZone_Atk];
    }
    for (const StageSkillType fire : {eAddEmitterGroupMissileFire, eAddFieldFire, eAddRotateAttackerFire,
                                      eShockWaveFire, eRocketFire, eFireChain}) {
        for (int i = 0; i < 4; ++i)
            effects[static_cast<StageSkillType>(static_cast<int>(fire) + i)] = Deals(BufType::eFire + i);
    }
    return effects;
}

void Photograph(const std::string& name) {
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep(name);
}

}  // namespace

TEST_CASE("every stage skill can be taken in flight, and does what it shows") {
    const auto effects = VisibleEffects();
    for (int row = 0, rows = 1; row < rows; ++row) {
        SkillRange range;
        rows = RowCount(tables::StageSkill::kTable);
        if (Cell(tables::StageSkill::Name, row).empty()) continue;
        CAPTURE(row);
        const auto type = static_cast<StageSkillType>(row);
        SetUpMarks(range);
        if (type != eVariedArms) range.SilenceMainGun();
        range.plane.SetPlayerHP(range.plane.mMaxHp_ / 2);

        range.Take(type);
        range.ShootFrom({0.f, 1.6f}, 5.f);
        const auto effect = effects.find(type);
        if (effect == effects.end()) {
            range.RunSeconds(1);
            continue;
        }
        CHECK(range.RunUntil([&] { return effect->second(range); }));
        range.RunSeconds(0.12);
        Photograph(fmt::format("stage_skill_{:02}", row));
    }
}

TEST_CASE("every pilot skill does what it shows") {
    const auto wholeHull = [](SkillRange& range) { return range.plane.mHp_ == range.plane.mMaxHp_ / 2; };
    const Check effects[] = {
        [](SkillRange& range) { return range.Hits() == 5; },
        [](SkillRange& range) { return range.Hits() > 5; },
        [&](SkillRange& range) {
            return wholeHull(range) && range.plane.mPsHpBar->curHP < range.plane.mPsHpBar->curMaxHP;
        },
        [](SkillRange& range) { return range.plane.HpPercent() > 55.f; },
        [](SkillRange& range) {
            range.plane.ChangePlayerHp(-99999);
            return range.plane.mHp_ == 1;
        },
        [&](SkillRange& range) { return wholeHull(range) && Scenes::FindAll<NormalBullet>().empty(); },
        [&](SkillRange& range) { return wholeHull(range) && range.Hits() == 5; },
    };
    for (int row = 0; row < std::ssize(effects); ++row) {
        CAPTURE(row);
        SkillRange range;
        SetUpMarks(range);
        range.SilenceMainGun();
        range.plane.SetPlayerHP(range.plane.mMaxHp_ / 2);
        range.ShootFrom({0.f, 1.8f}, 5.f);

        PilotSkill skill;
        skill.Init(row, 2);
        skill.Execute();
        range.RunSeconds(0.4);
        Photograph(fmt::format("pilot_skill_{}", row));
        CHECK(range.RunUntil([&] { return effects[row](range); }));
        range.RunSeconds(0.1);
        Photograph(fmt::format("pilot_skill_{}_later", row));

        range.RunSeconds(6);
        CHECK(Time::Scale() == 1.f);
        CHECK_FALSE(range.plane.IsInBeAttackProtectState());
    }
}
