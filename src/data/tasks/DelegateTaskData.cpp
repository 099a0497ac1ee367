/*
 * Fills one mission from its row in the Delegation table and from that row's links, each of which
 * names some goods and a count for each of the three outcomes. Init settles the type before the
 * rewards, because the shown gold is chosen by it, and AddRewards then sorts each link into the
 * lists.
 */
#include "data/tasks/DelegateTaskData.h"

#include <algorithm>

#include "data/Tables.h"
#include "data/items/ItemType.h"
#include "framework/localization/Localizer.h"
#include "tables/Delegation.h"
#include "tables/Item.h"

namespace {

constexpr RowRef kGold{tables::Item::kNumber, static_cast<int>(ItemType::eGold)};
/// A tier of its own in the table, which is shown and paid as the lowest.
constexpr int kIntroductoryTier = 5;

// Packs both ends into one int: Range(1000, 13750) is 100013750. The most must stay below
// kRangeFactor, or it would spill into the least.
constexpr int Range(int least, int most) {
    return least * DelegateTaskData::kRangeFactor + most;
}

int ShownGold(DelegateTaskType tier) {
    switch (tier) {
        using enum DelegateTaskType;
        case TypeC:
            return Range(1000, 13750);
        case TypeB:
            return Range(2000, 17000);
        case TypeA:
            return Range(4000, 22000);
        case TypeS:
            return Range(8000, 33500);
        case TypeSS:
            return Range(10000, 47500);
        default:
            return 1;
    }
}

void Add(DelegateTaskData::ItemList& list, RowRef goods, int count) {
    if (auto item = Reward{goods.table, goods.row, count}.CreateItem()) list.push_back(std::move(item));
}

}  // namespace

void DelegateTaskData::Init(int row, int tier, int hours) {
    namespace column = tables::Delegation;
    mIndex_ = row;
    mType_ = tier == kIntroductoryTier ? DelegateTaskType::TypeC : static_cast<DelegateTaskType>(tier);
    mHours_ = hours;
    mNameKey_ = Cell(column::Name, row);
    mSuccessVal_ = Cell(column::Success, row);
    mBigSuccessVal_ = Cell(column::BigSuccess, row);
    mSuperSuccessVal_ = Cell(column::SuperSuccess, row);

    // Add only appends, so a second Init would otherwise double the rewards.
    mSuccessRewards_ = mBigSuccessRewards_ = mSuperSuccessRewards_ = mShowRewards_ = {};
    Add(mShowRewards_, kGold, ShownGold(mType_));
    for (const DataLinkList& link : Links(column::kTable, row)) AddRewards(link);
    PlaneIds.clear();
}

void DelegateTaskData::AddRewards(const DataLinkList& link) {
    const RowRef goods{link.table, link.row};
    const int success = link.Value(0), big = link.Value(1), super = link.Value(2);
    const auto [least, most] = std::minmax({success, big, super});
    // Gold already stands first with the amount of its tier, so its links count only for the
    // outcomes below. A 0 widens the range: counts of 0, 2 and 5 show as Range(0, 5).
    if (goods != kGold) Add(mShowRewards_, goods, Range(least, most));
    if (success > 0) Add(mSuccessRewards_, goods, success);
    if (big > 0) Add(mBigSuccessRewards_, goods, big);
    if (super > 0) Add(mSuperSuccessRewards_, goods, super);
}

std::shared_ptr<DelegateTaskData> DelegateTaskData::Clone() const {
    const auto copy = std::make_shared<DelegateTaskData>();
    // An introductory mission was stored as TypeC, whose number 0 leads to TypeC again.
    copy->Init(mIndex_, static_cast<int>(mType_), mHours_);
    return copy;
}

std::string DelegateTaskData::mName_() const {
    return Localizer::Get(mNameKey_);
}
