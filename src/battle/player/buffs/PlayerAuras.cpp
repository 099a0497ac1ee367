/*
 * Turns equipment entries into auras and lets them act on the enemies near the plane.
 * EquipExtraBuf::Init must run before an aura is used, as it converts the table's units and
 * prepares the buff. DoEquipBufLogic subtracts the frame's time on each call, so it belongs in the
 * frame's update; it sends each aura that is due to Afflict, Spatter or Chill. Only the ice aura
 * remembers enemies, in two maps of start times, and an enemy's OnDead event takes it out of both.
 */
#include "battle/player/buffs/PlayerAuras.h"

#include "battle/bullets/Aim.h"
#include "battle/bullets/hits/BeAttackTrigger.h"
#include "battle/objects/AreaHit.h"
#include "battle/player/Player.h"
#include "battle/player/field/Element.h"
#include "battle/player/field/FieldLaser.h"
#include "data/Tables.h"
#include "data/skills/ExtraSkillType.h"
#include "engine/physics/Collider2D.h"
#include "game/state/stats/BuffRecords.h"
#include "tables/Effect.h"

using enum ExtraSkillType;

namespace {

constexpr int kDefaultRadius = 450;
constexpr float kReachPerPoint = 0.0036f * 0.8f;
constexpr size_t kSpatterLasers = 5;

int BuffOf(ExtraSkillType type) {
    switch (type) {
        case eExtraFire:
            return BufType::eFireFromEquip;
        case eExtraSeal:
            return BufType::eElectricFromEquip;
        case eExtraSeeThrough:
            return BufType::ePoisonFromEquip;
        case eExtraIce:
            return BufType::eIceFromEquip;
        default:
            return BufType::eNone;
    }
}

/// Calls `visit` with the node and the body of each enemy collider in reach. It must start no query of its own.
template <class Visit>
void ForEnemiesAround(const Node& plane, float radius, const Visit& visit) {
    // An enemy with several colliders is visited once for each of them, so a visitor that needs
    // each enemy once must sort that out itself, as Chill does.
    for (const Handle<Collider2D>& collider : Aim::Around(plane.Position(), radius, MaskOf(CollisionLayer::eEnemy))) {
        const auto relay = collider->GetComponent<BeAttackTrigger>();
        if (relay && relay->mTaget_) visit(collider->GetNode(), relay->mTaget_);
    }
}

void Afflict(const Node& plane, float radius, const BufEffector& buff) {
    const AreaHit area = AreaHit::OfEnemies(plane.Position(), radius);
    for (const Handle<AttackerAndAttackable>& enemy : area.Targets()) {
        // An enemy that still has the buff is passed over, so the aura neither renews nor
        // lengthens it.
        if (enemy && !enemy->HasBufEffectorByType(buff.mType_)) enemy->AddBufEffectorByType(buff.mType_, buff);
    }
}

}  // namespace

void EquipExtraBuf::Init(int type, int dataIndex, int firstValue, int secondValue) {
    mType_ = type;
    mLinkIndex_ = dataIndex;
    mValue1_ = firstValue;
    mValue2_ = secondValue;
    // The table holds hundredths of a second: 150 becomes 1.5.
    mTriggerTime_ = Cell(tables::Effect::Interval, dataIndex) * 0.01f;
    const int radius = Cell(tables::Effect::Radius, dataIndex);
    // A radius of 0 or less stands for the default, which gives 450 * 0.00288, or about 1.3 in the
    // scene's units.
    mRangeRadius_ = (radius > 0 ? radius : kDefaultRadius) * kReachPerPoint;

    const int buff = BuffOf(static_cast<ExtraSkillType>(type));
    // Ice must look at the enemies in every frame to measure how long they stay. Its trigger time
    // is not lost: Chill adds it to the wait after a freeze.
    IsCheckTriggerTimer = buff != BufType::eIceFromEquip;
    if (buff != BufType::eNone) mBuf_ = BuffRecords::CreateBufCreatorFrom(buff, dataIndex, mValue1_, mValue2_);
}

void PlayerAuras::DoEquipBufLogic() {
    for (auto& [type, aura] : mEquipBufDict_) {
        // The timer starts at 0, so a new aura acts at once. The frame that brings it to 0 or
        // below only counts down; the aura acts in the next one, and the overshoot is dropped.
        if (aura.IsCheckTriggerTimer && aura.mTriggerTimer_ > 0.f) {
            aura.mTriggerTimer_ -= Time::Delta();
            continue;
        }
        aura.mTriggerTimer_ = aura.mTriggerTime_;
        BufEffector buff = BufEffector::InitBy(aura.mBuf_);
        // Worked out at each trigger, so a change in the plane's attack counts from the next buff
        // on.
        buff.mAttackValue_ = buff.mAttackChangeValue_ * Self().GetAttackValue();

        const auto kind = static_cast<ExtraSkillType>(type);
        if (kind == eExtraFire || kind == eExtraSeeThrough) Afflict(Self().GetNode(), aura.mRangeRadius_, buff);
        if (kind == eExtraSpatter) Spatter(aura);
        if (kind == eExtraIce) Chill(aura, buff);
    }
}

