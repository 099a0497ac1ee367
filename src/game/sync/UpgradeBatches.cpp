#include "game/sync/UpgradeBatches.h"

#include <algorithm>
#include <utility>

#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "engine/core/runtime/Engine.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/DelayedActions.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/equipment/Workshop.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/RewardGrants.h"

namespace {

constexpr bool kLocalSave = true;

std::optional<ItemType> MaterialOf(GoodType type) {
    const ItemType material = Workshop::UpgradeMaterialOf(type);
    return material == ItemType::eNone ? std::nullopt : std::optional(material);
}

void GiveBack(int gold, ItemType material, int materialCount) {
    Storage& storage = Running<Storage>();
    storage.AddItemToStorage(ItemType::eGold, gold, kLocalSave);
    storage.AddItemToStorage(material, materialCount, kLocalSave);
}

/// Nothing spent yet, as of the totals that have come so far.
UpgradeBatches::Unsettled NoneUnsettled(ItemType material) {
    return {.goldSettlements = RewardGrants::GoldSettlements(),
            .materialSettlements = RewardGrants::GoodsSettlements(material)};
}

/// Gives back what a total of the server's has not settled since the batch went.
void GiveBackUnsettled(int gold, ItemType material, int materialCount,
                       const std::optional<UpgradeBatches::Unsettled>& unsettled) {
    if (!unsettled) return GiveBack(gold, material, materialCount);
    const UpgradeBatches::Unsettled owed = UpgradeBatches::StillUnsettled(*unsettled, material);
    GiveBack(owed.gold, material, owed.material);
}

}  // namespace

void UpgradeBatches::Spend(Unsettled& unsettled, int gold, ItemType material, int materialCount) {
    const Unsettled now = NoneUnsettled(material);
    if (unsettled.goldSettlements != now.goldSettlements) unsettled.gold = 0;
    if (unsettled.materialSettlements != now.materialSettlements) unsettled.material = 0;
    unsettled = {.gold = unsettled.gold + gold,
                 .material = unsettled.material + materialCount,
                 .goldSettlements = now.goldSettlements,
                 .materialSettlements = now.materialSettlements};
}

UpgradeBatches::Unsettled UpgradeBatches::StillUnsettled(const Unsettled& unsettled, ItemType material) {
    const Unsettled now = NoneUnsettled(material);
    return {.gold = unsettled.goldSettlements == now.goldSettlements ? unsettled.gold : 0,
            .material = unsettled.materialSettlements == now.materialSettlements ? unsettled.material : 0,
            .goldSettlements = now.goldSettlements,
            .materialSettlements = now.materialSettlements};
}

ItemType UpgradeBatches::RefundMaterialOf(GoodType type) {
    return MaterialOf(type).value_or(ItemType::eMaterialAmor);
}

void UpgradeBatches::InitPlaneUpgradeData(std::shared_ptr<PlayerPlaneData> data) {
    if (!*SessionFlags::IsUseTcp) return;
    // A window opened over another, even one that only shows a plane, starts a batch of its own: the levels that
    // the other has not sent go first, or the player would keep levels that the server never heard of.
    if (mPlaneAddLevels > 0) UpgradePlaneREQ();
    mUpgradePlane = std::move(data);
    mPlaneAddLevels = mPlaneUpgradeCostGold = mPlaneUpgradeCostMaterial = 0;
    mPlaneUnsettled_ = NoneUnsettled(ItemType::eMaterialPlane);
}

void UpgradeBatches::PlaneUpgrade(int golds, int mats) {
    if (!*SessionFlags::IsUseTcp) return;
    ++mPlaneAddLevels;
    mPlaneUpgradeCostGold += golds;
    mPlaneUpgradeCostMaterial += mats;
    Spend(mPlaneUnsettled_, golds, ItemType::eMaterialPlane, mats);
}

void UpgradeBatches::UpgradePlaneREQ() {
    if (!mUpgradePlane || mPlaneAddLevels <= 0 || !*SessionFlags::IsUseTcp) return;
    const PlaneBatch batch{mUpgradePlane, mPlaneAddLevels, mPlaneUpgradeCostGold, mPlaneUpgradeCostMaterial,
                           mPlaneUnsettled_};
    mPlaneAddLevels = mPlaneUpgradeCostGold = mPlaneUpgradeCostMaterial = 0;
    mPlaneUnsettled_ = NoneUnsettled(ItemType::eMaterialPlane);
    Server().UpgradePlane(batch.plane->mDataIndex_, batch.levels, [batch, answered = CountAnswer()](bool success) {
        OnPlaneBatchAnswered(batch, success);
        answered();
    });
}

void UpgradeBatches::OnPlaneBatchAnswered(const PlaneBatch& batch, bool success) {
    // On success the operation's reply sets the currencies to the server's values.
    if (success || !batch.plane) return;
    batch.plane->mLv_ -= batch.levels;
    GiveBackUnsettled(batch.gold, ItemType::eMaterialPlane, batch.material, batch.unsettled);
    UI_Manager::Refresh("PlaneUpgrade");
}

