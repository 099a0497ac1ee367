/*
 * Carries out the hangar's purchases and level raises on the shared roster, wallet and storage.
 * BuyPlane and BuyPilot settle the currency, check the balance and pack every change into a `book`
 * closure, which ServerFirst runs at once or on the server's consent. UpgradePilot follows the
 * same pattern with an order of steps that depends on the switch, while UpgradePlane books at once
 * and leaves the server to the batch and the sync. In each of them the price is taken, the record
 * changed, its section saved and the spending reported as a negative amount.
 */
#include "game/state/FleetDeals.h"

#include <array>

#include "data/Tables.h"
#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "data/tasks/DailyTaskType.h"
#include "data/tasks/NoviceTaskData.h"
#include "engine/core/base/Format.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Payments.h"
#include "game/session/HangarRequests.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ServerSync.h"
#include "game/sync/TaskBook.h"
#include "game/sync/Tips.h"
#include "game/sync/UpgradeBatches.h"
#include "net/convert/RewardSets.h"
#include "net/http/HTTPSendClient.h"
#include "protocol/common/Items.pb.h"
#include "tables/PilotUpgrade.h"
#include "tables/PlaneUpgrade.h"

namespace fleet_deals {
namespace {

constexpr int kNotEnoughWeekCoinsTip = 77;
constexpr bool kLocalSave = true;
/// The planes whose early levels are counted for the analytics, and up to which count.
constexpr int kCountedFreePlanes = 2;
constexpr int kMostCountedFreeUpgrades = 10;
constexpr int kFirstReportedFreeUpgrades = 3;

/// Plane row to the offer window that sells it; the other planes are not sold in the store.
constexpr std::array<std::pair<int, std::string_view>, 5> kFighterPacks = {{
    {6, "UI_OfferGift_FighterPack"},
    {8, "UI_OfferGift_FighterPack_Dark"},
    {11, "UI_OfferGift_FighterPack_Light"},
    {13, "UI_OfferGift_FighterPack_Sage"},
    {14, "UI_OfferGift_FighterPack_Walker"},
}};

template <class Column>
LevelCost CostAt(Column gold, Column material, TableId table, int level) {
    // Levels count from 1 and rows from 0: level 1 reads row 0, and in a table of 50 rows level 50
    // reads row 49 while level 51 gets a zero cost. Zero therefore does not mean that a raise is
    // allowed; the level limits are checked elsewhere.
    const int row = level - 1;
    if (row < 0 || row >= RowCount(table)) return {};
    return {Cell(gold, row), Cell(material, row)};
}

void Take(ItemType currency, int price, std::string_view eventName = {}) {
    Running<Storage>().ConsumeStorageItem(currency, price, kLocalSave, eventName);
}

/// Asks the server when the switch is on; `book` runs on its word, or at once with the switch off.
void ServerFirst(const std::function<void(ServerRequests::Done)>& ask, std::function<void()> book) {
    if (!*SessionFlags::IsUseTcp) return book();
    // The closure moves into the reply's callback and keeps alive whatever it captured until the
    // answer comes. A refusal never runs it, so nothing is taken or marked as owned.
    ask([book = std::move(book)](bool success) {
        if (success) return book();
        Running<Tips>().ShowTips(Tips::kSilentTip);
    });
}

/// The gold that a plane's level took, and the first levels of the two planes that a new player flies.
void DoUpgradePlaneCoinDot(const PlayerPlaneData& plane, int gold) {
    analytics::TrackOwnEvent("plane_up_coins", "value," + std::to_string(gold));
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    // Both planes share one counter: two levels on row 0 and one on row 1 make three. It stops at
    // ten, so each of the two events below can match only once as the count climbs, and later
    // raises no longer write the section.
    if (plane.mDataIndex_ < kCountedFreePlanes && counters.mFreePlaneUpgradeTimes_ < kMostCountedFreeUpgrades) {
        ++counters.mFreePlaneUpgradeTimes_;
        if (counters.mFreePlaneUpgradeTimes_ == kFirstReportedFreeUpgrades)
            analytics::TrackEvent("free_plane_upgrade_3_times");
        if (counters.mFreePlaneUpgradeTimes_ == kMostCountedFreeUpgrades)
            analytics::TrackEvent("free_plane_upgrade_10_times");
        SaveSection(ArchiveSection::eAnalyticsCounters);
    }
}

}  // namespace

LevelCost PlaneLevelCost(int level) {
    return CostAt(tables::PlaneUpgrade::Gold, tables::PlaneUpgrade::Material, tables::PlaneUpgrade::kTable, level);
}

LevelCost PilotLevelCost(int level) {
    return CostAt(tables::PilotUpgrade::Gold, tables::PilotUpgrade::Material, tables::PilotUpgrade::kTable, level);
}

bool ArePlaneUpgradesOpen() {
    return Running<PlayerProgress>().mAchieveStage_ >= UnlockStages::UL_PlaneUpgrade ||
           Manager<UnlockStages>().UnlockPlaneUpgradeAhead();
}

bool ArePilotUpgradesOpen() {
    return Running<PlayerProgress>().mAchieveStage_ >= UnlockStages::UL_PilotUpgrade;
}

bool PlaneLevelMayRise(int level) {
    const PlayerProgress& progress = Running<PlayerProgress>();
    return progress.mRankLevel_ >= level && progress.mMaxRankLevel_ >= level;
}

bool PilotLevelMayRise(int level) {
    // The limit is strict because the level is the one before the raise: with a maximum of 30,
    // level 29 may rise and level 30 may not.
    return Running<PlayerProgress>().mRankLevel_ >= level && level < Running<Roster>().mPilotMaxLevel_;
}

ItemType CurrencyOf(UnlockType kind, bool noviceWeek) {
    switch (kind) {
        case UnlockType::eDiamond:
            return ItemType::eDiamond;
        case UnlockType::eGold:
            return ItemType::eGold;
        case UnlockType::eDaySign:
            // BuyPlane passes false and BuyPilot passes true, so a plane of this kind sells for
            // gold while a pilot of this kind gets eNone and cannot be bought with goods.
            return noviceWeek ? ItemType::eNone : ItemType::eGold;
        case UnlockType::eWeekRewardObj:
            return ItemType::eWeekCoin;
        default:
            return ItemType::eNone;
    }
}

int Held(ItemType currency) {
    const Wallet& wallet = Running<Wallet>();
    switch (currency) {
        case ItemType::eGold:
            return wallet.GoldCount();
        case ItemType::eDiamond:
            return wallet.DiamondCount();
        default: {
            // Other goods are counted from their storage stack; having no stack is the same as
            // holding zero.
            const auto stack = Running<Storage>().GetStorageItemByType(currency);
            return stack ? stack->mCount_ : 0;
        }
    }
}

bool CheckCanPay(ItemType currency, int price) {
    // An exact balance is enough: 100 held pays a price of 100. Nothing is taken here; that is
    // left to the booking step.
    if (Held(currency) >= price) return true;
    Tips& tips = Running<Tips>();
    switch (currency) {
        case ItemType::eGold:
            tips.ShowTips(Tips::kNotEnoughGoldTip, HangarRequests::CheckGoldSupply());
            break;
        case ItemType::eDiamond:
            tips.ShowTips(Tips::kNotEnoughGemsTip, true);
            break;
        // The purchases in this file reach this branch only with week coins, since eNone is turned
        // away before the check.
        default:
            tips.ShowTips(kNotEnoughWeekCoinsTip, true);
            break;
    }
    return false;
}

void BuyPlane(const std::shared_ptr<PlayerPlaneData>& plane, std::string_view weekCoinAction,
              std::function<void()> onBought) {
    // A missing or already owned plane, like a price that is not paid in goods below, ends the
    // call silently and `onBought` is not run.
    if (!plane || plane->mGotTag_) return;
    const ItemType currency = CurrencyOf(plane->mCostType_, false);
    if (currency == ItemType::eNone) return;
    const int price = plane->mCostVal_;
    if (!CheckCanPay(currency, price)) return;
    const int index = plane->mDataIndex_;
    // Everything is captured by value because the reply may come after this call has returned. The
    // action name is copied into a string for that reason: a view could outlive its text. Price
    // and currency stay those that were checked above.
    const auto book = [plane, currency, price, index, action = std::string(weekCoinAction),
                       onBought = std::move(onBought)] {
        // Taken here before the reply's balances are set, which then agree with the server's.
        AnalyticsEvents& events = Manager<AnalyticsEvents>();
        if (currency == ItemType::eDiamond) {
            // Gems carry an event name with the plane's index, such as gem_BuyPlane_8 for index 8;
            // gold and week coins are taken without one.
            Take(currency, price, Format("gem_BuyPlane_{0}", index));
        } else {
            Take(currency, price);
        }
        // Ownership is set before the save and the sync, so that both already see the plane as
        // owned.
        plane->mGotTag_ = true;
        Running<Roster>().SetPlaneAbUpdateDirty();
        SaveSection(ArchiveSection::ePlanes);
        Manager<ServerSync>().Sync();
        if (currency == ItemType::eGold) {
            analytics::TrackOwnEvent("unlock_plan_coins", "value," + std::to_string(price));
            events.GoodsChangeByTypeDoDot(ItemType::eGold, "buy_plane", -price, false, false);
        } else if (currency == ItemType::eDiamond) {
            analytics::TrackOwnEvent("unlock_plane_gems", "value," + std::to_string(price));
            events.GoodsChangeByTypeDoDot(ItemType::eDiamond, "buy_plane", -price, false, false);
        } else {
            events.GoodsChangeByTypeDoDot(ItemType::eWeekCoin, action, -price, false, false);
        }
        // Last, so that a window refreshed by the callback reads the new balance and ownership.
        if (onBought) onBought();
    };
    ServerFirst([index](ServerRequests::Done done) { Server().BuyPlane(index, std::move(done)); }, book);
}

// Works like BuyPlane, except that the sale decides whether the unlock event is sent and under
// which name week coins are reported.
void BuyPilot(const std::shared_ptr<PilotData>& pilot, PilotSale sale, std::function<void()> onBought) {
    if (!pilot || pilot->mGotTag_) return;
    const ItemType currency = CurrencyOf(pilot->mCostType_, true);
    if (currency == ItemType::eNone) return;
    const int price = pilot->mCostVal_;
    if (!CheckCanPay(currency, price)) return;
    const int index = pilot->mDataIndex_;
    // The sale's action name is a view, so it is copied into a string that lasts until the reply.
    const auto book = [pilot, currency, price, index, report = sale.reportUnlock,
                       weekCoins = std::string(sale.weekCoinAction), onBought = std::move(onBought)] {
        AnalyticsEvents& events = Manager<AnalyticsEvents>();
        const std::string value = "value," + std::to_string(price);
        if (currency == ItemType::eDiamond) {
            Take(currency, price, Format("gem_BuyPilot_{0}", index));
            if (report) analytics::TrackEvent("unlock_pilot_gems", value);
        } else {
            Take(currency, price);
            // Week coins send no unlock event even when reporting is on; they appear only in the
            // goods change below.
            if (report && currency == ItemType::eGold) analytics::TrackEvent("unlock_pilot_coins", value);
        }
        pilot->mGotTag_ = true;
        Running<Roster>().SetPilotAbUpdateDirty();
        SaveSection(ArchiveSection::ePilots);
        events.GoodsChangeByTypeDoDot(currency, currency == ItemType::eWeekCoin ? weekCoins : "buy_pilot", -price,
                                      false, false);
        if (onBought) onBought();
    };
    // Gold and week coins go to the server as well as gems: a pilot that it never sold would be gone at the next
    // login, which takes the server's word on who is owned.
    ServerFirst([index](ServerRequests::Done done) { Server().BuyPilot(index, std::move(done)); }, book);
}

void PayForPilot(const PilotData& pilot) {
    // For this kind of price mCostVal_ is a pay id and not an amount, so no balance is checked and
    // nothing is marked as owned here.
    if (pilot.mCostType_ != UnlockType::eBillingPoint) return;
    const std::string payload = HTTPSendClient::UEncrypt(RewardSets::NewPaymentItems().SerializeAsString());
    // The purchase road takes it from here: the store, the server's word on the order, and the pilot.
    Manager<Payments>().PayWithPayload(pilot.mCostVal_, payload);
}

std::shared_ptr<PilotData> PilotOfPayId(int payId) {
    for (const auto& [type, pilot] : Running<Roster>().mAllPilotDataDic_) {
        // The price kind is tested along with the value because other pilots keep an amount in the
        // same field: one sold for 500 gold must not answer to pay id 500.
        if (pilot && pilot->mCostType_ == UnlockType::eBillingPoint && pilot->mCostVal_ == payId) return pilot;
    }
    return nullptr;
}

void UpgradePilot(const std::shared_ptr<PilotData>& pilot, PilotUpgradeSteps steps) {
    if (!pilot) return;
    const ItemType material = pilot->mMaterialType_;
    // Read once and captured, so that the order of steps inside `book` agrees with the way the
    // request was made, even if the switch changes before the reply.
    const bool onServer = *SessionFlags::IsUseTcp;
    const auto book = [pilot, material, onServer, steps = std::move(steps)] {
        // Clicks do not wait for one another's answers: each pays for the level that it raises, as the server
        // charges them in turn.
        const LevelCost cost = PilotLevelCost(pilot->mLv_);
        const auto raise = [&] {
            ++pilot->mLv_;
            Running<Roster>().SetPilotAbUpdateDirty();
            SaveSection(ArchiveSection::ePilots);
        };
        if (steps.cheer) steps.cheer();
        // Exactly one of the two calls to `raise` runs. With a server the level is saved before
        // the goods are taken; without one it follows materialTaken, so that callback still sees
        // the old level.
        if (onServer) raise();
        Take(ItemType::eGold, cost.gold);
        Take(material, cost.material);
        AnalyticsEvents& events = Manager<AnalyticsEvents>();
        events.GoodsChangeByTypeDoDot(material, "upgrade_pilot", -cost.material, false, false);
        if (steps.materialTaken) steps.materialTaken();
        if (!onServer) raise();
        if (steps.raised) steps.raised();
        events.GoodsChangeByTypeDoDot(ItemType::eGold, "pilot_upgrade", -cost.gold, false, false);
        // The level has been raised by now, so going from 4 to 5 is reported as
        // pilot_upgrade_level_5, with the cost that was read for level 4.
        events.GoodsChangeByTypeDoDot(material, Format("pilot_upgrade_level_{0}", pilot->mLv_), -cost.material, false,
                                      false);
    };
    if (!onServer) return book();
    // On a refusal `book` is dropped whole: no voice or effect, no cost and none of the window's
    // callbacks.
    Server().UpgradePilot(pilot->mDataIndex_, 1, [book](bool success) {
        if (success) book();
    });
}

// The returned view points at a string literal and stays valid for the whole run. Callers must
// expect an empty view, as for plane 7, which is not in the list.
std::string_view FighterPackOf(int planeIndex) {
    for (const auto& [plane, window] : kFighterPacks) {
        if (plane == planeIndex) return window;
    }
    return {};
}

bool IsPlaneProduct(int chargeType) {
    // The number is cast without a range check; a value that matches no listed type falls to the
    // default and gives false. A new product that brings a plane has to be added here to be
    // recognised.
    switch (static_cast<ChargeType>(chargeType)) {
        using enum ChargeType;
        case ePlaneGoddess:
        case eFighterPack:
        case eDarkFighterPack:
        case ePlaneDark:
        case eComeBackGiftPack2:
        case eComeBackGiftPack3:
        case eLightFighterPack:
        case ePlaneLight:
        case ePlaneSage:
        case eSageFighterPack:
        case eFighterPackOff:
        case eDarkFighterPackOff:
        case eLightFighterPackOff:
        case eSageFighterPackOff:
        case eMirrorkFighterPack:
            return true;
        default:
            return false;
    }
}

bool IsPilotProduct(int chargeType) {
    const auto type = static_cast<ChargeType>(chargeType);
    return type == ChargeType::ePilot4 || type == ChargeType::ePilot5 || type == ChargeType::ePilot6;
}

// The cost comes from the caller and must belong to the level before the raise; neither the
// balance nor the level limit is checked here.
void UpgradePlane(const std::shared_ptr<PlayerPlaneData>& plane, LevelCost cost) {
    if (!plane) return;
    Take(ItemType::eGold, cost.gold);
    Take(ItemType::eMaterialPlane, cost.material);
    UpgradeBatches& batches = Manager<UpgradeBatches>();
    // A window opened over this one may have started a batch of another plane; this level starts one of its own.
    if (batches.mUpgradePlane != plane) batches.InitPlaneUpgradeData(plane);
    // The batch is told of the level before mLv_ changes, so a batch started just above sees the
    // plane at its old level.
    batches.PlaneUpgrade(cost.gold, cost.material);
    ++plane->mLv_;
    Running<Roster>().SetPlaneAbUpdateDirty();

    TutorialFlags& tutorial = Manager<TutorialFlags>();
    // Only the first plane raise passes here: the flag is set and saved, and also sent to the
    // server when the switch is on.
    if (!tutorial.mUpgradePlaneTag_) {
        tutorial.mUpgradePlaneTag_ = true;
        SaveSection(ArchiveSection::eOtherInfo);
        if (*SessionFlags::IsUseTcp) Server().UpdateTeachVars();
    }
    // After the raise, so that the saved section and the sync carry the new level.
    SaveSection(ArchiveSection::ePlanes);
    Manager<ServerSync>().Sync();

    TaskBook& tasks = Running<TaskBook>();
    tasks.UpdateWeekTaskProgress(DailyTaskType::eUpgradePlane, 1, false);
    tasks.UpdateDailyTaskByType(DailyTaskType::eUpgradePlane, 1);
    tasks.SetCompleteCountByTaskType(NoviceSevenDayTaskType::NST_eUpgradePlane, 1);

    DoUpgradePlaneCoinDot(*plane, cost.gold);
    AnalyticsEvents& events = Manager<AnalyticsEvents>();
    events.GoodsChangeByTypeDoDot(ItemType::eGold, "plane_upgrade", -cost.gold, false, false);
    // The name holds the level reached: raising from 7 to 8 reports plane_upgrade_level_8.
    events.GoodsChangeByTypeDoDot(ItemType::eMaterialPlane, Format("plane_upgrade_level_{0}", plane->mLv_),
                                  -cost.material, false, false);
}

}  // namespace fleet_deals
