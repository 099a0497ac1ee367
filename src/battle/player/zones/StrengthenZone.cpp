/*
 * Opens and closes a circle in turn and gives the plane a bonus or repairs while it is inside.
 * Update counts tempTime for both phases; Open and Close reset it, and in between WatchPlane looks
 * for the plane crossing the edge. Entering and leaving both go through TriggerEffect, which alone
 * writes inZone. ZoneShowLockTag, kept on the plane, is shared by its zones and spaces out their
 * openings.
 */
#include "battle/player/zones/StrengthenZone.h"

#include "battle/objects/PooledEffect.h"
#include "battle/player/Player.h"
#include "battle/player/stats/Perks.h"
#include "data/Tables.h"
#include "data/skills/StageSkill.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/data/Register.h"
#include "engine/render/Renderer.h"
#include "game/state/stats/PlayerStats.h"
#include "tables/StageSkill.h"

REGISTER_CLASS(StrengthenZone, Component, mRadius_, mZoneObj, mScale_, mShowTime_, mHideTime_, mRecoverTime_,
               mOpenActTime_, mCloseActTime_, mOpenEase_, mCloseEase_);

namespace {

using enum StageSkillType;

constexpr Vec3 kUnderPlane{0.f, 0.f, 0.1f};

struct ZoneKind {
    Color color;
    /// The repair zone has neither.
    std::string_view effectStr;
    // The field of the plane that the zone writes. Null makes TriggerEffect stop after it has
    // noted inZone, which is all that Repair needs.
    float PlayerZones::* bonus;
};

ZoneKind KindOf(StageSkillType type) {
    switch (type) {
        case eStrengthenZone_Atk:
            return {{1.f, 0.f, 0.f, 1.f}, "GPO_EnemyBuff_Red", &PlayerZones::zoneAtkRatio};
        case eStrengthenZone_Def:
            return {{0.f, 0.f, 1.f, 1.f}, "GPO_EnemyBuff_Blue", &PlayerZones::zoneDefRatio};
        case eStrengthenZone_Asp:
            return {{1.f, 0.92156863f, 0.015686275f, 1.f}, "GPO_EnemyBuff_Yellow", &PlayerZones::zoneAspRatio};
        default:
            return {{0.f, 1.f, 0.f, 1.f}, {}, nullptr};
    }
}

// If the skill cannot be found, the table's value stands in for it, so the zone still has an
// effect.
int ValueOf(StageSkillType type) {
    if (const auto skill = perks::Skill(type)) return skill->mValue_();
    Log::Warning("StrengthenZone EffecVal warning");
    return Cell(tables::StageSkill::Value, static_cast<int>(type));
}

}  // namespace

void StrengthenZone::OnStart() {
    mCurPlayer = Player::Current();
    // The first opening has to grow from nothing.
    mZoneObj->SetLocalScale(Vec3(0.f));
    if (const auto circle = mZoneObj->GetComponent<Renderer>()) {
        circle->Properties().SetColor(MaterialProperties::kColor, KindOf(mZoneType).color);
    }
    mEffectVal = ValueOf(mZoneType);
    // Turns the percentage into hit points once: 5 with a base of 2000 becomes 100. A later change
    // of mBaseMaxHp_ does not reach this zone.
    if (mZoneType == eStrengthenZone_Hpr && mCurPlayer)
        mEffectVal = ToInt(mCurPlayer->mBaseMaxHp_ * 0.01f * mEffectVal);
}

void StrengthenZone::Update() {
    if (!mCurPlayer) return;
    tempTime += Time::Delta();
    if (isShow) {
        tempTime > mShowTime_ ? Close() : WatchPlane();
    } else if (tempTime > mHideTime_ && !mCurPlayer->mEmitterPause_ && !mCurPlayer->ZoneShowLockTag) {
        Open();
    }
}

void StrengthenZone::Open() {
    mCurPlayer->ZoneShowLockTag = true;
    tempTime = 0.f;
    isShow = true;
    GetNode().SetPosition(mCurPlayer->GetNode().Position());
    mZoneObj->SetActive(true);
    Tween(this).Scale(mZoneObj, mScale_, mOpenActTime_).SetEase(mOpenEase_);
    // The circle opens right on the plane, so the plane is inside without having crossed the edge.
    if (!inZone) TriggerEffect(true);
}

// The bonus ends at once, while the circle stays active until it has shrunk. Keep mHideTime_
// longer than mCloseActTime_, or the callback could hide a circle that has opened again.
void StrengthenZone::Close() {
    tempTime = recoverTempTime = 0.f;
    isShow = false;
    Tween(this).Scale(mZoneObj, 0.f, mCloseActTime_).SetEase(mCloseEase_).OnComplete([this] {
        mZoneObj->SetActive(false);
    });
    if (inZone) TriggerEffect(false);
}

void StrengthenZone::WatchPlane() {
    const Vec3 way = mCurPlayer->GetNode().Position() - GetNode().Position();
    // Acts only on a change, so the plane's data is not refreshed in each frame. Clearing
    // recoverTempTime means that a plane which slips out must stay a full mRecoverTime_ again
    // before its next repair.
    if (const bool inside = SquaredLength(way) <= mRadius_ * mRadius_; inside != inZone) {
        recoverTempTime = 0.f;
        TriggerEffect(inside);
    }
    if (inZone && mZoneType == eStrengthenZone_Hpr) Repair();
}

void StrengthenZone::Repair() {
    recoverTempTime += Time::Delta();
    if (recoverTempTime <= mRecoverTime_) return;
    recoverTempTime = 0.f;

    const int rise = Running<PlayerStats>().GetPlayerHpRecoverRisePercentInBattleScene() +
                     perks::Extra(ExtraSkillType::eExtraRecovery) + perks::PlaneBonus(PlaneExtraABType::pabRecover);
    // Multiplies before the whole-number division, which drops the rest: 33 points with a rise of
    // 10 give 110 * 33 / 100 = 36.
    mCurPlayer->RecoveryHp((rise + 100) * mEffectVal / 100, true);
}

void StrengthenZone::TriggerEffect(bool tag) {
    inZone = tag;
    const ZoneKind kind = KindOf(mZoneType);
    if (!kind.bonus) return;

    Player& plane = *mCurPlayer;
    if (!plane.mEmitterPause_) {
        // Assigned and not added, so entering again cannot pile the bonus up.
        plane.*kind.bonus = tag ? mEffectVal : 0;
        plane.RefreshPlayerData(false, true);
    }
    // Made on the first entry, then only switched on and off.
    if (tag && !zoneEffect)
        zoneEffect = PooledEffect::Attach(PooledEffect::Prototype(kind.effectStr), plane.GetNode(), kUnderPlane);
    if (zoneEffect) zoneEffect->SetActive(tag);
}
