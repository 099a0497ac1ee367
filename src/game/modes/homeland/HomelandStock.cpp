/*
 * Keeps the player's platforms, cannons and bosses, each kind in a list with a map from item id to
 * position. SetHLItemData empties both, puts in records for what can be obtained, and then lays
 * the owned items over them through the same Refresh methods that later changes use. Removal
 * lowers a count and leaves the record in place, so the positions in the maps stay right.
 * GetHLItemByLevel asks the server for what a stage has opened, and its answer flows back through
 * those Refresh methods.
 */
#include "game/modes/homeland/HomelandStock.h"

#include "data/homeland/HomelandBossData.h"
#include "data/homeland/HomelandPlatformData.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/session/NoticeWindows.h"
#include "game/session/ServerRequests.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/RewardWindows.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "protocol/common/Items.pb.h"
#include "tables/Guardian.h"
#include "tables/Platform.h"

namespace {

using Positions = OrderedMap<int, int>;

constexpr int kUnlockTipPriority = 2000;
/// The tip that tells of the homeland parts that the level opened.
constexpr int kUnlockTipText = 185;

// Looks up the position first and then the list, so the two must always be changed together.
template <class Record>
std::shared_ptr<Record> Find(const SharedList<Record>& list, const Positions& positions, int itemId) {
    const int* position = positions.TryGet(itemId);
    return position ? list.at(*position) : nullptr;
}

// Replaces the record with the same id in its place, or appends it. A null record is dropped.
template <class Record>
void Put(SharedList<Record>& list, Positions& positions, std::shared_ptr<Record> record) {
    if (!record) return;
    // The size before the append is the position the new record will get: with 3 records in the
    // list, a new id is mapped to 3 and emplace_back fills that place. A known id keeps its old
    // position.
    const auto [entry, isNew] = positions.try_emplace(record->mItemId_, std::ssize(list));
    (isNew ? list.emplace_back() : list.at(entry->second)) = std::move(record);
}

// Gives every row that can be obtained a record of level 1, not placed (-1) and with the count 0.
// Rows without mIsGetInGame_ get none until such an item is added.
template <class Record, class Rows>
void StartWithObtainable(SharedList<Record>& list, Positions& positions, int table, const Rows& rows) {
    list.clear();
    positions.clear();
    for (const auto& [row, kind] : rows) {
        if (!kind->mIsGetInGame_) continue;
        const auto record = std::make_shared<Record>();
        record->InitData(table, row, 1, -1, 0);
        Put(list, positions, record);
    }
}

// A record with the count 3 becomes three clones with the count 1, and one with the count 0 yields
// nothing. Since they are clones, changing them leaves the stock as it is.
template <class Record>
SharedList<Record> Singles(const SharedList<Record>& list) {
    SharedList<Record> singles;
    for (const auto& record : list) {
        for (int unit = 0; unit < record->mCount_; ++unit) singles.emplace_back(record->Clone())->mCount_ = 1;
    }
    return singles;
}

Handle<UI_WindowBase> OpenUnlockTip() {
    return Notices().ShowTip(Tips::kTipWindow, Tips::GetShowText(kUnlockTipText));
}

/// What the stage has opened, once the server has granted it: the first platform and the first boss.
void ShowUnlocked(const Repeated<HLPlatformItem>& platforms, const Repeated<HLBossPlaneItem>& bosses) {
    if (platforms.empty() && bosses.empty()) return;
    // The row is cut out of the item id: 12003001 leaves 3001 after the remainder and 3 after the
    // division. -1 stands for no platform, and only the first one granted is shown.
    const int platform =
        platforms.empty()
            ? -1
            : static_cast<int>(platforms.Get(0).itemid() % HL_DataBase::kIdTableFactor / HL_DataBase::kIdRowFactor);
    const int boss =
        bosses.empty()
            ? -1
            : static_cast<int>(bosses.Get(0).itemid() % HL_DataBase::kIdTableFactor / HL_DataBase::kIdRowFactor);
    // The stage is read now and captured by value, because the queued action may run after the
    // player has got further.
    const int stage = Running<PlayerProgress>().mAchieveStage_;
    UI_Manager::GetInstance()->AddPopUiAction(
        kUnlockTipPriority, [stage, platform, boss] { return Rewards().ShowHomelandUnlocked(stage, platform, boss); });
}

}  // namespace

