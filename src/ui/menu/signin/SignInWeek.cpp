/*
 * Works out what each day of the sign-in gives. Build reads the newcomer and normal rows of the
 * table, then settles one reward for each day that has candidates, reusing the choice stored in
 * SignInCalendar or drawing a new one. Changed choices are saved and synced, so a later build
 * finds the same rewards. Sunday's reward comes last, as it is turned into an item whose gold may
 * be recounted.
 */
#include "ui/menu/signin/SignInWeek.h"

#include <cmath>

#include "data/Tables.h"
#include "data/items/ItemData.h"
#include "data/shop/SellInfo.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/RandomSource.h"
#include "framework/localization/Localizer.h"
#include "game/Facets.h"
#include "game/offers/SignInCalendar.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/sync/IdleGold.h"
#include "game/sync/ServerSync.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/RewardSections.h"
#include "tables/SignIn.h"

namespace {

constexpr int kTitleRow = SignInWeek::kNormalRow;
/// The gold-sell entry whose count the window's Sunday gold starts from.
constexpr size_t kGoldSellEntries = 3;

Reward RewardOf(const DataLinkList& link) {
    return {link.table, link.row, link.values.empty() ? 0 : link.Value(0)};
}
// A missing value reads as 0, so a short table entry falls into the "no fixed day" cases below
// instead of reading past the end.
int ValueOr0(const DataLinkList& link, size_t index) {
    return index < link.values.size() ? link.values[index] : 0;
}

/// The place of the day's stored choice in the list, or -1.
int StoredChoice(const std::vector<int>& choices, int day) {
    // A choice packs two numbers as day * kChoiceFactor + place, so dividing gives the day and the
    // remainder gives the place. Were the factor 100, 302 would be day 3, place 2.
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i] / SignInWeek::kChoiceFactor == day) return static_cast<int>(i);
    return -1;
}

}  // namespace

std::string SignInDayTitle(int day) {
    // Days count from 1 and columns from 0, so day 1 reads column 0. A day out of range gets an
    // empty title.
    if (day < 1 || day > SignInWeek::kFinalDay) return {};
    return Localizer::Get(Cell(Column<std::string>{tables::SignIn::kTable, day - 1}, kTitleRow));
}

SignInWeek SignInWeek::Build(Variant variant) {
    SignInWeek week;
    for (const DataLinkList& link : Links(tables::SignIn::kTable, kNewcomerRow)) {
        if (ValueOr0(link, 2) > 0) week.mNewcomerSignRewards[ValueOr0(link, 2)] = RewardOf(link);
    }
    engine::OrderedMap<int, std::vector<Reward>> candidates;
    for (const DataLinkList& link : Links(tables::SignIn::kTable, kNormalRow)) {
        // A third value of 1 or more fixes the reward under that number, and a repeated number
        // keeps the last entry. Otherwise the entry joins the candidates of the day in its second
        // value.
        if (ValueOr0(link, 2) >= 1)
            week.mNormalSignRewards[ValueOr0(link, 2)] = RewardOf(link);
        else
            candidates[ValueOr0(link, 1)].push_back(RewardOf(link));
    }

    // A reference, so the edits below change the calendar itself.
    std::vector<int>& choices = Manager<SignInCalendar>().mRandSignRewardIndex;
    bool changed = false;
    for (const auto& [day, rewards] : candidates) {
        const int stored = StoredChoice(choices, day);
        if (rewards.size() == 1) {
            week.mWeekLoopSignRewards[day] = rewards.front();
            if (stored >= 0) {
                // With a single candidate there is nothing to choose, so a leftover choice is
                // dropped.
                choices.erase(choices.begin() + stored);
                changed = true;
            }
            continue;
        }
        const int index = stored >= 0 ? choices[stored] % kChoiceFactor : -1;
        // Fails when nothing is stored, and also when the stored place lies past the end of a list
        // that has become shorter.
        if (index >= 0 && index < static_cast<int>(rewards.size())) {
            week.mWeekLoopSignRewards[day] = rewards[index];
            continue;
        }
        // In the window, the last candidate is held back until the stage is reached: of three
        // candidates, places 0 and 1 can be drawn. At least two candidates exist here, so one is
        // left to draw.
        int count = static_cast<int>(rewards.size());
        if (variant == Variant::eWindow && Running<PlayerProgress>().mAchieveStage_ < UnlockStages::UL_EquipSkill1)
            count -= 1;
        const int drawn = count > 0 ? Random::Range(0, count) : 0;
        week.mWeekLoopSignRewards[day] = rewards[drawn];
        // A stale choice, from before the table changed, gives way to the new draw, which then holds for the week.
        const int choice = day * kChoiceFactor + drawn;
        if (stored >= 0)
            choices[stored] = choice;
        else
            choices.push_back(choice);
        changed = true;
    }
    // A build that reuses its stored choices writes and syncs nothing.
    if (changed) {
        RewardSections::SaveSignInfo(CurrentArchive(), true);
        Manager<ServerSync>().Sync();
    }

    const auto sunday = week.mWeekLoopSignRewards.find(kFinalDay);
    if (sunday == week.mWeekLoopSignRewards.end()) return week;
    week.sundayRewardData = std::dynamic_pointer_cast<ItemData>(
        Storage::CreateBaseItem(sunday->second.table, sunday->second.row, sunday->second.count));
    if (!week.sundayRewardData || week.sundayRewardData->mItemType_ != ItemType::eGold) return week;
    const auto& goldSells = Running<ShopCatalogue>().GetGoldSellInfo();
    // The window's sum reads the third entry, so the count is checked first.
    if (goldSells.size() != kGoldSellEntries) return week;
    // For gold, the table's count means hours of earnings, not an amount. With 2 hours, a page
    // rate of 500 an hour gives 1000. In the window, an idle value of 9.2 and a third entry of 100
    // give 100 + ceil(10.2 * 2) = 121.
    const int hours = sunday->second.count;
    const IdleGold& idle = Running<IdleGold>();
    week.sundayRewardData->mCount_ =
        variant == Variant::ePage
            ? idle.GetCurStageGoldCountPerHour() * hours
            : goldSells[2]->mCount +
                  static_cast<int>(std::ceil((idle.GetTimeCollecGoldVal(false) + 1.f) * static_cast<float>(hours)));
    return week;
}
