/*
 * Holds the shared rules of the total-pay tiers: which record, spending total and claimed list
 * apply, how amounts are priced, and how a tier is claimed. Nearly every choice starts from
 * IsNewUser, which switches between two parallel sets of data. A claim takes its awards from the
 * caller or from the server, and both paths end in the same finishing step, which marks the tier,
 * saves, shows the rewards and tracks them.
 */
#include "ui/menu/vip/TotalPayTiers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "data/Tables.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/offers/EventCounters.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/PersonFields.h"
#include "game/sync/ServerSync.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "net/convert/RewardSets.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Offers.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/SpendingSections.h"
#include "services/sdk/KeloSdk.h"
#include "tables/NewUserTotalPayTier.h"
#include "tables/TotalPayTier.h"
#include "ui/widgets/session/UI_Date_Update.h"

namespace total_pay {
namespace {

constexpr float kReferenceDollars = 0.99f;
constexpr int kEndedText = 75;

}  // namespace

bool IsNewUser() {
    return Manager<PersonFields>().mIsNewUser7Day;
}

std::shared_ptr<TotalPay> ActiveRecord() {
    const TimedOffers& offers = Running<TimedOffers>();
    return IsNewUser() ? offers.mNewUserTotalPayData : offers.mTotalPayData;
}

float DollarTotal() {
    const EventCounters& counters = Manager<EventCounters>();
    return IsNewUser() ? counters.mNewTotalPayUsd : counters.mTotalPayUsd_;
}

// Returns the live list, not a copy: ClaimTier appends to it and so changes the counters that are
// then saved.
std::vector<int>& Claimed() {
    EventCounters& counters = Manager<EventCounters>();
    return IsNewUser() ? counters.mNewUserTotalPayRewards_ : counters.mTotalPayRewardGettedIndexs_;
}

bool IsClaimed(int tier) {
    const std::vector<int>& claimed = Claimed();
    return std::find(claimed.begin(), claimed.end(), tier) != claimed.end();
}

// Gives the local price of one dollar, taken from a reference product that counts as 0.99 dollars.
// A local price of 1.98 gives 2.0. Without the product, or with a price of zero or less, the rate
// is 1 and amounts stay in dollars.
float Rate() {
    const auto reference = Running<Purchases>().GetChargeInfoByType(ChargeType::eSupplyGold);
    if (!reference || reference->price_amount <= 0.f) return 1.f;
    return reference->price_amount / kReferenceDollars;
}

std::string PriceText(float amount) {
    // The amount as the store writes its prices: whole amounts without cents ("5", not "5.00"), others to the cent.
    const long long cents = std::llround(static_cast<double>(amount) * 100.0);
    const std::string number = cents % 100 == 0 ? fmt::format("{}", cents / 100)
                                                : fmt::format("{}.{:02}", cents / 100, std::llabs(cents % 100));
    const auto reference = Running<Purchases>().GetChargeInfoByType(ChargeType::eSupplyGold);
    if (!reference || reference->price_real.empty()) return "$" + number;
    // The reference product's price text serves as the pattern, so the number takes on the store's
    // own currency style.
    return ChargePoints::ReplacePrice2(reference->price_real, number);
}

// The new-user table is used only when both flags are set; otherwise the general one answers.
// Tiers count from 0, so a table of 5 rows accepts 0 to 4 and gives no value for -1 or 5.
std::optional<float> ThresholdUsd(int tier, bool newUser, bool ownTable) {
    const TableId table = newUser && ownTable ? tables::NewUserTotalPayTier::kTable : tables::TotalPayTier::kTable;
    if (tier < 0 || tier >= RowCount(table)) return std::nullopt;
    return newUser && ownTable ? Cell(tables::NewUserTotalPayTier::Usd, tier) : Cell(tables::TotalPayTier::Usd, tier);
}

SharedList<BaseItemData> AwardsOf(const RewardItems& rewards) {
    SharedList<BaseItemData> awards;
    if (rewards.gold() != 0) awards.push_back(ItemData::CreateGoldItem(static_cast<int>(rewards.gold())));
    if (rewards.diamond() != 0) awards.push_back(ItemData::CreateDiamondItem(static_cast<int>(rewards.diamond())));
    // Only goods and equipments are copied into the message to convert, since gold and gems were
    // added above and would otherwise be listed twice.
    RewardItems rest;
    *rest.mutable_goods() = rewards.goods();
    *rest.mutable_equipments() = rewards.equipments();
    for (auto& record : RewardSets::ConvertFrom(rest)) awards.push_back(std::move(record));
    return awards;
}

std::string RemainingText(int64_t seconds) {
    return Calendar::GetTimeStr(static_cast<int32_t>(seconds));
}

// Draws the countdown and returns true while time is left. On expiry it overwrites the caller's
// end time with -1, shows the ended text and opens the expiry window. A further call would open
// that window again, so the caller must stop at the first false.
bool RedrawTimeLeft(engine::Text& label, const std::string& format, int64_t& endTime, std::function<void()> expired) {
    const int64_t remaining = endTime - Calendar::GetTimeStamp(false);
    if (remaining > 0) {
        label.SetText(Format(format, RemainingText(remaining)));
        return true;
    }
    endTime = -1;
    label.SetText(Tips::GetShowText(kEndedText));
    UI_Date_Update::ShowTimeExpiredWindow(std::move(expired));
    return false;
}

void ClaimTier(int tier, const SharedList<BaseItemData>& awards, float showDelay, bool trackNewRecharge,
               bool trackLocalMoreLife, std::function<void(bool)> done) {
    if (IsClaimed(tier)) return;
    const bool newUser = IsNewUser();
    // Shared by both paths, and copied into the server callback because that runs after ClaimTier
    // has returned. The tier is marked and saved before done and the refresh message, so whoever
    // reacts to them already sees it as claimed.
    const auto finish = [tier, showDelay, newUser, done](const SharedList<BaseItemData>& rewards, bool fromServer,
                                                         bool trackMoreLife) {
        Claimed().push_back(tier);
        SpendingSections::SaveTotalPayData(CurrentArchive(), true);
        if (done) done(true);
        UI_Manager::Refresh("CheckTotalPayMark");
        Manager<SessionServices>().WaitToShowRewards(rewards, showDelay, "gem_TotalPay");
        Manager<ServerSync>().Sync();
        // Tiers count from 0 in the code but from 1 in the events: tier 0 is sent as "Recharge_1".
        analytics::TrackEvent(newUser ? "Newrecharge" : "Recharge", Format("text,Recharge_{0}", tier + 1));
        for (const auto& record : rewards) {
            const auto* item = dynamic_cast<const ItemData*>(record.get());
            if (!item || item->mBaseItemType_ != BaseItemType::eItem) continue;
            Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_, "offerGift_totalPay", item->mCount_,
                                                              true, false);
            // This item gets a second event under its own source: always for server rewards, and
            // for local ones only if the caller asked for it.
            if (item->mItemType_ == ItemType::eMoreLife && (fromServer || trackMoreLife))
                Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_, "getmorelife_TotalPayReward",
                                                                  item->mCount_, false, false);
        }
    };
    if (!*SessionFlags::IsUseTcp) return finish(awards, false, trackLocalMoreLife);
    PlaneTcpOp::GetTotalPayReward(
        tier, [tier, newUser, trackNewRecharge, finish, done](const std::optional<SharedList<BaseItemData>>& rewards) {
            // No rewards means the request failed. The tier was not marked, so it can be claimed
            // again, and done hears false.
            if (!rewards) {
                Running<Tips>().ShowTips(Tips::kSilentTip);
                if (done) done(false);
                return;
            }
            if (newUser && trackNewRecharge)
                KeloSdk::Instance().TrackVelkEvent(Format("new_recharge{0}", tier + 1), "");
            finish(*rewards, true, false);
        });
}

}  // namespace total_pay
