#include "ops/ReplyMerge.h"

#include "framework/NotBuiltYet.h"

namespace reply {

void Grant(const RewardItems& set, bool isPopShow, bool resetShow) {
    NotBuiltYet("GameRunningData::AddRewardItems");
}

void Take(const RewardItems& set) {
    NotBuiltYet("GameRunningData::ConsumeRewardItems");
}

void Take(const RewardItems& set, const Repeated<EquipedEQ>& worn) {
    NotBuiltYet("GameRunningData::ConsumeRewardItems");
}

void SetGold(int total) {
    NotBuiltYet("GameRunningData::CheckGold");
}

void SetDiamond(int total) {
    NotBuiltYet("GameRunningData::CheckDiamond");
}

void SetEnergy(int total) {
    NotBuiltYet("GameRunningData::CheckEnergy");
}

void SetGoods(const GoodsItem& total) {
    NotBuiltYet("GameRunningData::CheckGoods");
}

void SetGoods(const Repeated<GoodsItem>& totals) {
    NotBuiltYet("GameRunningData::CheckGoods");
}

}  // namespace reply
