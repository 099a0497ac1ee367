/*
 * Routes goods to the part of the game that owns them and keeps the stacks of items and crystals.
 * AddBaseItemToStorage dispatches on the kind of record; items go on to AddItemToStorage, which
 * rolls random ones, sends currencies to the wallet and stacks the rest. Consuming runs the other
 * way, through the wallet or TakeFromStack. Item stacks are held by both a list and a map that
 * share the same records, so an entry must be added to or removed from both together.
 */
#include "game/state/Storage.h"
#include "game/offers/FreeChests.h"
#include "game/session/ServerRequests.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalData.h"
#include "data/homeland/HomelandCannonData.h"
#include "data/items/ItemData.h"
#include "data/skills/StageSkill.h"
#include "framework/collections/Lookup.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/offers/EventCounters.h"
#include "game/session/DelayedActions.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Roster.h"
#include "game/state/Wallet.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/TaskCredit.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/StateConverters.h"
#include "net/convert/ItemConverters.h"

namespace {

using enum ItemType;

constexpr std::string_view kKeyCountGroup = "UpdateShopUI_RefreshKeyCount";
constexpr std::string_view kAdButtonGroup = "RefreshShow_AD";

bool IsChestKey(ItemType type) {
    return type == eKeyGood || type == eKeyEpic || type == eKeyEpicTen;
}

/// The free chests are built from their stacks, which are about to change.
void RebuildFreeChestsFor(ItemType type) {
    if (type != eBronzeChest && type != eGoldChest) return;
    Manager<SessionFlags>().IsChestItemDirty = true;
    // The callers change the stack right after this call, so the check waits a frame in order to
    // see the new count.
    Manager<DelayedActions>().PushActionNextFrame([] { Manager<FreeChests>().CheckChestData(); });
}

void SaveSectionOf(ItemType type) {
    // Stamina is saved by every change.
    if (type == ePower) return;
    // Gold and diamonds have a section of their own; the other types that get here are saved with
    // the items.
    SaveSectionIfLoaded(type == eGold || type == eDiamond ? ArchiveSection::eGoldAndDiamonds : ArchiveSection::eItems);
}

void NoteKeyGained() {
    // The flag is tested and set only once the archive is loaded, so keys added earlier don't use
    // up the first-key step. After that, the first key saves the flag and later ones merely
    // refresh the count.
    if (IsArchiveLoaded() && !std::exchange(Manager<TutorialFlags>().mGetTreasureKeyTag_, true)) {
        SaveSection(ArchiveSection::eOtherInfo);
        if (SessionFlags::IsUseTcp) Server().UpdateTeachVars();
    }
    UI_Manager::Refresh(kKeyCountGroup);
}

void NoteKeysUsed(ItemType type, int count) {
    UI_Manager::Refresh(kKeyCountGroup);
    // Only openings with one or ten keys have an event name. Using 3 keys refreshes the count and
    // reports nothing.
    if (count != 1 && count != 10) return;
    if (type == eKeyEpic) analytics::GoodsSpent(type, count == 1 ? "OpenEpic_Onekey" : "OpeEpic_Tenkey", count);
    if (type == eKeyGood) analytics::GoodsSpent(type, count == 1 ? "OpenOrd_Onekey" : "OpenOrd_Tenkey", count);
}

void FinishGrant(ItemType type, bool localSave) {
    if (localSave) SaveSectionOf(type);
    if (IsChestKey(type)) NoteKeyGained();
}

void GrantCurrency(ItemType type, int count, bool delayShow) {
    Running<Wallet>().ChangeGoldOrDiamondWithEventName(type, count, delayShow);
    UI_Manager::Refresh();
}

}  // namespace

std::shared_ptr<BaseItemData> Storage::CreateBaseItem(int table, int row, int count) {
    return BaseItemData::CreateCounted(table, row, count);
}

std::shared_ptr<BaseItemData> Storage::CloneBaseItem(const BaseItemData& record) {
    return CreateBaseItem(record.mDataTypeIndex_, record.mDataIndex_, record.mCount_);
}

