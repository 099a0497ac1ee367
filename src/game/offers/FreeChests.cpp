/*
 * Turns two rows of the timed box table into the bronze and gold chests, and works out the time
 * until each opens, its awards and whether one can be opened. LoadChestData must run first,
 * because the timers read the chests by position: bronze at 0, gold at 1. The start times come
 * from DailyAllowances and the held counts from Storage. The held records are cached here and
 * rebuilt on the next request after SessionFlags marks them dirty.
 */
#include "game/offers/FreeChests.h"

#include <cmath>

#include "data/Tables.h"
#include "data/items/ItemData.h"
#include "engine/core/runtime/Random.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/sync/DailyAllowances.h"
#include "tables/Item.h"
#include "tables/TimedBox.h"

namespace {

constexpr int kBronzeRow = 0;
constexpr int kGoldRow = 1;
constexpr int kSecondsPerMinute = 60;

}  // namespace

std::vector<std::shared_ptr<BaseItemData>> FreeChests::ChestData::GetAwards() const {
    std::vector<std::shared_ptr<BaseItemData>> drawn;
    for (const auto& [group, candidates] : mAwards) {
        if (candidates.empty()) continue;
        // Range leaves out its upper end, so the size itself is a valid bound for an index; an
        // empty group was skipped above.
        const auto& pick = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
        // The count is raised on a clone, because the candidate stays in the table data and would
        // otherwise grow with each opening.
        auto award = Storage::CloneBaseItem(*pick);
        if (const auto item = std::dynamic_pointer_cast<ItemData>(award)) {
            // Half the count, rounded up, is the largest bonus: a count of 5 gives 3, so the award
            // ends between 5 and 8.
            const int most = (item->mCount_ + 1) / 2;
            item->mCount_ += Random::Range(0, most + 1);
        }
        drawn.push_back(std::move(award));
    }
    return drawn;
}

void FreeChests::LoadChestData() {
    mChestDataList.clear();
    for (const int row : {kBronzeRow, kGoldRow}) {
        ChestData chest;
        chest.mOpenSeconds = Cell(tables::TimedBox::OpenMinutes, row) * kSecondsPerMinute;
        chest.mPrice = Cell(tables::TimedBox::MinutePrice, row);
        for (const DataLinkList& link : Links(tables::TimedBox::kTwin, row)) {
            // The record starts with a count of 1, which an item keeps when its link carries no
            // values.
            auto record = Storage::CreateBaseItem(link.table, link.row, 1);
            if (!record) continue;
            if (const auto item = std::dynamic_pointer_cast<ItemData>(record); item && !link.values.empty())
                item->mCount_ = link.Value(0);
            // The second value names the award group; links without one share group 0 and so
            // compete for a single draw.
            const int group = link.values.size() > 1 ? link.Value(1) : 0;
            chest.mAwards[group].push_back(std::move(record));
        }
        mChestDataList.push_back(std::move(chest));
    }
}

void FreeChests::CheckChestData() {
    // Cleared before the refresh below, so that a window asking for the chests in response gets
    // the new records instead of starting another rebuild.
    Manager<SessionFlags>().IsChestItemDirty = false;
    const auto held = [](ItemType type) {
        if (const auto stack = Running<Storage>().GetStorageItemByType(type)) return stack;
        // A chest type that storage does not hold gets a record with a count of 0, so callers
        // still have an item to read.
        auto empty = std::dynamic_pointer_cast<ItemData>(
            Storage::CreateBaseItem(tables::Item::kNumber, static_cast<int>(type), 0));
        if (empty) empty->mCount_ = 0;
        return empty;
    };
    mBronzeChestItemData = held(ItemType::eBronzeChest);
    mGoldChestItemData = held(ItemType::eGoldChest);
    UI_Manager::Refresh("RefreshTimeChestBox", "");
}

int FreeChests::Remaining(int64_t timerStart, const ChestData& chest) {
    if (timerStart < 0) return -1;
    // A timer started at 1000 for a chest of 3600 seconds has 3000 left at 1600; from 4600 on the
    // result stays 0.
    const int64_t left = timerStart + chest.mOpenSeconds - Calendar::GetTimeStamp(false);
    return static_cast<int>(std::max<int64_t>(left, 0));
}

int FreeChests::RemainingBronzeChestTime() const {
    return Remaining(Manager<DailyAllowances>().mBronzeChestTimeStamp, mBronzeChestData());
}

int FreeChests::RemainingGoldChestTime() const {
    return Remaining(Manager<DailyAllowances>().mGoldChestTimeStamp, mGoldChestData());
}

std::string FreeChests::RemainingText(int seconds) {
    return seconds < 0 ? std::string("--:--:--") : Calendar::FormatTimeHMS(seconds);
}

std::string FreeChests::ReamingBronzeChestTimeStr() const {
    return RemainingText(RemainingBronzeChestTime());
}

std::string FreeChests::ReamingGoldChestTimeStr() const {
    return RemainingText(RemainingGoldChestTime());
}

bool FreeChests::AnyChestReady() {
    // The remaining times read both chests with at(), which throws while the list is not loaded.
    if (mChestDataList.size() < 2) return false;
    const auto bronze = BronzeChestItemData();
    const auto gold = GoldChestItemData();
    // The test is for exactly 0, since -1 means that the timer has not started.
    return (RemainingBronzeChestTime() == 0 && bronze && bronze->mCount_ > 0) ||
           (RemainingGoldChestTime() == 0 && gold && gold->mCount_ > 0);
}

std::shared_ptr<ItemData> FreeChests::BronzeChestItemData() {
    if (Manager<SessionFlags>().IsChestItemDirty || !mBronzeChestItemData) CheckChestData();
    return mBronzeChestItemData;
}

std::shared_ptr<ItemData> FreeChests::GoldChestItemData() {
    if (Manager<SessionFlags>().IsChestItemDirty || !mGoldChestItemData) CheckChestData();
    return mGoldChestItemData;
}