void PlayerAuras::Spatter(const EquipExtraBuf& aura) {
    const Handle<Node> plane = Self().mCurTransform_;
    std::vector<std::pair<float, Handle<Node>>> targets;
    ForEnemiesAround(*plane, aura.mRangeRadius_, [&](Node& node, Handle<AttackerAndAttackable>) {
        const Vec3 way = node.Position() - plane->Position();
        // Of two that are as near, the one that was found first.
        targets.emplace_back(SquaredLength(way) + 0.001f * targets.size(), node);
    });
    std::ranges::stable_sort(targets, {}, [](const auto& target) { return target.first; });
    // Keeps the nearest five. The minimum matters, because with three targets a plain resize to
    // five would add two empty ones.
    targets.resize(std::min(targets.size(), kSpatterLasers));

    for (const auto& [distance, target] : targets) {
        // The second value is per mille of the attack: 500 with an attack of 2000 makes a laser of
        // 1000.
        Self().AddFieldLaser({.serchTrans = plane,
                              .fatherTrans = plane,
                              .radius = aura.mRangeRadius_,
                              .atkVal = ToInt(aura.mValue2_ * 0.001f * Self().GetAttackValue()),
                              .color = Element::Of(BufType::eElectric)->laserColor,
                              .buff = aura.mBuf_,
                              .targetItem = target});
    }
}

void PlayerAuras::Chill(const EquipExtraBuf& aura, const BufEffector& frost) {
    const auto now = static_cast<float>(Time::Now());
    auto& inside = mIceAreaTargetTempSet;
    inside.clear();
    ForEnemiesAround(Self().GetNode(), aura.mRangeRadius_, [&](Node&, Handle<AttackerAndAttackable> enemy) {
        if (std::ranges::find(inside, enemy) == inside.end()) inside.push_back(enemy);
    });

    // Those who left are gathered first and erased afterwards, since erasing inside the loop would
    // disturb the walk over the map.
    mIceAreaTempList.clear();
    for (const auto& [enemy, since] : mIceAreaTargetDict) {
        if (std::ranges::find(inside, enemy) == inside.end()) mIceAreaTempList.push_back(enemy);
    }
    for (const Handle<AttackerAndAttackable>& enemy : mIceAreaTempList) {
        // A handle that has become null is erased without its time being kept.
        if (enemy) mPreIceAreaTargetDict[enemy] = mIceAreaTargetDict.at(enemy);
        mIceAreaTargetDict.erase(enemy);
    }

    for (const Handle<AttackerAndAttackable>& enemy : inside) {
        float* since = mIceAreaTargetDict.TryGet(enemy);
        if (!since) {
            EnterIceArea(enemy, now);
        } else if (now - *since >= mFreezeEffectTime && !enemy->HasBufEffectorByType(frost.mType_)) {
            *since = now + mFreezeEffectTime * aura.mTriggerTime_ + frost.mEffectHoldTime_;
            // The stay now counts from a time still to come. With a freeze at 10 s, a freeze time
            // of 1, a trigger time of 2 and a hold of 3, it counts from 15, so the next freeze
            // comes at 16 at the earliest.
            enemy->AddBufEffectorByType(frost.mType_, frost);
        }
    }
}

void PlayerAuras::EnterIceArea(Handle<AttackerAndAttackable> enemy, float now) {
    // Stepping out and in again does not shorten the wait after a freeze.
    const float* earlier = mPreIceAreaTargetDict.TryGet(enemy);
    // On a return at 12 s, an earlier start of 15 is kept, while one of 8 becomes 12, so time
    // spent outside does not count towards a freeze.
    mIceAreaTargetDict[enemy] = earlier ? std::max(*earlier, now) : now;
    mPreIceAreaTargetDict.erase(enemy);

    // Removed before it is added, so that an enemy who comes back does not end up with two
    // handlers.
    enemy->OnDead.RemoveOwner(&Self());
    enemy->OnDead.Add(&Self(), [this](Handle<Node> node) { OnAttackableDeadReleaseIceArea(node); });
}

void PlayerAuras::OnAttackableDeadReleaseIceArea(Handle<Node> target) {
    if (!target) return;
    const auto body = target->GetComponent<AttackerAndAttackable>();
    // Leaving the area does not end the subscription, so the enemy may die inside or outside it,
    // and both maps are cleared.
    mIceAreaTargetDict.erase(body);
    mPreIceAreaTargetDict.erase(body);
}