// The order matters: the obtainable records with the count 0 go in first, so that owned platforms
// and bosses replace them. The other way round, clearing would wipe out what is owned.
void HomelandStock::SetHLItemData(const PlatformItems& platforms, const CannonItems& cannons, const BossItems& bosses) {
    const HomelandCatalogue& kinds = Running<HomelandCatalogue>();
    StartWithObtainable(mHLPlatformDataList_, mHLPlatformDataDic_, tables::Platform::kNumber,
                        kinds.mHomelandPlatformDataDic_);
    StartWithObtainable(mHLBossDataList_, mHLBossDataDic_, tables::Guardian::kNumber, kinds.mHomelandBossDataDic_);
    // Cannons get no records in advance, so their list holds just what the server names.
    mHLCannonDataList_.clear();
    mHLCannonDataDic_.clear();

    RefreshHLPlatformData(platforms, true);
    RefreshHLCannonData(cannons, true);
    RefreshHLBossData(bosses, true);
}

void HomelandStock::RefreshHLPlatformData(const PlatformItems& items, bool isAdd) {
    for (const auto& platform : HomelandConverters::ConvertFrom(items)) {
        isAdd ? AddHLPlatformData(platform) : RemoveHLPlatformData(*platform);
    }
}

void HomelandStock::RefreshHLCannonData(const CannonItems& items, bool isAdd) {
    for (const auto& cannon : HomelandConverters::ConvertFrom(items)) {
        // With false, the count in the message is taken as the new total: 5 in stock and 3 in the
        // message leave 3. On removal the message's count is the amount to take away.
        isAdd ? AddHLCannonData(cannon, false) : RemoveHLCannonData(*cannon);
    }
}

void HomelandStock::RefreshHLBossData(const BossItems& items, bool isAdd) {
    for (const auto& boss : HomelandConverters::ConvertFrom(items))
        isAdd ? AddHLBossData(boss) : RemoveHLBossData(*boss);
}

// The record object itself is swapped, so a pointer fetched earlier goes on showing the old one.
void HomelandStock::AddHLPlatformData(std::shared_ptr<HL_PlatformData> platform) {
    Put(mHLPlatformDataList_, mHLPlatformDataDic_, std::move(platform));
}

void HomelandStock::AddHLCannonData(std::shared_ptr<HL_CannonData> cannon, bool isAdd) {
    const auto stored = cannon ? GetHLCannonDataById(cannon->mItemId_) : nullptr;
    // A null cannon also ends up here, and Put drops it; past this line the cannon is not null.
    if (!stored) return Put(mHLCannonDataList_, mHLCannonDataDic_, std::move(cannon));
    // The stored object stays and only its count changes, so holders of it see the new value. With
    // 5 in stock and 2 coming in, isAdd gives 7, otherwise 2.
    stored->mCount_ = cannon->mCount_ + (isAdd ? stored->mCount_ : 0);
}

void HomelandStock::AddHLBossData(std::shared_ptr<HL_BossData> boss) {
    Put(mHLBossDataList_, mHLBossDataDic_, std::move(boss));
}

void HomelandStock::RemoveHLPlatformData(const HL_PlatformData& platform) {
    // The count passed in is ignored. The record is kept, because erasing it would shift every
    // later position in the map.
    if (const auto stored = GetHLPlatformDataById(platform.mItemId_)) stored->mCount_ = 0;
}

void HomelandStock::RemoveHLCannonData(const HL_CannonData& cannon) {
    const auto stored = GetHLCannonDataById(cannon.mItemId_);
    if (stored && stored->mCount_ >= 1) stored->mCount_ -= cannon.mCount_;
}

