#pragma once

#include <memory>

#include <string>
#include "data/rewards/Reward.h"

#include "engine/core/base/OrderedMap.h"

class ItemData;

/// The week of the sign-in as the sign-in table gives it: each day's reward, drawn once for the week where a day has
/// several, the chests of the newcomer's cycle and of every later one, and Sunday's reward apart.
struct SignInWeek {
    /// The table's rows.
    static constexpr int kNewcomerRow = 0;
    static constexpr int kNormalRow = 1;
    static constexpr int kFinalDay = 7;
    /// A stored choice is the day times this plus the candidate's place.
    static constexpr int kChoiceFactor = 10;

    /// The page draws among every candidate; the window leaves the last out until the first equipment skill is open.
    enum class Variant { ePage, eWindow };

    /// Reads the table, and stores a draw for each day that needs one.
    static SignInWeek Build(Variant variant);

    /// Goal days to the chest's reward, in the table's order.
    engine::OrderedMap<int, Reward> mNewcomerSignRewards;
    engine::OrderedMap<int, Reward> mNormalSignRewards;
    /// Day 1 to 7 to this week's reward.
    engine::OrderedMap<int, Reward> mWeekLoopSignRewards;
    /// Sunday's reward, its gold counted in hours of gold; null without one.
    std::shared_ptr<ItemData> sundayRewardData;
};

/// The text of a day's label in the table, for days 1 to 7; the key itself when it has no text.
std::string SignInDayTitle(int day);
