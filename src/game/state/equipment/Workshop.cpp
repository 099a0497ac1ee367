/*
 * Carries out upgrades, recasts and dismantling on the shared equipment records, and does the
 * reports and task credits that go with them. Costs come from the upgrade table through
 * CostToLeave, which serves the check before an upgrade as well as the refund of levels already
 * paid. A recast runs the whole way from merged levels to refunds, bag, save and refresh, while
 * forging and dismantling leave part of that to the caller. Worn slots and the bag are separate
 * stores, so a piece that is used up has to leave both.
 */
#include "game/state/equipment/Workshop.h"

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/TaskCredit.h"
#include "game/sync/ServerSync.h"
#include "tables/EquipmentUpgrade.h"
#include "tables/Suit.h"

namespace {

using Piece = Workshop::Piece;

constexpr size_t kPiecesToMerge = 3;

// Kinds without a case of their own, skill modules among them, are credited as weapons.
DailyTaskType UpgradeTaskOf(GoodType kind) {
    switch (kind) {
        case GoodType::eAmor:
            return DailyTaskType::eUpdateArmor;
        case GoodType::eWingman:
            return DailyTaskType::eUpdateWingman;
        case GoodType::eMicrochip:
            return DailyTaskType::eUpdateChip;
        default:
            return DailyTaskType::eUpdataWeapon;
    }
}

// Levels count from 1 and rows from 0, so leaving level 1 reads row 0. The level must be at least
// 1.
Workshop::UpgradeCost CostToLeave(int level) {
    return {Cell(tables::EquipmentUpgrade::Gold, level - 1), Cell(tables::EquipmentUpgrade::Material, level - 1)};
}

/// The upgrades of a piece whose level is lost in a recast.
struct Refund {
    ItemType material{};
    Workshop::UpgradeCost cost;
};

/// Raises the first piece to the highest level of the three, and gives the upgrades of the other two.
std::vector<Refund> MergeLevels(const EquipmentList& pieces) {
    // With levels 3, 7, 5 the second piece is the donor, the upgrades of 3 and 5 are refunded, and
    // the first piece ends at 7. On a tie the first piece is its own donor.
    const Piece& best = pieces[1]->mLv_ > pieces[2]->mLv_ ? pieces[1] : pieces[2];
    const Piece& donor = pieces[0]->mLv_ >= best->mLv_ ? pieces[0] : best;
    std::vector<Refund> refunds;
    for (const Piece& piece : pieces) {
        // This compares places in the list, not levels, so exactly one piece goes without a refund
        // even when all three are level.
        if (&piece == &donor) continue;
        refunds.push_back(
            {Workshop::UpgradeMaterialOf(piece->mGoodType_), Workshop::CalculateEquipmentUpgradeConsumed(piece)});
    }
    // The level is raised only after the refunds are added up, as the first piece's own refund
    // must come from its old level.
    pieces[0]->mLv_ = donor->mLv_;
    return refunds;
}

/// Suits count from 1, as their rows do after the blank row 0; a row without a name is no suit.
std::vector<int> SuitIndices() {
    std::vector<int> suits;
    for (int row = 0; row < RowCount(tables::Suit::kTable); ++row)
        if (!Cell(tables::Suit::Name, row).empty()) suits.push_back(row);
    return suits;
}

/// A draw of the present suit moves to one of its neighbours, so that a random remake always changes the suit.
int ChooseSuit(int wanted, int present) {
    const std::vector<int> suits = SuitIndices();
    // A valid wanted suit is taken even if it is the present one; only the random draw avoids
    // that. Without any suits the present index stays.
    if (std::ranges::find(suits, wanted) != suits.end() || suits.empty()) return suits.empty() ? present : wanted;
    const int count = static_cast<int>(suits.size());
    const int drawn = Random::Range(0, count);
    if (suits[static_cast<size_t>(drawn)] != present || count == 1) return suits[static_cast<size_t>(drawn)];
    // The ends wrap round: of 4 suits, a draw at index 0 moves to index 3 or 1.
    const int moved = Random::Range(0, 2) == 0 ? (drawn + count - 1) % count : (drawn + 1) % count;
    return suits[static_cast<size_t>(moved)];
}

/// Grants the refunds, and gives records of its own that show them.
ItemList GrantRefunds(const std::vector<Refund>& refunds) {
    OrderedMap<ItemType, int> granted;
    int gold = 0;
    // Refunds of one material are added together for the display, and gold is paid in a single
    // sum, so two pieces of one kind show one entry per type.
    for (const auto& [material, cost] : refunds) {
        gold += cost.gold;
        if (cost.material <= 0) continue;
        Running<Storage>().AddBaseItemToStorage(ItemData::Create(material, cost.material), true);
        granted[material] += cost.material;
    }
    if (gold > 0) {
        Running<Wallet>().ChangeGoldOrDiamondWithEventName(ItemType::eGold, gold, true);
        SaveSection(ArchiveSection::eGoldAndDiamonds);
        granted[ItemType::eGold] = gold;
    }
    ItemList shown;
    for (const auto& [type, count] : granted) shown.push_back(ItemData::Create(type, count));
    return shown;
}

/// For a piece that is being used up, which keeps its worn mark.
void EmptySlotOf(const Piece& piece, bool tellServer) {
    WornEquipment& worn = Running<WornEquipment>();
    // The lookup relies on the piece's worn mark, so that mark must still be set when this runs.
    const EquipGoodPos slot = worn.GetEquipedPosByData(piece);
    if (slot == EquipGoodPos::eNone) return;
    worn.mEquipedGoodDic_.erase(slot);
    worn.mEquipedEquipmentDirty_ = true;
    // The slot goes out empty: the piece is being used up.
    if (tellServer) Server().ChangeEquipment(slot, nullptr, {});
}

}  // namespace