void HomelandStock::RemoveHLBossData(const HL_BossData& boss) {
    if (const auto stored = GetHLBossDataById(boss.mItemId_)) stored->mCount_ = 0;
}

std::shared_ptr<HL_PlatformData> HomelandStock::GetHLPlatformDataById(int itemId) const {
    return Find(mHLPlatformDataList_, mHLPlatformDataDic_, itemId);
}

std::shared_ptr<HL_CannonData> HomelandStock::GetHLCannonDataById(int itemId) const {
    return Find(mHLCannonDataList_, mHLCannonDataDic_, itemId);
}

std::shared_ptr<HL_BossData> HomelandStock::GetHLBossDataById(int itemId) const {
    return Find(mHLBossDataList_, mHLBossDataDic_, itemId);
}

bool HomelandStock::IsHaveHLPlatformData(int row) const {
    // Platforms have an id that ends in 1 whatever their level, so the row alone is enough to find
    // one.
    const auto platform = GetHLPlatformDataById(HL_DataBase::ItemId(tables::Platform::kNumber, row));
    // Finding a record is not enough, since obtainable platforms have one with the count 0.
    return platform && platform->mCount_ > 0;
}

bool HomelandStock::IsHaveHLBossData(int row) const {
    const auto boss = GetHLBossDataById(HL_DataBase::ItemId(tables::Guardian::kNumber, row));
    return boss && boss->mCount_ > 0;
}

SharedList<HL_PlatformData> HomelandStock::SplitHLPlatformDataByCount() const {
    return Singles(mHLPlatformDataList_);
}

SharedList<HL_CannonData> HomelandStock::SplitHLCannonDataByCount() const {
    return Singles(mHLCannonDataList_);
}

SharedList<HL_BossData> HomelandStock::SplitHLBossDataByCount() const {
    return Singles(mHLBossDataList_);
}

// Each owned boss adds its values for its level once, whether its count is 1 or 3. Bosses that the
// catalogue does not know are passed over.
HomelandStock::BossBonus HomelandStock::GetAllBossAttribute() const {
    BossBonus bonus;
    for (const auto& boss : mHLBossDataList_) {
        const auto kind = Running<HomelandCatalogue>().GetHomelandBossData(boss->mDataIndex_);
        if (!kind || boss->mCount_ == 0) continue;
        bonus.attack += kind->GetAllAtkValue(boss->mLv_);
        bonus.hp += kind->GetAllHpValue(boss->mLv_);
    }
    return bonus;
}

void HomelandStock::GetHLItemByLevel(bool showTip) {
    const std::vector<int> platforms = Running<HomelandCatalogue>().GetHomelandPlatformDataIndexByLevel();
    const std::vector<int> bosses = Running<HomelandCatalogue>().GetHomelandBossDataIndexByLevel();
    // Nothing to unlock, so no request is sent.
    if (platforms.empty() && bosses.empty()) return;
    // What a stage opens once the homeland is open is shown; the first rows, which come before, are not news.
    const bool announce = showTip && Running<PlayerProgress>().mAchieveStage_ > UnlockStages::UL_Homeland;
    // The answer may come later, so the callback captures just the flag and reaches the stock
    // through Manager.
    Server().UnlockHomelandStage(platforms, bosses,
                                 [announce](bool success, const auto& platformItems, const auto& bossItems) {
                                     if (!success) return;
                                     Manager<HomelandStock>().RefreshHLPlatformData(*platformItems, true);
                                     Manager<HomelandStock>().RefreshHLBossData(*bossItems, true);
                                     // The stock is brought up to date before the showing is
                                     // queued, so whatever reads it then finds the new items.
                                     if (announce) ShowUnlocked(*platformItems, *bossItems);
                                 });
    if (showTip && Running<PlayerProgress>().mAchieveStage_ > UnlockStages::UL_Homeland) {
        UI_Manager::GetInstance()->AddPopUiAction(kUnlockTipPriority, OpenUnlockTip);
    }
}