// Only the item and equipment branches pass on localSave and return a record. A null result is
// therefore no sign of failure: a granted plane or crystal gives null too, as does a record whose
// class doesn't match its kind.
std::shared_ptr<BaseItemData> Storage::AddBaseItemToStorage(std::shared_ptr<BaseItemData> record, bool localSave,
                                                            std::string_view) {
    if (!record) return nullptr;
    Manager<AnalyticsCounters>().RecordNewItem(*record);
    switch (record->mBaseItemType_) {
        case BaseItemType::eItem:
            if (const auto item = std::dynamic_pointer_cast<ItemData>(record)) return AddItemToStorage(item, localSave);
            break;
        case BaseItemType::eEquipment:
            if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(record)) {
                return Running<EquipmentBag>().AddEquipmentToStorage(piece, localSave);
            }
            break;
        case BaseItemType::eSkill:
            if (const auto skill = std::dynamic_pointer_cast<StageSkill>(record)) {
                Running<HeldSkills>().AddStageSkillToPlayer(skill, false, false);
            }
            break;
        case BaseItemType::ePlaneItem:
            Running<Roster>().GrantPlane(record->mDataIndex_);
            break;
        case BaseItemType::ePilotItem:
            Running<Roster>().GrantPilot(static_cast<PilotType>(record->mDataIndex_));
            break;
        case BaseItemType::eCrystal:
            if (const auto crystals = std::dynamic_pointer_cast<CrystalData>(record)) StackCrystals(crystals);
            break;
        case BaseItemType::eCannon:
            if (const auto cannon = std::dynamic_pointer_cast<HomelandCannonData>(record)) {
                Manager<HomelandStock>().AddHLCannonData(StateConverters::ConvertFromCannonDataToHL_CannonData(*cannon),
                                                         true);
            }
            break;
        default:
            break;
    }
    return nullptr;
}

std::shared_ptr<ItemData> Storage::AddItemToStorage(std::shared_ptr<ItemData> item, bool localSave,
                                                    bool loadedFromServer, std::string_view) {
    const ItemType type = item->mItemType_;
    if (item->IsRandomItem()) {
        GrantRolledGoods(*item, localSave);
    } else if (Wallet::IsCurrency(type)) {
        GrantCurrency(type, item->mCount_, true);
    } else {
        if (type == eMovieTicket) {
            // Put off by a frame, so that the ticket is already in its stack when the button is
            // redrawn.
            Manager<DelayedActions>().PushActionNextFrame([] { UI_Manager::Refresh(kAdButtonGroup); });
        }
        StackItem(item);
        if (type == eWeekCoin) UI_Manager::Refresh();
    }
    FinishGrant(type, localSave);
    // Reads the amount that was added, whichever way the item was stacked: a first arrival still
    // has its own count, and one that joined a stack was left unchanged.
    if (!loadedFromServer) Manager<AnalyticsCounters>().DoSaveGoodsGetValue(*item);
    // This is the record passed in, not the stack it joined. Adding 5 to a stack of 12 returns the
    // record with 5 while the stack holds 17.
    return item;
}

// This overload never rolls: whatever is created for the type is stacked. If nothing can be
// created, the saving and key steps still run.
void Storage::AddItemToStorage(ItemType type, int count, bool localSave) {
    if (Wallet::IsCurrency(type)) {
        GrantCurrency(type, count, false);
    } else if (const auto item = ItemData::Create(type, count)) {
        StackItem(item);
    }
    FinishGrant(type, localSave);
}

void Storage::GrantRolledGoods(ItemData& randomItem, bool localSave) {
    const ItemList rolled = *randomItem.GetRandomList();
    // Granted without saving one by one. Rolled equipment is saved once below, and the caller then
    // saves the section of the random item's own type. A rolled item that is itself random is
    // rolled in turn.
    for (const auto& goods : rolled) AddBaseItemToStorage(goods, false);
    if (localSave && randomItem.RandomItemType() == ItemData::eRandomEquipment) {
        SaveSectionIfLoaded(ArchiveSection::eEquipment);
    }
}

void Storage::StackItem(const std::shared_ptr<ItemData>& item) {
    RebuildFreeChestsFor(item->mItemType_);
    // A first arrival is stored as the stack, not copied, so the caller's pointer and the stack
    // are then one object. Passing that object in again would add its count to itself and double
    // it.
    const auto [stack, isNew] = mAllItemsDic_.try_emplace(item->mDataIndex_, item);
    if (isNew) {
        mAllItemsList_.push_back(item);
    } else {
        stack->second->mCount_ += item->mCount_;
    }
}

