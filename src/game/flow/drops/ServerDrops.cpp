/*
 * Holds the items dealt for a battle, sorted by wave, and hands them out as enemies die. Syncing
 * fills the lists from the server's records; at the start of a wave some death numbers are drawn
 * as carriers, and the drop calls then empty the wave's list. Whatever is taken leaves its list,
 * so no item is given twice. The current wave index must be set before the carriers are drawn.
 */
#include "game/flow/drops/ServerDrops.h"

#include <numeric>

#include "data/equipment/BaseEquipmentData.h"
#include "data/rules/Draws.h"
#include "framework/collections/Lookup.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "net/convert/ItemConverters.h"
#include "protocol/tcp/battle/Waves.pb.h"

namespace {

using Lists = OrderedMap<int, ServerDrops::Items>;

ServerDrops::Items ItemsOf(const PlaneTcp::DropInfo& record) {
    ServerDrops::Items items;
    for (const auto& equipment : record.equipments()) {
        std::ranges::copy(ProtoClassExtend::ConvertToBaseItemData(equipment), std::back_inserter(items));
    }
    for (const auto& goods : record.items()) {
        // Goods that convert to nothing are left out, so they add no null entry to the list.
        if (const auto item = ProtoClassExtend::ConvertToBaseItemData(goods)) items.push_back(item);
    }
    return items;
}

// The key stays with an empty list, so a second call for the same wave gives nothing. Testing
// first keeps the lookup from adding a key for a wave without drops.
ServerDrops::Items TakeAll(Lists& lists, int waveIndex) {
    return lists.contains(waveIndex) ? std::exchange(lists[waveIndex], {}) : ServerDrops::Items{};
}

}  // namespace

void ServerDrops::SyncRunningDropInfo(std::span<const DropInfo* const> drops,
                                      std::span<const DropInfo* const> firstDrops) {
    // Nothing of an earlier battle may remain, as waves without a record are not touched below.
    ClearRunningDropInfo();
    for (const DropInfo* record : drops) mRunningDropInfoDic_[record->targetwave_()] = ItemsOf(*record);
    for (const DropInfo* record : firstDrops) mRunningFirstDropInfoDic_[record->targetwave_()] = ItemsOf(*record);
    mServerDealsFirstRewards_ = !firstDrops.empty();
}

void ServerDrops::ClearRunningDropInfo() {
    mRunningDropInfoDic_.clear();
    mRunningFirstDropInfoDic_.clear();
    mServerDealsFirstRewards_ = false;
}

// Draws as many different death numbers as the wave has items, up to the number of enemies. With 3
// items and 5 enemies, three of 0 to 4 are drawn; with 4 items and 2 enemies, both carry. A
// negative count is treated as 0.
void ServerDrops::GenerateCurrentWaveEnemyIndexDropInfo(int enemyCount) {
    mCurrentWaveEnemyIndexDropSet_.clear();
    std::vector<int> free(std::max(enemyCount, 0));
    std::iota(free.begin(), free.end(), 0);

    size_t items = FindOrEmpty(mRunningDropInfoDic_, Manager<CurrentBattle>().GetCurrentWaveIndex()).size();
    for (; items > 0 && !free.empty(); --items) {
        mCurrentWaveEnemyIndexDropSet_.insert(TakeOneOf(free, Random::Source()));
    }
}

ServerDrops::Item ServerDrops::DropItem(int waveIndex) {
    const auto found = mRunningDropInfoDic_.find(waveIndex);
    if (found == mRunningDropInfoDic_.end() || found->second.empty()) return nullptr;
    return TakeOneOf(found->second, Random::Source());
}

ServerDrops::Items ServerDrops::DropItemAll(int waveIndex) {
    return TakeAll(mRunningDropInfoDic_, waveIndex);
}

// Empties the wave's list but keeps just its first reward, which also stays in
// mNextShowPassRewardData for CheckFirstDrop to show later.
ServerDrops::Item ServerDrops::DropFirstBossReward(int waveIndex) {
    const Items rewards = TakeAll(mRunningFirstDropInfoDic_, waveIndex);
    if (rewards.empty()) return nullptr;
    return mNextShowPassRewardData = rewards.front();
}

Routine ServerDrops::CheckFirstDrop() {
    if (Manager<CurrentBattle>().IsNormalModeType() && mNextShowPassRewardData) {
        co_await ShowAndWait("UI_First_Pass_Reward");
    }
}
