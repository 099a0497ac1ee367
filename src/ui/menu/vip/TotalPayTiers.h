#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/collections/Shared.h"

class BaseItemData;
class RewardItems;
class TotalPay;
namespace engine {
class Text;
}

/// The rules that both windows of the spending tiers share: which event a player sees, the thresholds, the store's
/// price style, the awards of a tier and its claim. Dollar amounts become store-currency amounts by the rate of the
/// reference product, the gold supply, whose price stands for 0.99 dollars.
namespace total_pay {

/// True while the player is in the new players' own event.
bool IsNewUser();
/// The event record that the player sees; null without one.
std::shared_ptr<TotalPay> ActiveRecord();
/// What the player paid while the event runs, in US dollars.
float DollarTotal();
/// The tiers claimed in the player's event.
std::vector<int>& Claimed();
bool IsClaimed(int tier);
/// Store-currency units per dollar; 1 when the store has not told its prices.
float Rate();
/// The amount in the reference product's price style, its currency sign around the number, written as the shop writes
/// its prices: "$5" for a whole amount, "$4.99" otherwise.
std::string PriceText(float amount);
/// A tier's threshold in dollars; the new players' own table applies while their event lasts three days or less.
/// Past the table's rows, none.
std::optional<float> ThresholdUsd(int tier, bool newUser, bool ownTable);
/// Gold, then gems, then goods and equipment, each piece of equipment its own record.
SharedList<BaseItemData> AwardsOf(const RewardItems& rewards);
/// The time left as the events write it: days and hours, hours and minutes, minutes and seconds, or seconds.
std::string RemainingText(int64_t seconds);
/// Writes the time left of an event that ends at `endTime` (server seconds) into `label` by `format`. Once it has
/// ended: the ended text, `endTime` -1 so that it is said once, and the expired notice, whose close runs `expired`.
/// True while the event runs.
bool RedrawTimeLeft(engine::Text& label, const std::string& format, int64_t& endTime, std::function<void()> expired);

/// Claims a tier once: with the server its reply's goods, else `awards`; saves, fires "CheckTotalPayMark", shows
/// the goods after `showDelay` seconds and tracks them. `done` hears whether the tier was claimed.
void ClaimTier(int tier, const SharedList<BaseItemData>& awards, float showDelay, bool trackNewRecharge,
               bool trackLocalMoreLife, std::function<void(bool)> done);

}  // namespace total_pay