// Crystals live in the map alone, with no list to keep in step.
void Storage::StackCrystals(const std::shared_ptr<CrystalData>& crystals) {
    const auto [stack, isNew] = mAllCrystalDic_.try_emplace(crystals->mDataIndex_, crystals);
    if (!isNew) stack->second->mCount_ += crystals->mCount_;
}

void Storage::ConsumeStorageItem(ItemType type, int count, bool localSave, std::string_view) {
    // The local rebate tally is kept only when the game runs without the TCP server.
    if (!SessionFlags::IsUseTcp) Manager<EventCounters>().UpdateRebateData(type, count);
    if (type == eGold || type == eDiamond) {
        Running<Wallet>().SpendGoldOrDiamond(type, count);
    } else if (type == ePower) {
        Running<Wallet>().SpendStamina(count);
    } else {
        TakeFromStack(type, count);
    }
    if (localSave) SaveSectionOf(type);
    if (IsChestKey(type)) NoteKeysUsed(type, count);
}

void Storage::TakeFromStack(ItemType type, int count) {
    RebuildFreeChestsFor(type);
    // The local pointer keeps the record alive while both containers drop it, and std::erase needs
    // it to find the list entry. From a stack of 10, taking 3 leaves 7, and taking 10 or 12
    // removes it.
    const auto stack = FindOrEmpty(mAllItemsDic_, static_cast<int>(type));
    if (!stack) return;
    if (count < stack->mCount_) {
        stack->mCount_ -= count;
    } else {
        mAllItemsDic_.erase(static_cast<int>(type));
        std::erase(mAllItemsList_, stack);
    }
}

void Storage::ConsumeMovieTicket(int count, std::string_view action) {
    // If no ticket stack is stored, the subtraction lands on a detached empty record and is lost,
    // yet the ticket is still counted and reported.
    GetStorageItemByType(eMovieTicket)->mCount_ -= count;
    CountTicketSpent();
    analytics::TrackEvent("use_videoticket");
    analytics::GoodsSpent(eMovieTicket, action, -count);
}

void Storage::CountTicketSpent() {
    UI_Manager::Refresh("RefreshMovieTicket");
    UI_Manager::Refresh(kAdButtonGroup);
    CreditDailyTask(DailyTaskType::eWatchAD);
}

// A null record or an unknown row is ignored. Passing the stored stack itself removes it, since
// its count is not below its own.
void Storage::ConsumeCrystals(const std::shared_ptr<CrystalData>& crystals) {
    const auto stack = crystals ? FindOrEmpty(mAllCrystalDic_, crystals->mDataIndex_) : nullptr;
    if (!stack) return;
    if (crystals->mCount_ < stack->mCount_) {
        stack->mCount_ -= crystals->mCount_;
    } else {
        mAllCrystalDic_.erase(stack->mDataIndex_);
    }
}

std::shared_ptr<ItemData> Storage::GetStorageItemByType(ItemType type) const {
    const auto stack = FindOrEmpty(mAllItemsDic_, static_cast<int>(type));
    return stack ? stack : ItemData::Create(type, 0);
}

int Storage::GetMovieTicketCount() const {
    return GetStorageItemByType(eMovieTicket)->mCount_;
}

bool Storage::IsItemExistInStorage(ItemType type) const {
    const auto stack = FindOrEmpty(mAllItemsDic_, static_cast<int>(type));
    // Presence alone isn't enough, because ConsumeMovieTicket can leave a stack in the map with
    // nothing in it.
    return stack && stack->mCount_ > 0;
}

std::vector<std::shared_ptr<ItemData>> Storage::GetAllHomeLanderBooster() const {
    std::vector<std::shared_ptr<ItemData>> boosters;
    std::ranges::copy_if(mAllItemsList_, std::back_inserter(boosters), [](const auto& item) {
        // Relies on the booster types being contiguous in ItemType: a type placed between these
        // two bounds is picked up as a booster.
        return item->mItemType_ >= ItemType::eBooster_FireLimitation1 && item->mItemType_ <= ItemType::eBooster_Slow;
    });
    // Sorts the copied pointers, so the stored list keeps its order. Being stable, it leaves
    // boosters of equal quality in order of arrival.
    std::ranges::stable_sort(boosters, std::greater{}, &ItemData::mQualityType_);
    return boosters;
}
