/*
 * Fills one draw-count prize from its row of LottoAward. Ordinary rows take their items from the
 * row's links, while the first and second prize decode the equipment that the running lottery
 * names. The items are those of the moment when Init runs, so a lottery that starts later shows
 * only after another Init.
 */
#include "data/activities/GrandTotalAward.h"

#include "data/RunningFacts.h"
#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/rewards/Reward.h"
#include "framework/Prelude.h"
#include "protocol/common/Draws.pb.h"
#include "tables/LottoAward.h"
#include "tables/Weapon.h"

namespace {

constexpr int kFirstFallbackWeapon = 2;
constexpr int kSecondFallbackWeapon = 3;

/// Here the place of an equipment id that elsewhere holds the level holds the count.
Reward PrizeOf(const google::protobuf::RepeatedField<uint32_t>& ids, int fallbackWeapon) {
    // With no id from the server the prize is a single fallback weapon: row 2 for the first prize,
    // row 3 for the second.
    if (ids.empty()) return {tables::Weapon::kNumber, fallbackWeapon, 1};
    constexpr int kTable = BaseEquipmentData::kItemIdTableFactor, kRow = BaseEquipmentData::kItemIdRowFactor;
    const int id = ids[0];
    // What is left below the row factor is the count, and a remainder of 0 still gives one item.
    return {id / kTable, id % kTable / kRow, std::max(id % kRow, 1)};
}

std::vector<Reward> RewardsOf(int row) {
    using namespace tables::LottoAward;
    if (row != row::FirstPrize && row != row::SecondPrize) return Reward::LinkedFrom(kTable, row);
    const EpicLotto* lotto = Facts().Lotto();
    // With no lottery at all the prize is empty; the fallback weapons are only for a lottery that
    // names no equipment.
    if (!lotto) return {};
    return {row == row::FirstPrize ? PrizeOf(lotto->equipments1(), kFirstFallbackWeapon)
                                   : PrizeOf(lotto->equipments2(), kSecondFallbackWeapon)};
}

}  // namespace

void GrandTotalAward::Init(int row) {
    mIndex_ = row;
    mNeedTimes_ = Cell(tables::LottoAward::Draws, row);
    mAwardList_ = CreateItems(RewardsOf(row));
}
