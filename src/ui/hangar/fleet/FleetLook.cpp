/*
 * Writes costs and switches buttons for the windows that sell or upgrade planes and pilots,
 * reading what is held from Wallet, Storage and PlayerProgress at each call. The functions keep no
 * state of their own. Views come in as handles, and an empty one is skipped, so a window can pass
 * just the parts it has. What the cost functions return feeds ShowUpgradeLook, which needs the
 * button's interactable flag set beforehand.
 */
#include "ui/hangar/fleet/FleetLook.h"

#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Strings.h"
#include "game/session/Counts.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/ChargePoints.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace fleet_look {

bool ShowGoldCost(Text& text, int cost) {
    const bool enough = Running<Wallet>().GoldCount() >= cost;
    text.SetText(enough ? Counts::CountText(cost) : Format("<color=#FF0000>{0}</color>", Counts::CountText(cost)));
    return enough;
}

bool ShowMaterialCost(Text& text, const std::string& pattern, const ItemData* held, int cost) {
    // No stack counts as 0 held with an empty name, so a cost of 0 is still enough.
    const int count = held ? held->mCount_ : 0;
    const bool enough = count >= cost;
    const std::string name = held ? held->mName_() : std::string();
    // The pattern's slots are {0} name, {1} held and {2} needed; holding 3 of 5 takes the short
    // variant.
    text.SetText(Format(enough ? pattern : ItemLook::ShortOfFormat(pattern), name, Counts::CountText(count),
                        Counts::CountText(cost)));
    return enough;
}

void Hide(std::initializer_list<Handle<Button>> buttons) {
    for (const Handle<Button>& button : buttons)
        if (button) button->GetNode().SetActive(false);
}

void ShowBuyButtons(const BuyButtons& views, UnlockType type, int price, bool owned, bool daySign) {
    // Hiding all five first lets the same views be drawn again after a purchase, when `owned` ends
    // the work here.
    Hide({views.gold, views.gem, views.pay, views.daily, views.weekCoins});
    if (owned) return;
    const auto show = [](const Handle<Button>& button) {
        if (button) button->GetNode().SetActive(true);
    };
    switch (type) {
        case UnlockType::eDiamond:
            show(views.gem);
            if (views.gemPrice) views.gemPrice->SetText(Counts::CountText(price));
            break;
        case UnlockType::eBillingPoint:
            show(views.pay);
            break;
        case UnlockType::eDaySign:
            if (daySign) {
                show(views.daily);
                break;
            }
            // With `daySign` false the same price is shown as gold.
            [[fallthrough]];
        case UnlockType::eGold:
            show(views.gold);
            if (views.goldPrice) views.goldPrice->SetText(Counts::CountText(price));
            break;
        case UnlockType::eWeekRewardObj:
            show(views.weekCoins);
            if (views.weekCoinPrice) ShowWeekCoins(*views.weekCoinPrice, price);
            break;
        default:
            break;
    }
}

void ShowWeekCoins(Text& text, int price) {
    const auto stack = Running<Storage>().GetStorageItemByType(ItemType::eWeekCoin);
    const int held = stack ? stack->mCount_ : 0;
    text.SetText(Format(held < price ? "<color=#FF0000>{0}</color>/{1}" : "{0}/{1}", Counts::CountText(held),
                        Counts::CountText(price)));
}

bool ShowUpgradeState(const UpgradeState& views, int level, bool atHighest, bool owned) {
    const auto show = [](const Handle<Node>& node, bool shown) {
        if (node) node->SetActive(shown);
    };
    if (atHighest) {
        show(views.upgrade, false);
        show(views.notUpgrade, false);
        show(views.material, false);
        show(views.maxLevel, true);
        return false;
    }
    // Level 5 at rank 4 is too high and asks for level 6, while level 4 at rank 4 can still be
    // raised. A record not owned shows neither button, yet its costs are drawn.
    const bool tooHigh = Running<PlayerProgress>().mRankLevel_ < level;
    show(views.upgrade, !tooHigh && owned);
    show(views.notUpgrade, tooHigh && owned);
    // The level needed stands in the words where its language puts it, "Needs player level 2", in red.
    if (tooHigh && views.needLevel) views.needLevel->Format(Format("<color=#FF4D6D>{0}</color>", level + 1));
    show(views.material, true);
    show(views.maxLevel, false);
    return true;
}

std::optional<int> ChargeTypeOf(const std::string& payId) {
    const auto id = TryParse<int>(payId);
    // Text that does not parse ends here, so callers can pass an event's text on as it came.
    if (!id) return std::nullopt;
    return Running<ChargePoints>().GetChargeInfoTypeFromPayId(*id);
}

void ShowUpgradeLook(Button& upgrade, bool costHeld) {
    button_look::ShowCanAct(upgrade.GetNode(), upgrade.IsInteractable() && costHeld);
}

}  // namespace fleet_look
