#include "ops/ReplyMerge.h"

#include "game/sync/RewardGrants.h"

namespace reply {

void Grant(const RewardItems& set, bool isPopShow, bool resetShow) {
    Running<RewardGrants>().AddRewardItems(&set, isPopShow, resetShow);
}

void Take(const RewardItems& set) {
    Running<RewardGrants>().ConsumeRewardItems(&set);
}

void Take(const RewardItems& set, const Repeated<EquipedEQ>& worn) {
    Running<RewardGrants>().ConsumeRewardItems(&set, &worn);
}

// The server's totals are never negative; a wrapped value would be its fault, and the model takes it as sent.
void SetGold(int total) {
    Running<RewardGrants>().CheckGold(static_cast<uint32_t>(total));
}

void SetDiamond(int total) {
    Running<RewardGrants>().CheckDiamond(static_cast<uint32_t>(total));
}

void SetEnergy(int total) {
    Running<RewardGrants>().CheckEnergy(total);
}

void SetGoods(const GoodsItem& total) {
    Running<RewardGrants>().CheckGoods(total);
}

void SetGoods(const Repeated<GoodsItem>& totals) {
    Running<RewardGrants>().CheckGoods(totals);
}

}  // namespace reply
