/*
 * Sells one supply at a time: gold, rare equipment or an epic piece. After Open, the caller runs
 * one of the three Show methods, which reveals its panel, works out the goods and keeps them with
 * the product in the window's fields. BuyGold and BuyEquipment later send exactly those kept goods
 * as the payment's payload, so what is shown and what is sold come from the same data. A payment
 * result for one of the supply types closes the window through ExitWindow.
 */
#include "ui/shop/offers/UI_OfferGift_YouNeed.h"

#include <cmath>
#include <string>
#include <vector>

#include "data/equipment/BaseEquipmentData.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/shop/SellInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/offers/SupplyOffers.h"
#include "game/payments/Purchases.h"
#include "game/session/Counts.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/IdleGold.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "protocol/common/Items.pb.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"

namespace {

using enum ChargeType;

void SetShown(Component* panel, bool shown) {
    if (panel) panel->GetNode().SetActive(shown);
}

std::shared_ptr<BaseEquipmentData> PieceOf(const std::pair<int, int>& pair) {
    // The pair is a data type and an index within it. The result is null when the item created
    // from them is not equipment, and the callers skip such a pair.
    return std::dynamic_pointer_cast<BaseEquipmentData>(Storage::CreateBaseItem(pair.first, pair.second, 1));
}

}  // namespace

Handle<UI_OfferGift_YouNeed> UI_OfferGift_YouNeed::Open() {
    const auto windows = UI_Manager::GetInstance();
    return windows ? windows->CreateAndAddWindowByName<UI_OfferGift_YouNeed>(kName) : nullptr;
}

void UI_OfferGift_YouNeed::Init() {
    // The callback holds a handle rather than the bare pointer, so a back key that comes after the
    // window has gone does nothing.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [self = Handle<UI_OfferGift_YouNeed>(this)] {
        if (self) self->ExitWindow();
    });
    Listen("PaymentResultWithPayload", [this](const std::string& payId) {
        // Compares the product's type, not the panel on show, so a result for any of the three
        // supplies closes the window.
        const int type = offer::ChargeTypeOf(offer::LenientPayId(payId));
        // The purchase road has ended a bought equipment supply.
        if (type == static_cast<int>(eSupplyEquipBlue) || type == static_cast<int>(eSupplyEquipPurple) ||
            type == static_cast<int>(eSupplyGold))
            ExitWindow();
    });
}

void UI_OfferGift_YouNeed::ShowOnly(Component* panel) {
    // One comparison per panel both shows the chosen one and hides the other two. A null panel
    // hides them all.
    SetShown(YouNeed_Coin.Get(), panel == YouNeed_Coin.Get());
    SetShown(YouNeed_RareEquip.Get(), panel == YouNeed_RareEquip.Get());
    SetShown(YouNeed_EpicEquip.Get(), panel == YouNeed_EpicEquip.Get());
}

void UI_OfferGift_YouNeed::ShowPrices(ChargeType type, Text* price, Text* origin) {
    // Kept for the purchase as well as for the labels. When no product is found it is null: the
    // labels keep their text and the buy methods return at once.
    mChargeInfo = Running<Purchases>().GetChargeInfoByType(type);
    if (!mChargeInfo) return;
    if (price) price->SetText(mChargeInfo->price_real);
    if (origin) origin->SetText(mChargeInfo->price_origin);
}

void UI_OfferGift_YouNeed::ShowGoldSupply() {
    analytics::TrackEvent("show_coins_supply", "");
    ShowOnly(YouNeed_Coin.Get());
    if (!YouNeed_Coin) return;
    YouNeed_CoinSAComponent& panel = *YouNeed_Coin;
    if (panel.Btn_Close)
        panel.Btn_Close->OnClick.Add(this, [] {
            // Does what ExitWindow does except for releasing equipment views, which this panel
            // never adds.
            Manager<CurrentBattle>().IsClickResponse = false;
            UI_Manager::GetInstance()->RemoveWindowByName(kName, true, 0.f);
        });
    if (panel.Btn_BuyCoin) panel.Btn_BuyCoin->OnClick.Add(this, [this] { BuyGold(); });
    const auto& packs = Running<ShopCatalogue>().GetGoldSellInfo();
    // The third pack is read only from a list of exactly three. With any other size the count
    // stays as it was, 0 at first, and the minimum below decides.
    if (packs.size() == 3) {
        // The third pack's count plus 4320 times the income rate raised by one, so a rate of 0
        // still adds 4320. With a rate of 10 and a pack of 20000 this is 20000 + 11 * 4320 =
        // 67520.
        supplyGoldCount =
            packs[2]->mCount +
            static_cast<int>(std::ceil((Running<IdleGold>().GetTimeCollecGoldVal(false) + 1.f) * 72.f * 60.f));
    }
    // Rounds to the nearest thousand, halves upwards, and never goes below 1000: 67520 becomes
    // 68000, 67499 becomes 67000, and 400 rounds to 0 and is raised to 1000.
    supplyGoldCount = std::max(supplyGoldCount / 1000 * 1000 + (supplyGoldCount % 1000 >= 500 ? 1000 : 0), 1000);
    if (panel.Text_CoinNum) panel.Text_CoinNum->SetText(Counts::TileCountText(supplyGoldCount));
    ShowPrices(eSupplyGold, panel.Text_Price.Get(), panel.Text_OriginalPrice.Get());
}

Handle<ItemEquip> UI_OfferGift_YouNeed::ShowEquipment(const std::shared_ptr<BaseEquipmentData>& piece, Node* list) {
    if (!piece || !list) return {};
    // mEquipItemList keeps the view until its Release. The returned handle is empty when there is
    // no view or it has no ItemEquip, so callers test it before use.
    const Handle<Node> view = mEquipItemList.Add(piece, *list);
    return view ? view->GetComponent<ItemEquip>() : Handle<ItemEquip>();
}

