#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/items/ItemType.h"
#include "data/items/UnlockType.h"

class PilotData;
class PlayerPlaneData;

/// What the hangar's plane and pilot windows charge for: buying a plane or a pilot with goods, raising a pilot, and
/// the costs of the next level. The selection windows and the upgrade windows buy alike, so it is written once here.
///
/// With the server switch on, a purchase or a pilot's level is asked of the server first and booked here only on its
/// word; the reply's balances then overrule ours. With the switch off it is booked at once.
namespace fleet_deals {

struct LevelCost {
    int gold = 0;
    int material = 0;
};

/// What raising a plane or a pilot from that level costs; nothing past the tables' end.
LevelCost PlaneLevelCost(int level);
LevelCost PilotLevelCost(int level);
/// Planes can be raised: the stage is reached, or a premium plane is owned.
bool ArePlaneUpgradesOpen();
bool ArePilotUpgradesOpen();
/// Whether the player's level lets a plane or a pilot at that level rise one more: a piece may not pass the player,
/// nor the highest level. The upgrade windows say why not; the buttons that open them look unable to act.
bool PlaneLevelMayRise(int level);
bool PilotLevelMayRise(int level);

/// The currency that a price kind is paid in; eNone for a store product and for the daily reward plane of the
/// novice week. A sign-in plane sells for gold once that week is over.
ItemType CurrencyOf(UnlockType kind, bool noviceWeek);
/// Gold, gems or week coins held.
int Held(ItemType currency);
/// Whether the price is held; if not, shows why: the gold or gem shortage with its shop, or the week-coin tip.
bool CheckCanPay(ItemType currency, int price);

/// Everything that a purchase changes but the window: the price taken, the record owned and saved, the analytics.
/// `onBought` runs after that, and only when the purchase stands; a refusal takes nothing and says nothing.
/// `weekCoinAction` is the name under which week coins are reported as spent.
void BuyPlane(const std::shared_ptr<PlayerPlaneData>& plane, std::string_view weekCoinAction,
              std::function<void()> onBought);
/// The upgrade window also reports the unlock to the analytics; the selection window names week coins differently.
struct PilotSale {
    std::string_view weekCoinAction = "buy_pilot";
    bool reportUnlock = true;
};
void BuyPilot(const std::shared_ptr<PilotData>& pilot, PilotSale sale, std::function<void()> onBought);
/// Hands a pilot with a store price to the purchase road; the pilot comes with the payment's refresh event.
void PayForPilot(const PilotData& pilot);
/// The pilot whose store price that pay id is, or null.
std::shared_ptr<PilotData> PilotOfPayId(int payId);

/// What the upgrade window does as a pilot's level is raised, each at its place among the step's own changes.
struct PilotUpgradeSteps {
    /// First of all: the voice and the effect.
    std::function<void()> cheer;
    /// Once the gold and the material are taken and the material reported: the material's data read again.
    std::function<void()> materialTaken;
    /// Once the level stands and is saved, before the prices are reported: what shows the level.
    std::function<void()> raised;
};
/// Raises a pilot one level, for the cost of the level that it has when the step runs; the caller has checked that
/// it is held. Without a server the step runs at once: the voice and the effect, the gold, the material, its report,
/// the material's data, the level and the save. With one it runs on the server's word, the level and the save first
/// after the voice and the effect; a refusal changes nothing.
void UpgradePilot(const std::shared_ptr<PilotData>& pilot, PilotUpgradeSteps steps);

/// The offer window that sells a plane with a store price; empty for a plane without one.
std::string_view FighterPackOf(int planeIndex);
/// The charge types of the products that bring a plane.
bool IsPlaneProduct(int chargeType);
bool IsPilotProduct(int chargeType);

/// Raising a plane one level: the price taken, the level raised and added to the window's batch, the tasks and the
/// analytics. The caller has checked that the cost is held.
void UpgradePlane(const std::shared_ptr<PlayerPlaneData>& plane, LevelCost cost);

}  // namespace fleet_deals
