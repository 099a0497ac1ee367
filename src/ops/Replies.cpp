#include "ops/Replies.h"

#include "data/items/ItemData.h"
#include "framework/NotBuiltYet.h"

namespace PlaneTcp {

std::optional<int> FirstGold(const ItemList& items) {
    for (const auto& item : items) {
        const auto goods = std::dynamic_pointer_cast<ItemData>(item);
        if (goods && goods->mItemType_ == ItemType::eGold) return goods->mCount_;
    }
    return std::nullopt;
}

void StoreDelegateTasks(const Repeated<DelegateTaskItem>& tasks) {
    NotBuiltYet("GameRunningData::CheckDelegateTaskData");
}

void SetRaidsToday(int raids) {
    NotBuiltYet("GameManager::mHLFreeEnterGameTimes_");
}

void KeepRaidRecords(const Repeated<HomelandAttackInformation>& records) {
    NotBuiltYet("GameManager::mHLAttackOtherInfoRF_");
}

void SetHomelandPassEnd(int64_t seconds) {
    NotBuiltYet("GameManager::mHomeLandBattlePassEndTime");
}

void KeepProduction(int64_t start, int64_t end, const RewardItems& total) {
    NotBuiltYet("GameManager::mHomelandMakeMTEndTime");
}

void EndProduction() {
    NotBuiltYet("GameManager::mHomelandMakeMTEndTime");
}

void CountTrialFieldCoins(TrialFieldCoins counter, int gold) {
    NotBuiltYet("GameManager::mTrialfieldUseCoins");
}

}  // namespace PlaneTcp
