/*
 * Chooses the equipment that the supply offers show and decides when the pass token is offered.
 * The blue and the purple choice both start by clearing the same list, mSupplyEquipments_, so the
 * later call replaces the earlier one's pieces. Entries are pairs of table and row, not the
 * player's own pieces. The windows are reached through ShopPrompts, after a delay for gold and
 * after a node has gone for the token.
 */
#include "game/offers/SupplyOffers.h"

#include <map>

#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/runtime/Random.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/offers/ShopPrompts.h"
#include "game/payments/Purchases.h"
#include "game/session/DelayedActions.h"
#include "game/state/Storage.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/rewards/SeasonPass.h"

namespace {

constexpr int kFirstEquipmentTable = 2;
constexpr int kLastEquipmentTable = 5;
constexpr int kReviewRow = 3;
/// The blue pieces that a supply offers when the player has none to raise.
constexpr std::pair<int, int> kBlueWeapon{3, 2};
constexpr std::pair<int, int> kBlueArmour{4, 2};
constexpr int kForgeSteps = 9;
constexpr int kSecondFreeReward = 2;

}  // namespace

void SupplyOffers::WaitShowGoldSupply() {
    Manager<DelayedActions>().PushActionDelayGameSeconds([] { Prompts().OfferGoldSupply(); }, 1.f);
}

std::shared_ptr<BaseEquipmentData> SupplyOffers::GetSameTypeBettlerEquipmentByQuality(const BaseEquipmentData& data,
                                                                                      QualityType qType) {
    // Works on a fresh record of the same table and row, so the player's own piece is not changed.
    auto item = std::dynamic_pointer_cast<BaseEquipmentData>(
        Storage::CreateBaseItem(data.mDataTypeIndex_, data.mDataIndex_, 1));
    // A piece already at or above the wanted quality comes back as it is, and a row that yields no
    // equipment gives null.
    if (!item || item->mQualityType_ >= qType) return item;
    // A negative forge index ends the chain. If the chain or the nine steps run out first, the
    // last piece reached is returned, which may be below the wanted quality.
    for (int step = 0; step < kForgeSteps && item->mForgeIndex_ >= 0; ++step) {
        const auto next = std::dynamic_pointer_cast<BaseEquipmentData>(
            Storage::CreateBaseItem(item->mDataTypeIndex_, item->mForgeIndex_, 1));
        if (!next) break;
        item = next;
        if (item->mQualityType_ == qType) break;
    }
    return item;
}

void SupplyOffers::SetBlueEquipSupplyData() {
    mSupplyEquipments_.clear();
    // Adds the blue form of a piece; a piece that cannot be created adds nothing.
    const auto add = [this](const std::shared_ptr<BaseEquipmentData>& piece) {
        if (const auto blue = piece ? GetSameTypeBettlerEquipmentByQuality(*piece, QualityType::eBlue) : nullptr)
            mSupplyEquipments_.emplace_back(blue->mDataTypeIndex_, blue->mDataIndex_);
    };
    // The first match in the bag's order, not the best one.
    const auto first = [](GoodType type, QualityType below) -> std::shared_ptr<BaseEquipmentData> {
        for (const auto& piece : Running<EquipmentBag>().mAllEquipmentsList_)
            if (piece && piece->mGoodType_ == type && piece->mQualityType_ < below) return piece;
        return nullptr;
    };
    const WornEquipment& worn = Running<WornEquipment>();
    const auto weapon = worn.GetEquipmentByPos<BaseEquipmentData>(EquipGoodPos::eWeapon);
    // The worn weapon comes first. If it is purple or better, or none is worn, the bag is searched
    // for one below purple, and the fixed blue weapon is the last resort.
    if (weapon && weapon->mQualityType_ < QualityType::ePurple) {
        add(weapon);
    } else if (const auto other = first(GoodType::eWeapon, QualityType::ePurple)) {
        add(other);
    } else {
        mSupplyEquipments_.push_back(kBlueWeapon);
    }
    const auto armour = worn.GetEquipmentByPos<BaseEquipmentData>(EquipGoodPos::eArmor);
    if (armour && armour->mQualityType_ <= QualityType::eBlue) {
        add(armour);
    } else if (const auto other = first(GoodType::eAmor, QualityType::ePurple)) {
        add(other);
    } else {
        mSupplyEquipments_.push_back(kBlueArmour);
    }
    // Saved after both choices, so the section holds the weapon and the armour together.
    SaveSection(ArchiveSection::eSupply);
}

void SupplyOffers::CheckShowTokenBuy(Handle<Node> obj) {
    SeasonPass& pass = Running<SeasonPass>();
    if (pass.mHasPassToken_) return;
    const auto awards = pass.GetPassAwardList();
    const int n = awards ? static_cast<int>(awards->size()) : 0;
    int claimed = 0;
    // Each set bit stands for a collected free reward; they are counted, so the order of
    // collecting does not matter.
    for (int i = 0; i < n; ++i)
        if ((static_cast<uint32_t>(pass.mNormalPassBit_) >> (i % 32)) & 1u) ++claimed;
    // Exactly two claims, or all of them, trigger the offer. With 10 rewards, claims 2 and 10 ask
    // and claims 3 to 9 do not. The n > 0 test keeps an empty list from counting as complete.
    if (claimed == kSecondFreeReward || (n > 0 && claimed >= n))
        Host().StartRoutine(WaitShowTokenBuy(obj, claimed != kSecondFreeReward), "WaitShowTokenBuy");
}

Routine SupplyOffers::WaitShowTokenBuy(Handle<Node> obj, bool lastTag) {
    // The handle turns false once its node is destroyed, so the offer does not appear while the
    // cell is still there.
    co_await Until([obj] { return !obj; });
    Prompts().OfferPassToken(lastTag);
}

bool SupplyOffers::SetPurpleEquipSupplyData() {
    mSupplyEquipments_.clear();
    // By table and row, in the bag's order, so that the draw is the same for the same bag.
    std::vector<std::pair<int, int>> kinds;
    std::map<std::pair<int, int>, int> copies;
    for (const auto& piece : Running<EquipmentBag>().mAllEquipmentsList_) {
        if (!piece || piece->mQualityType_ != QualityType::ePurple || piece->mGoodType_ == GoodType::eSkillEq) continue;
        const std::pair<int, int> kind{piece->mDataTypeIndex_, piece->mDataIndex_};
        // The increment returns the old count, so a kind enters the list at its first copy and the
        // draw below gives every kind the same chance.
        if (copies[kind]++ == 0) kinds.push_back(kind);
    }
    // For a bag of A, B, A, C, C, C the counts are 2, 1 and 3, so just A remains: a third copy
    // rules a kind out as a single one does.
    std::erase_if(kinds, [&copies](const auto& kind) { return copies[kind] != 2; });
    if (kinds.empty()) {
        // A store's reviewer still sees an offer: a purple third row of a random kind.
        if (Running<Purchases>().mPurchaseType_ == Purchases::PurchaseType::eIOS_Examine)
            mSupplyEquipments_.emplace_back(Random::Range(kFirstEquipmentTable, kLastEquipmentTable + 1), kReviewRow);
        // False also when the reviewer's piece was added, so the result tells whether a pair was
        // found, not whether the list is empty.
        return false;
    }
    // Unlike the blue choice, this one does not save the supply section itself.
    mSupplyEquipments_.push_back(kinds[Random::Range(0, static_cast<int>(kinds.size()))]);
    return true;
}
