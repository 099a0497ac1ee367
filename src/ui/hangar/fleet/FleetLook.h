#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "data/items/UnlockType.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class ItemData;

/// What the plane and pilot windows draw alike.
namespace fleet_look {

/// The gold that the next level costs, red while it is not held; whether it is held.
bool ShowGoldCost(Text& text, int cost);
/// The material's name, held and needed by the label's own pattern, or with the count in red while short; whether
/// enough is held.
bool ShowMaterialCost(Text& text, const std::string& pattern, const ItemData* held, int cost);
void Hide(std::initializer_list<Handle<Button>> buttons);
/// The upgrade button looks able only while upgrades are open (it takes presses) and the next level's cost is held.
void ShowUpgradeLook(Button& upgrade, bool costHeld);
/// The week coins held over the price, the held ones red while short.
void ShowWeekCoins(Text& text, int price);

/// The buttons that buy a plane or a pilot, one for each kind of price.
struct BuyButtons {
    Handle<Button> gold, gem, pay, daily, weekCoins;
    Handle<Text> goldPrice, gemPrice, weekCoinPrice;
};
/// Hides them all, then shows the one of the price's kind while the record is not owned. A day-sign price shows the
/// daily reward button when `daySign` allows it, and is sold for gold otherwise. The store's price is the caller's.
void ShowBuyButtons(const BuyButtons& views, UnlockType type, int price, bool owned, bool daySign);

/// The parts of an upgrade window that say whether another level can be bought.
struct UpgradeState {
    Handle<Node> upgrade, notUpgrade, material, maxLevel;
    Handle<Text> needLevel;
};
/// At the highest level only the maximum shows. Above the player's level an owned record shows the player level that
/// it needs, which is its own plus 1 in the player's counting; else the upgrade button shows while it is owned.
/// False when there is no cost to draw.
bool ShowUpgradeState(const UpgradeState& views, int level, bool atHighest, bool owned);
/// The charge type of a payment event's text, which is its pay id; nothing for a text that is no number.
std::optional<int> ChargeTypeOf(const std::string& payId);

}  // namespace fleet_look