void UpgradeBatches::InitEqUpgradeData(std::shared_ptr<BaseEquipmentData> data, EquipGoodPos pos) {
    if (!*SessionFlags::IsUseTcp) return;
    // Windows of other openers do not wait for one another: levels that another piece has not sent yet go first,
    // rather than being forgotten while the player keeps them.
    if (mUpgradeEq && mUpgradeEq != data && mEqAddLevels > 0) UpgradeEqREQ({});
    if (data) {
        if (const auto material = MaterialOf(data->mGoodType_))
            mEqUpgradeCostMaterailTypeIndex = static_cast<int>(*material);
    }
    mUpgradeEq = std::move(data);
    mUpgradeEqPos = pos;
    mEqAddLevels = mEqUpgradeCostGold = mEqUpgradeCostMaterial = 0;
    mEqUnsettled_ = NoneUnsettled(mUpgradeEq ? RefundMaterialOf(mUpgradeEq->mGoodType_) : ItemType::eMaterialAmor);
}

void UpgradeBatches::EqUpgrade(int golds, int mats) {
    if (!*SessionFlags::IsUseTcp) return;
    ++mEqAddLevels;
    mEqUpgradeCostGold += golds;
    mEqUpgradeCostMaterial += mats;
    Spend(mEqUnsettled_, golds, mUpgradeEq ? RefundMaterialOf(mUpgradeEq->mGoodType_) : ItemType::eMaterialAmor, mats);
}

void UpgradeBatches::UpgradeEqREQ(std::function<void(bool)> act) {
    if (!mUpgradeEq || mEqAddLevels <= 0) {
        // The levels that the piece shows stand only once the batch that is on its way with them is answered: put on
        // before, the piece would be named at a level that the server may never raise.
        if (const auto out = OutOf(mUpgradeEq); act && out) {
            out->waiting.push_back(std::move(act));
            return;
        }
        if (act) act(true);
        return;
    }
    if (!*SessionFlags::IsUseTcp) {
        if (act) act(false);
        return;
    }
    // A piece opened from the bag may have been put on since: the server raises the worn copy in the slot named,
    // and with two copies of one piece worn, another slot's copy would take the levels.
    const EquipGoodPos wornAt = Running<WornEquipment>().GetEquipedPosByData(mUpgradeEq);
    const EquipGoodPos pos = wornAt != EquipGoodPos::eNone ? wornAt : mUpgradeEqPos;
    const EquipmentBatch batch{mUpgradeEq,
                               pos,
                               mEqAddLevels,
                               mEqUpgradeCostGold,
                               mEqUpgradeCostMaterial,
                               RefundMaterialOf(mUpgradeEq->mGoodType_),
                               mEqUnsettled_};
    mEqAddLevels = mEqUpgradeCostGold = mEqUpgradeCostMaterial = 0;
    mEqUnsettled_ = NoneUnsettled(batch.materialType);
    const auto out = std::make_shared<EquipmentOut>(EquipmentOut{batch.piece, {}});
    std::erase_if(mEqOut_, [](const auto& sent) { return sent.expired(); });
    mEqOut_.push_back(out);
    Server().UpgradeEquipment(
        batch.piece, batch.levels, batch.pos,
        [batch, act = std::move(act), out, answered = CountAnswer()](bool success, const auto& upgraded) {
            const std::optional<int> level = upgraded ? std::optional(upgraded->mLv_) : std::nullopt;
            OnEquipmentBatchAnswered(batch, success, level);
            if (act) act(success);
            for (const auto& waiting : std::exchange(out->waiting, {})) waiting(success);
            answered();
        });
}

bool UpgradeBatches::IsEqBatchOnItsWay(const std::shared_ptr<BaseEquipmentData>& piece) const {
    return static_cast<bool>(OutOf(piece));
}

std::shared_ptr<UpgradeBatches::EquipmentOut> UpgradeBatches::OutOf(
    const std::shared_ptr<BaseEquipmentData>& piece) const {
    if (!piece) return nullptr;
    for (auto sent = mEqOut_.rbegin(); sent != mEqOut_.rend(); ++sent) {
        if (auto out = sent->lock(); out && out->piece == piece) return out;
    }
    return nullptr;
}

void UpgradeBatches::OnEquipmentBatchAnswered(const EquipmentBatch& batch, bool success, std::optional<int> level) {
    if (!batch.piece) return;
    if (success) {
        if (level) batch.piece->mLv_ = *level;
        return;
    }
    batch.piece->mLv_ -= batch.levels;
    GiveBackUnsettled(batch.gold, batch.materialType, batch.material, batch.unsettled);
    UI_Manager::Refresh("UpdateEquipUI");
}

std::function<void()> UpgradeBatches::CountAnswer() const {
    ++*mBatchesOut_;
    return [out = mBatchesOut_] {
        if (!HasManager()) return void(--*out);
        Manager<DelayedActions>().PushActionNextFrame([out] { --*out; });
    };
}

void UpgradeBatches::SendUpgradesWhenQuitAsked() {
    Engine::Current().OnQuitAsked.Add(&Host(), [this] {
        UpgradePlaneREQ();
        UpgradeEqREQ({});
        Engine::Current().HoldQuitWhile([out = mBatchesOut_] { return *out > 0; });
    });
}
