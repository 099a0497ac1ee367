/*
 * Gives enemies near the plane a lasting effect. The plain Execute works out the radius and the
 * buff and then registers the skill with the plane; the overload for a player uses both to mark
 * enemies in range.
 */
#include "battle/skills/IncreaseDmgStageSkill.h"

#include "battle/bullets/BattleLayer.h"
#include "battle/bullets/hits/BeAttackTrigger.h"
#include "battle/player/Player.h"
#include "engine/physics/Physics2D.h"
#include "framework/helpers/GlobleUtil.h"
#include "game/state/stats/BuffRecords.h"

namespace {

constexpr float kUnitsPerPixel = 0.0036f;
constexpr float kAuraScale = 0.8f;
constexpr int kMostTargets = 20;

}  // namespace

void IncreaseDmgStageSkill::Clone(StageSkill* originSkill) {
    StageSkill::Clone(originSkill);
    if (const auto* aura = dynamic_cast<IncreaseDmgStageSkill*>(originSkill)) mExtraValue = aura->mExtraValue;
}

void IncreaseDmgStageSkill::SetLinkValues(std::span<const int> v) {
    if (!v.empty()) mExtraValue = v[0] / 100.f;
}

void IncreaseDmgStageSkill::Execute() {
    const Handle<Player> plane = Player::Current();
    if (!plane) return;
    // A value of 300 gives 300 * 0.0036 * 0.8 = 0.864 units.
    mRangeRadius = mValue_() * kUnitsPerPixel * kAuraScale;
    mBuf = BufEffector::InitBy(BuffRecords::CreateBufCreatorFrom(BufType::ePoison2, *this));
    mBuf.mAttackChangeValue_ = mExtraValue;
    // Comes last, as the registered Execute reads mRangeRadius and mBuf.
    plane->AddExecutor(std::static_pointer_cast<IncreaseDmgStageSkill>(shared_from_this()));
}

void IncreaseDmgStageSkill::Execute(Player& player) {
    // The buffer limits one call to kMostTargets colliders.
    const auto buffer = GlobleUtil::GetGlobleCollider2DArray(kMostTargets).first(kMostTargets);
    const int count =
        Physics2D::OverlapCircle(player.GetNode().Position(), mRangeRadius, MaskOf(CollisionLayer::eEnemy), buffer);
    for (const Handle<Collider2D>& collider : buffer.first(count)) {
        const auto relay = collider->GetNode().GetComponent<BeAttackTrigger>();
        // An enemy that already bears this type is passed over, so staying in range neither stacks
        // nor renews it.
        if (!relay || !relay->mTaget_ || relay->mTaget_->HasBufEffectorByType(mBuf.mType_)) continue;
        relay->mTaget_->AddBufEffectorByType(mBuf.mType_, mBuf);
    }
}
