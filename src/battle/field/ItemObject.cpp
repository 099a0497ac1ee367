/*
 * Runs a reward from its drop to its booking. Drop takes a node from the pool, registers it and
 * calls Init; the pick-up then drifts until it is near the plane or, in some stages, until a timer
 * calls Collect. PullToPlane draws it in, and Arrive books it, hides it and tells the HUD, after
 * which Linger returns the node to the pool. Init must set mItem_ before the other steps, which
 * use it without a test.
 */
#include "battle/field/ItemObject.h"

#include "battle/field/PickupIcon.h"
#include "battle/objects/PooledEffect.h"
#include "data/items/ItemData.h"
#include "data/stages/StageData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/drops/CollectedItems.h"
#include "game/flow/drops/ItemCaptions.h"
#include "game/flow/effects/PlaneEffects.h"
#include "game/session/SessionFlags.h"
#include "game/state/battle/BattleDrops.h"

namespace {

constexpr int kPrototype = 90;
constexpr float kFirstPullShare = 0.5f;
constexpr float kLingerSeconds = 0.3f;
// Compared with a squared distance, so the reach is about 0.228 units.
constexpr float kReachSquared = 0.05184f;
constexpr float kEquipmentIconScale = 0.1f;
constexpr float kIconScale = 0.15f;
constexpr float kPlaneMaterialAutoSeconds = 0.5f;
constexpr float kBossRushAutoSeconds = 3.f;
constexpr float kChestGlitterScale = 3.f;
constexpr float kEdgeMargin = 0.1f;
constexpr float kSideInset = 0.2f;

bool IsItemBetween(const BaseItemData& goods, ItemType first, ItemType last) {
    // Goods of another class fail the cast and give false. The range test relies on the order of
    // the ItemType values.
    const auto* item = dynamic_cast<const ItemData*>(&goods);
    return item && item->mItemType_ >= first && item->mItemType_ <= last;
}

}  // namespace

void ItemObject::Drop(std::shared_ptr<BaseItemData> item, Vec2 position, bool isFirstReward) {
    if (!item) return;
    const Handle<Node> node = PooledEffect::Place(PooledEffect::Prototype(kPrototype), Vec3(position, 0.f));
    const Handle<ItemObject> pickup = node ? node->GetComponent<ItemObject>() : nullptr;
    if (!pickup) return;
    Running<BattleDrops>().RegisterDropItemObjectInBattleScene(pickup);
    pickup->Init(std::move(item), isFirstReward);
}

void ItemObject::OnCreate() {
    // Kept before ShowIcon first replaces it, so a reused pick-up doesn't begin with the icon of
    // its previous item.
    mPlainIcon_ = mSpriteCom_->sprite;
}

void ItemObject::Init(std::shared_ptr<BaseItemData> item, bool isFirstReward) {
    mItem_ = std::move(item);
    mIsFirstReward_ = isFirstReward;
    Launch(kFirstPullShare, kLingerSeconds);
    ShowIcon();

    const auto stage = Manager<CurrentBattle>().CurrentStage();
    // Assigned on each Init, so a reused pick-up doesn't keep the flag of its last item. Without a
    // stage it is false and no timer starts.
    mNeedRefreshUpgrandInfo_ = stage && stage->mStageType_ == StageType::eScrollMap &&
                               IsItemBetween(*mItem_, ItemType::eMaterialPlane, ItemType::eMaterialPlane);
    // The shorter wait of 0.5 s takes precedence over the 3 s of a boss rush.
    if (mNeedRefreshUpgrandInfo_) {
        StartRoutine(AutoCollect(kPlaneMaterialAutoSeconds));
    } else if (stage && stage->mActivityType_ == ActivityType::eBossRush) {
        StartRoutine(AutoCollect(kBossRushAutoSeconds));
    }
}

void ItemObject::ShowIcon() {
    SetVisible(true);
    mSpriteCom_->sprite = mPlainIcon_;
    if (Manager<SessionFlags>().mStyleTag_ &&
        IsItemBetween(*mItem_, ItemType::eMaterialPilot0, ItemType::eMaterialPilot6)) {
        mItem_->GetIconEN(ShowOn(mSpriteCom_));
    } else {
        mItem_->GetIcon(ShowOn(mSpriteCom_));
    }
    const bool isEquipment = mItem_->mBaseItemType_ == BaseItemType::eEquipment;
    mSpriteCom_->GetNode().SetLocalScale(Vec3(isEquipment ? kEquipmentIconScale : kIconScale));
}

void ItemObject::SetVisible(bool visible) {
    mSpriteCom_->SetEnabled(visible);
    if (mCapsule_) mCapsule_->SetActive(visible);
}

Routine ItemObject::AutoCollect(float seconds) {
    co_await Seconds(seconds);
    // The plane may have picked it up during the wait. Another Collect would set a collected item
    // back to mCollecting, and Arrive would book it twice.
    if (mCurrentState_ != State::mFreeMove) co_return;
    Collect();
    // A far one sets off slowly.
    if (const Handle<Node> plane = plane::GetNode()) {
        // Replaces the share of 0.5 that Launch set: from 5 units away it is 0.5 / 25 = 0.02, from
        // 1 unit still 0.5.
        mCollectSpeed_ = kFirstPullShare / SquaredLength(GetNode().Position() - plane->Position());
    }
}

void ItemObject::OnStart() {
    const CurrentBattle& field = Manager<CurrentBattle>();
    Vec3 at = GetNode().Position();
    // The height is settled first because the side limits are read at it. If the left edge there
    // is -2.5, an x of -2.8 moves to -2.3.
    at.y = Clamp(at.y, field.mMinScreenY_ + kEdgeMargin, field.mMaxScreenY_ - kEdgeMargin);
    if (at.x < field.mMinLeftScreenX_ + kEdgeMargin) at.x = std::max(at.x, FieldLeftAt(at.y) + kSideInset);
    if (at.x > field.mMinRightScreenX_ - kEdgeMargin) at.x = std::min(at.x, FieldRightAt(at.y) - kSideInset);
    GetNode().SetPosition(at);
}

void ItemObject::Update() {
    if (Time::Delta() == 0.f) return;
    if (mCurrentState_ == State::mFreeMove) {
        SlowDown();
        Drift();
        if (IsNearPlane(GetNode(), kReachSquared)) Collect();
    } else if (mCurrentState_ == State::mCollected) {
        Linger();
    } else if (PullToPlane()) {
        Arrive();
    }
}

void ItemObject::Arrive() {
    // Leaving mCollecting at once keeps Update from calling Arrive again for the same item.
    ChangeState(State::mCollected);
    SetVisible(false);

    const bool isChest = IsItemBetween(*mItem_, ItemType::eBronzeChest, ItemType::eGoldChest);
    Manager<PlaneEffects>().ShowGetGoldEffect(isChest ? kChestGlitterScale : 1.f);
    if (isChest) Manager<PlaneEffects>().ShowGetExpEffect();

    // Booked before the count below is read, which could otherwise miss this item.
    Running<BattleDrops>().AddDropItemObjectInBattleScene(this);
    if (mNeedRefreshUpgrandInfo_) {
        const int count = Manager<CollectedItems>().GetDropItemCountInBattleScene(CollectedItems::ItemKey(*mItem_));
        UI_Manager::Refresh("RefreshUpgrand", ToText(count));
    }
    Manager<ItemCaptions>().EnqueueGetItem(*this);
}

REGISTER_CLASS(ItemObject, DriftingPickup, mSpriteCom_, mCapsule_);