ItemType Workshop::UpgradeMaterialOf(GoodType kind) {
    switch (kind) {
        case GoodType::eWeapon:
            return ItemType::eMaterialWeapon;
        case GoodType::eAmor:
            return ItemType::eMaterialAmor;
        case GoodType::eMicrochip:
            return ItemType::eMaterialChip;
        case GoodType::eWingman:
            return ItemType::eMaterialWingman;
        case GoodType::eSkillEq:
            return ItemType::eMaterialSkillEq;
        default:
            return ItemType::eNone;
    }
}

bool Workshop::IsCanUpgrade(const Piece& piece) {
    return piece && piece->mLv_ < piece->mLvUpMaxLvVal_;
}

// The first test also covers a null piece and the highest level, for which no cost should be read.
// The kind is checked before the storage is asked for its material.
bool Workshop::IsEquipmentAchieveUpgradeConditions(const Piece& piece) {
    if (!IsCanUpgrade(piece)) return false;
    const ItemType material = UpgradeMaterialOf(piece->mGoodType_);
    if (material == ItemType::eNone) return false;
    const UpgradeCost cost = CostToLeave(piece->mLv_);
    return Running<Storage>().GetStorageItemByType(material)->mCount_ >= cost.material &&
           Running<Wallet>().mGold >= cost.gold;
}

bool Workshop::UpgradeEquipment(const Piece& piece) {
    if (!IsCanUpgrade(piece)) return false;
    ++piece->mLv_;
    SaveSection(ArchiveSection::eEquipment);
    UI_Manager::Refresh(kEquipmentChangedGroup);

    CreditDailyTask(UpgradeTaskOf(piece->mGoodType_));
    CreditWeekTask(DailyTaskType::eUpgradeEquip);
    CreditDailyTask(DailyTaskType::eUpgradeEquip);
    CreditNoviceTask(NoviceSevenDayTaskType::NST_eUpgradeEquip);

    // The level has already risen, so being unable to upgrade now means that this very step
    // reached the maximum.
    if (!IsCanUpgrade(piece) && piece->mGoodType_ == GoodType::eWeapon && piece->mQualityType_ == QualityType::eBlue) {
        Manager<SessionFlags>().mBlueWeaponUpdateMaxTag_ = 1;
        SaveSection(ArchiveSection::eSupply);
    }
    return true;
}

// Adds the cost of each level left behind: a piece at level 4 has paid for leaving 1, 2 and 3.
// Level 1 and a null piece give zero.
Workshop::UpgradeCost Workshop::CalculateEquipmentUpgradeConsumed(const Piece& piece) {
    UpgradeCost total;
    for (int level = 1; piece && level < piece->mLv_; ++level) {
        const UpgradeCost cost = CostToLeave(level);
        total.gold += cost.gold;
        total.material += cost.material;
    }
    return total;
}

