/*
 * Keeps the timed boosters of the player's homeland and of the raided one, and applies their
 * effects in battle. CheckBoosterList turns the server's ids and end times into four slots for one
 * side, taking each change value from the kinds that GetHLBoosterType builds out of the booster
 * table. Battle code then asks through RunningBoosters, which picks the side by the battle type
 * and drops what has ended.
 */
#include "game/modes/homeland/HomelandBoosters.h"

#include "data/Tables.h"
#include "data/items/ItemData.h"
#include "data/skills/PlatformSkill.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/Calendar.h"
#include "game/state/Storage.h"
#include "tables/Booster.h"
#include "tables/Item.h"

namespace {

constexpr size_t kSlots = 4;
// An item's id is this base plus its row, so the remainder by it gives the row.
constexpr uint32_t kFirstItemId = tables::Item::kNumber * BaseItemData::kGoodsKeyTableFactor;

bool IsRunning(const std::shared_ptr<HL_BoosterData>& booster) {
    return booster->mEndTime_ > Calendar::GetTimeStamp(true);
}

}  // namespace

void HomelandBoosters::CheckBoosterList(std::span<const uint32_t> itemIds, std::span<const uint64_t> endTimes,
                                        bool ownBase) {
    BoosterList& slots = ownBase ? mHLBoosterDataList_ : mHLOtherBoosterList_;
    slots.clear();
    for (size_t slot = 0; slot < kSlots; ++slot) {
        HL_BoosterData& booster = *slots.emplace_back(std::make_shared<HL_BoosterData>());
        booster.platIndex_ = static_cast<int>(slot);
        // The slot's record is already in the list at this point, so both lists hold four records
        // after a call even when the input is refused.
        if (itemIds.size() != kSlots || endTimes.size() != kSlots) continue;

        // An id of 0, like the bare base, gives row 0, which stands for an empty slot and leaves
        // the record without item data.
        const int row = itemIds[slot] % kFirstItemId;
        booster.InitData(row != 0 ? BaseItemData::CreateBaseItem<ItemData>(tables::Item::kNumber, row) : nullptr,
                         endTimes[slot] * 1000);
        const auto& kinds = GetHLBoosterType();
        const auto kind =
            std::ranges::find_if(kinds, [&](const auto& it) { return it->mChangeValutDic.contains(row); });
        if (kind != kinds.end()) booster.changeValut = (*kind)->mChangeValutDic.at(row);
    }
}

void HomelandBoosters::CheckShowBooster(bool show) {
    mIsShowBoosterPlat = show || !Running<Storage>().GetAllHomeLanderBooster().empty() ||
                         std::ranges::any_of(mHLBoosterDataList_, IsRunning);
}

const SharedList<HL_BoosterType>& HomelandBoosters::GetHLBoosterType() {
    // Built on the first call and kept. For each linked item row, value 0 is the change and value
    // 1 the duration in hours; both maps get the same keys.
    if (!mHLBoosterTypeList_.empty()) return mHLBoosterTypeList_;
    for (int row = 0; row < RowCount(tables::Booster::kTable); ++row) {
        HL_BoosterType& kind = *mHLBoosterTypeList_.emplace_back(std::make_shared<HL_BoosterType>());
        kind.BoosterType = row;
        for (const DataLinkList& link : Links(tables::Booster::kTable, row)) {
            kind.mChangeValutDic[link.row] = link.Value(0);
            kind.mItemDataID[link.row] = link.Value(1);
        }
    }
    return mHLBoosterTypeList_;
}

const HL_BoosterType* HomelandBoosters::KindOf(int itemRow) {
    const HL_BoosterType* found = nullptr;
    for (const auto& kind : GetHLBoosterType()) {
        if (kind->mItemDataID.contains(itemRow)) found = kind.get();
    }
    return found;
}

bool HomelandBoosters::isBoosterType(const HL_BoosterData& a, const HL_BoosterData& b) {
    const auto kindOr = [this](const HL_BoosterData& booster, int none) {
        const HL_BoosterType* kind = booster.mData ? KindOf(static_cast<int>(booster.mData->mItemType_)) : nullptr;
        return kind ? kind->BoosterType : none;
    };
    return kindOr(a, 0) == kindOr(b, -1);
}

int64_t HomelandBoosters::GetBoosterTimeWith(int itemRow) {
    const HL_BoosterType* kind = itemRow != 0 ? KindOf(itemRow) : nullptr;
    // KindOf returns only a kind that lists the row, so at() finds it. A duration of 8 hours gives
    // 28800.
    return kind ? std::chrono::seconds(std::chrono::hours(kind->mItemDataID.at(itemRow))).count() : 0;
}

int64_t HomelandBoosters::GetBoosterChangeValueWith(int itemRow) {
    const HL_BoosterType* kind = itemRow != 0 ? KindOf(itemRow) : nullptr;
    // KindOf searches mItemDataID, but the row is in this map too, since both are filled together.
    return kind ? kind->mChangeValutDic.at(itemRow) : 0;
}

const SharedList<PlatformSkill>& HomelandBoosters::AllPlatformSkills() {
    if (mAllPlatformSkills.empty()) mAllPlatformSkills = PlatformSkill::LoadAll();
    return mAllPlatformSkills;
}

std::shared_ptr<PlatformSkill> HomelandBoosters::GetPlatformSkillWith(ItemType booster) {
    std::shared_ptr<PlatformSkill> found;
    for (const auto& skill : AllPlatformSkills()) {
        // The search goes on after a match, so the last skill with this index wins.
        if (skill->mDataIndex_ == static_cast<int>(booster)) found = skill;
    }
    return found;
}

HomelandBoosters::BoosterList HomelandBoosters::RunningBoosters(ItemType first, ItemType last) const {
    BoosterList running;
    for (const auto& booster : BoostersInBattle()) {
        // The item data is tested first because an empty slot has none. Both ends of the range
        // count, so passing the same type twice asks for a single booster.
        const bool isWanted =
            booster->mData && booster->mData->mItemType_ >= first && booster->mData->mItemType_ <= last;
        if (isWanted && IsRunning(booster)) running.push_back(booster);
    }
    return running;
}

int HomelandBoosters::Boosted(int value, ItemType first, ItemType last, std::string_view label) const {
    for (const auto& booster : RunningBoosters(first, last)) {
        const int percent = booster->changeValut;
        if (percent <= 0) continue;
        // The raises compound: 1000 with 10 and then 20 percent becomes 1100 and then 1320, not
        // 1300. Each step drops the fraction. The product is taken in 64 bits and capped, so a
        // large value stops at INT32_MAX instead of overflowing.
        value = static_cast<int>(std::min<int64_t>(value + int64_t{value} * percent / 100, INT32_MAX));
        Log::Info(std::string(label) + std::to_string(percent));
    }
    return value;
}

bool HomelandBoosters::hasHomeLandSkill(ItemType booster) const {
    // The mode is checked first because the slots keep their contents after a battle, and a
    // booster may still be running then.
    return Manager<CurrentBattle>().IsMode(GameModeType::eHomelandMode) && !RunningBoosters(booster, booster).empty();
}