void UI_OfferGift_YouNeed::ShowBlueEquipSupply() {
    analytics::TrackEvent("show_rare_equipment", "");
    ShowOnly(YouNeed_RareEquip.Get());
    if (!YouNeed_RareEquip) return;
    YouNeed_RareEquipSAComponent& panel = *YouNeed_RareEquip;
    if (panel.Btn_Close) panel.Btn_Close->OnClick.Add(this, [this] { ExitWindow(); });
    if (panel.Btn_BuyRareEquip) panel.Btn_BuyRareEquip->OnClick.Add(this, [this] { BuyEquipment(); });
    const auto& pairs = Manager<SupplyOffers>().mSupplyEquipments_;
    // A wrong number of pairs is logged but does not stop the panel: the pairs that do exist are
    // still shown and put up for sale.
    if (pairs.size() != 2) Log::Error("SupplyEquips-Data-Err!");
    std::vector<std::string> names;
    for (const auto& pair : pairs) {
        const auto piece = PieceOf(pair);
        if (!piece) continue;
        // The rare supply sells two of each piece that it shows, and each fresh piece's corner says so in place of
        // its first level.
        if (const auto view = ShowEquipment(piece, panel.Equip_ItemList.Get())) view->SetLvText("x2");
        names.push_back(piece->mName_());
        // Two separate objects go into the sale for one view on the panel, so two pairs show two
        // cells and sell four pieces.
        mEquipDataList.push_back(piece);
        if (auto copy = PieceOf(pair)) mEquipDataList.push_back(std::move(copy));
    }
    // The label's own text is the pattern, so it must still hold its placeholders when this runs.
    // With fewer or more than two names it is left as it is.
    if (panel.Desc && names.size() == 2) panel.Desc->SetText(Format(panel.Desc->GetText(), names[0], names[1]));
    ShowPrices(eSupplyEquipBlue, panel.Text_Price.Get(), panel.Text_OriginalPrice.Get());
}

void UI_OfferGift_YouNeed::ShowPurpleEquipSupply() {
    analytics::TrackEvent("show_epic_equipment", "");
    ShowOnly(YouNeed_EpicEquip.Get());
    if (!YouNeed_EpicEquip) return;
    YouNeed_EpicEquipSAComponent& panel = *YouNeed_EpicEquip;
    if (panel.Btn_Close) panel.Btn_Close->OnClick.Add(this, [this] { ExitWindow(); });
    if (panel.Btn_BuyEpicEquip) panel.Btn_BuyEpicEquip->OnClick.Add(this, [this] { BuyEquipment(); });
    const auto& pairs = Manager<SupplyOffers>().mSupplyEquipments_;
    if (pairs.size() != 1) Log::Error("SupplyEquips-Data2-Err!");
    // Only the first pair is used, and a single copy is sold, unlike the rare supply.
    if (!pairs.empty()) {
        if (const auto piece = PieceOf(pairs.front())) {
            ShowEquipment(piece, panel.Equip_ItemList.Get());
            if (panel.Text_Tips_Epic)
                panel.Text_Tips_Epic->SetText(Format(panel.Text_Tips_Epic->GetText(), piece->mName_()));
            mEquipDataList.push_back(piece);
        }
    }
    ShowPrices(eSupplyEquipPurple, panel.Text_Price.Get(), panel.Text_OriginalPrice.Get());
}

void UI_OfferGift_YouNeed::BuyGold() const {
    // The count is 0 until ShowGoldSupply has run, and a positive count also keeps the cast to
    // unsigned below from wrapping.
    if (supplyGoldCount <= 0 || !mChargeInfo) return;
    // Gold travels as a number in the payload, not as a reward, so the list of items is empty.
    PaymentItems payload = offer::PayloadOf({});
    payload.set_gold(static_cast<uint32_t>(supplyGoldCount));
    offer::BuyWithPayload(mChargeInfo->payID, payload);
}

void UI_OfferGift_YouNeed::BuyEquipment() const {
    if (mEquipDataList.empty() || !mChargeInfo) return;
    // The payload takes a list of the base type; the new list shares the pieces with
    // mEquipDataList.
    SharedList<BaseItemData> pieces(mEquipDataList.begin(), mEquipDataList.end());
    offer::BuyWithPayload(mChargeInfo->payID, offer::PayloadOf(pieces));
}

void UI_OfferGift_YouNeed::ExitWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    // Gives the equipment views back before the window is removed. OnOfferDisposed releases them
    // as well, for a close that does not pass through here.
    PoolStoreItems();
    UI_Manager::GetInstance()->RemoveWindowByName(kName, true, 0.f);
}

void UI_OfferGift_YouNeed::PoolStoreItems() {
    mEquipItemList.Release();
}

void UI_OfferGift_YouNeed::OnOfferDisposed() {
    mEquipItemList.Release();
    // Cleared together with the window, before the refresh tells listeners that it has closed.
    Manager<TutorialFlags>().mTeachOpenBuyBlueEqShow_ = false;
    UI_Manager::Refresh("OfferGiftYouNeedWindowClose");
}

REGISTER_CLASS(YouNeed_CoinSAComponent, Component);
REGISTER_CLASS(YouNeed_RareEquipSAComponent, Component);
REGISTER_CLASS(YouNeed_EpicEquipSAComponent, Component);
REGISTER_CLASS(UI_OfferGift_YouNeed, OfferWindow);