void Workshop::ForgeEquipments(const EquipmentList& pieces) {
    if (pieces.size() != kPiecesToMerge) return;
    const BaseEquipmentData& first = *pieces[0];
    // This record serves the report and the offer check and does not enter the bag. It takes the
    // first piece's level, so the caller must put the highest level in front, as FuseTriples does.
    const auto forged = std::dynamic_pointer_cast<BaseEquipmentData>(
        Storage::CreateBaseItem(first.mDataTypeIndex_, first.mForgeIndex_, 1));
    if (!forged) return;
    forged->mLv_ = first.mLv_;
    analytics::EquipmentAdded("forge_equip_get", forged);
    analytics::EquipmentRemoved("forge_equip_remove", pieces);

    EquipmentBag& bag = Running<EquipmentBag>();
    const bool isForSale =
        forged->mQualityType_ == QualityType::ePurple || forged->mQualityType_ == QualityType::eYellow;
    // The offer depends on how many pieces are owned at this moment, so the bag must already have
    // its new contents.
    if (bag.mPaymentEquipmentOpenTag_ && isForSale) bag.UpdateOfferFor(*forged);

    CreditDailyTask(DailyTaskType::eForgeEquip);
    CreditWeekTask(DailyTaskType::eForgeEquip);
    CreditNoviceTask(NoviceSevenDayTaskType::NST_eForgeEquip);
    Manager<SessionFlags>().IsShowRecastMark = true;
}

// The list is taken by value: `kept` and `consumed` point into this copy, which holds the records
// while the bag's own entries are erased.
void Workshop::RandSuitForEquipments(EquipmentList pieces, ItemList& refunds, int suitIndex) {
    refunds.clear();
    if (pieces.size() != kPiecesToMerge) return;
    const Piece& kept = pieces[0];
    const auto consumed = std::span(pieces).subspan(1);

    const std::vector<Refund> lostUpgrades = MergeLevels(pieces);
    analytics::EquipmentRemoved("evolution_recast_equip_remove", pieces);
    kept->mSuitIndex_ = ChooseSuit(suitIndex, kept->mSuitIndex_);
    // Set even if none of the three is worn as a consumed piece, since the kept one may be worn
    // and its suit and level have changed.
    Running<WornEquipment>().mEquipedEquipmentDirty_ = true;
    for (const Piece& piece : consumed) EmptySlotOf(piece, SessionFlags::IsUseTcp);
    refunds = GrantRefunds(lostUpgrades);
    analytics::EquipmentAdded("evolution_recast_equip_add", kept);

    // The erase comes before the save, the sync and the refresh, so that these find a bag without
    // the two consumed pieces.
    for (const Piece& piece : consumed) std::erase(Running<EquipmentBag>().mAllEquipmentsList_, piece);
    SaveSection(ArchiveSection::eEquipment);
    Manager<ServerSync>().Sync();
    UI_Manager::Refresh(kEquipmentChangedGroup);
}

std::vector<std::shared_ptr<ItemData>> Workshop::DismantleReturns(const Piece& piece) {
    std::vector<std::shared_ptr<ItemData>> returns;
    if (!piece) return returns;
    const UpgradeCost spent = CalculateEquipmentUpgradeConsumed(piece);
    // Only listed types are returned. If leaving its levels cost 300 gold and its gold entry has
    // 50, that entry gives 350; without a gold entry no gold comes back.
    for (const auto& [type, base] : piece->mDismantleList_) {
        const bool gold = static_cast<ItemType>(type) == ItemType::eGold;
        if (auto item = ItemData::Create(static_cast<ItemType>(type), base + (gold ? spent.gold : spent.material)))
            returns.push_back(std::move(item));
    }
    return returns;
}

// The piece is passed by value, so it stays valid through the erase even if the caller handed over
// the bag's own element.
void Workshop::DismantleEquipment(Piece piece) {
    if (!piece) return;
    EmptySlotOf(piece, true);
    std::erase(Running<EquipmentBag>().mAllEquipmentsList_, piece);
    CreditDailyTask(DailyTaskType::eDismateEquip);
    CreditWeekTask(DailyTaskType::eDismateEquip);
}
