/*
 * Moves what server replies carry into the game's long-lived managers. The setters overwrite the
 * value held before, whereas CountTrialFieldCoins adds to a running count. Lists go through
 * OwnEach, because a reply is gone once its handler returns. FirstGold only reads a list and
 * changes nothing.
 */
#include "ops/Replies.h"

#include "data/items/ItemData.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/Delegations.h"
#include "game/sync/HomelandSync.h"
#include "net/http/BackEnd.h"
#include "protocol/common/Homeland.pb.h"

namespace PlaneTcp {

std::optional<int> FirstGold(const ItemList& items) {
    for (const auto& item : items) {
        // A null entry, or one that is not an ItemData, casts to null and is passed over.
        const auto goods = std::dynamic_pointer_cast<ItemData>(item);
        if (goods && goods->mItemType_ == ItemType::eGold) return goods->mCount_;
    }
    return std::nullopt;
}

void StoreDelegateTasks(const Repeated<DelegateTaskItem>& tasks) {
    Running<Delegations>().CheckDelegateTaskData(OwnEach(tasks));
}

void SetRaidsToday(int raids) {
    Manager<HomelandRecord>().mHLFreeEnterGameTimes_ = raids;
}

void KeepRaidRecords(const Repeated<HomelandAttackInformation>& records) {
    Manager<HomelandRecord>().mHLAttackOtherInfoRF_ = OwnEach(records);
}

void SetHomelandPassEnd(int64_t seconds) {
    Manager<HomelandRecord>().mHomeLandBattlePassEndTime = seconds;
}

void KeepProduction(int64_t start, int64_t end, const RewardItems& total) {
    HomelandRecord& record = Manager<HomelandRecord>();
    record.mHLLastOfflineRewardTime_ = start;
    record.mHomelandMakeMTEndTime = end;
    record.mHomelandTotalOfflineRewards = BackEnd::ConvertFrom(total);
}

// Clears only the end time; the start and the total of the last run stay readable.
void EndProduction() {
    Manager<HomelandRecord>().mHomelandMakeMTEndTime = 0;
}

void CountTrialFieldCoins(TrialFieldCoins counter, int gold) {
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    const bool used = counter == TrialFieldCoins::eUsed;
    int& count = used ? counters.mTrialfieldUseCoins : counters.mTrialfieldGetCoins;
    // Added before the report and the save, so both carry the new running count: 50 held and 20
    // more reports 70.
    count += gold;
    analytics::TrackEvent(used ? "trialfield_use_coins" : "trialfield_get_coins", Format("value,{0}", count));
    SaveSection(ArchiveSection::eAnalyticsCounters);
}

}  // namespace PlaneTcp
