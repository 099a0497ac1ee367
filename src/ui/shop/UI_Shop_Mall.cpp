/*
 * Lets the player fill a basket of equipment and pay for it in one go. One index ties everything
 * together: slot i of the shared basket, entry i of the list, the times entry i was bought before,
 * and its analytics word. Init builds the list and zeroes the basket; each
 * "ShopMall_RefreshSelectCount" message then recounts pieces and gems. A purchase goes through the
 * server or is made locally, depending on a session flag. Both ways raise and save the bought
 * counts first, then empty the basket, so that the prices drawn afterwards already include the
 * purchase.
 */
#include "ui/shop/UI_Shop_Mall.h"

#include <array>

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "game/offers/EventCounters.h"
#include "game/session/ListSelections.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "net/http/NetManager.h"
#include "ops/PlaneTcpOp.h"
#include "services/sdk/KeloSdk.h"
#include "tables/SelfShop.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "ui/widgets/lists/EquipmentListSources.h"

namespace {

// Gem spending is reported under this one name on both the server and the local path, so the two
// add up in the same place.
constexpr std::string_view kAnalytics = "EquipShop_Gems";
/// The per-entry words of the analytics, by the entry's index; entries past the last have none.
constexpr std::array<std::string_view, 23> kDotStr{
    "buy_energy_cannon", "buy_laser_gun", "buy_assault",       "buy_boomerang",       "buy_solar",
    "buy_short",         "buy_heavy",     "buy_phantom",       "buy_energy_shield",   "buy_polarization",
    "buy_activated",     "buy_sound",     "buy_strike",        "buy_electromagnetic", "buy_virus",
    "buy_expertise",     "buy_mobility",  "buy_mini",          "buy_cosmic",          "buy_bomber",
    "buy_light",         "buy_lightedge", "buy_assaultSpindle"};

// Both ends count: tables 2 and 5 pass, 1 and 6 do not.
bool IsEquipmentTable(int table) {
    return table >= 2 && table <= 5;
}

}  // namespace

void UI_Shop_Mall::Init() {
    if (KeloSdk::Instance().HasNotch()) {
        if (const auto rect = Panel->GetComponent<UiRect>()) {
            // The top edge comes down by the notch's height.
            rect->SetOffsets(rect->OffsetMin(), rect->OffsetMax() - Vec2(0.f, Manager<MainMenuFlags>().mNotchAdaptY_));
        }
    }
    Btn_Back->OnClick.Add(this, [this] { Close(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { Close(); });
    Btn_BuyEquip->OnClick.Add(this, [this] { OnBuy(); });
    Listen("ShopMall_RefreshSelectCount", [this] { RefreshEquipCountAndPrice(); });
    BuildEntries();
    if (!mDataList->empty()) Grid->SetData(mDataList, Shopping_Cart);
    // Runs for an empty list as well, so that the price and the greyed button are set before
    // anything is picked.
    RefreshEquipCountAndPrice();
}

// Fills the list and a basket of the same length, all zeros. An index counts the entries kept, not
// the links read: if the second of three links is skipped, the third becomes entry 1. The list is
// cleared in place because the grid is given the same shared list.
void UI_Shop_Mall::BuildEntries() {
    mDataList->clear();
    for (const DataLinkList& link : Links(tables::SelfShop::kTable, 0)) {
        if (!IsEquipmentTable(link.table)) continue;
        auto piece = BaseItemData::CreateBaseItem<BaseEquipmentData>(link.table, link.row);
        if (!piece) continue;
        piece->mCount_ = 1;
        mDataList->push_back(std::move(piece));
    }
    auto& basket = Manager<ListSelections>().mSelfServiceShopReadyToBuyCountList_;
    basket.assign(mDataList->size(), 0);
}

// Adds up the basket piece by piece, since the price depends on how many of an entry came before.
// With 2 bought earlier and 3 picked now, the prices for numbers 2, 3 and 4 are summed. The loop
// stops at the shorter of basket and list, as the basket lives outside this window.
void UI_Shop_Mall::RefreshEquipCountAndPrice() {
    const auto& basket = Manager<ListSelections>().mSelfServiceShopReadyToBuyCountList_;
    ShopCatalogue& prices = Running<ShopCatalogue>();
    int count = 0;
    mCostGem = 0;
    for (size_t i = 0; i < basket.size() && i < mDataList->size(); ++i) {
        const int picked = basket[i];
        count += picked;
        const int bought = ShopCatalogue::GetSelfServiceShopBoughtTimes(static_cast<int>(i));
        for (int k = 0; k < picked; ++k)
            mCostGem += prices.GetSelfServiceEquipPrice((*mDataList)[i]->mSelfPriceIndex_, k + bought);
    }
    Mark_HintNum_Shop.SetActive(count > 0);
    if (count > 0) Text_Select_Count->SetText(std::to_string(count));
    // Written before the "ShopMall_Clear" message below, so that whoever answers it finds the new
    // total and not the last one.
    Manager<ListSelections>().mSelfServiceShopBasketGems_ = mCostGem;
    // An empty basket buys nothing, and its button says so by standing greyed; a basket the player's gems do not pay
    // for shows its total in the danger colour over a greyed button, whose tap still says what is lacking.
    Btn_BuyEquip->SetInteractable(mCostGem >= 1);
    if (mCostGem >= 1) {
        button_look::ShowPayingBeside(Btn_BuyEquip->GetNode(), *Text_Price, mCostGem, Running<Wallet>().DiamondCount());
    } else {
        button_look::ShowPriceBeside(*Text_Price, 0, true);
        button_look::ShowCanAct(Btn_BuyEquip->GetNode(), false);
    }
    // Each cell's next price and its "+" follow what the basket leaves of the player's gems.
    UI_Manager::Refresh("ShopMall_Clear");
}

// Packs each picked entry into one number: 2 pieces of entry 3 become 3 * 1000 + 2 = 3002. The two
// parts can be told apart only while a count stays below 1000. It also rebuilds curDotStrDic, so
// it has to run while the basket still holds the purchase.
std::vector<int> UI_Shop_Mall::BasketRequest() {
    std::vector<int> request;
    const auto& basket = Manager<ListSelections>().mSelfServiceShopReadyToBuyCountList_;
    curDotStrDic.clear();
    for (size_t i = 0; i < basket.size(); ++i) {
        if (basket[i] <= 0) continue;
        if (i < kDotStr.size()) curDotStrDic[std::string(kDotStr[i])] += basket[i];
        request.push_back(static_cast<int>(i) * kCountFactor + basket[i]);
    }
    return request;
}

// Relies on the total of the last refresh, so a change to the basket must be followed by one
// before the tap. The checks go from cheap to final: something picked, a connection, enough gems.
void UI_Shop_Mall::OnBuy() {
    if (mCostGem < 1) return;
    if (!NetManager::CheckNetConnectAndPopTips()) return;
    if (Running<Wallet>().DiamondCount() < mCostGem) {
        Running<Tips>().ShowTips(kNotEnoughGemsTip, true);
        return;
    }
    if (!*SessionFlags::IsUseTcp) return BuyLocally();
    const std::vector<int> request = BasketRequest();
    const int total = mCostGem;
    // The counts of the basket, taken now: the reply may come after the window has gone.
    const std::vector<int> basket = Manager<ListSelections>().mSelfServiceShopReadyToBuyCountList_;
    // The handle tells the reply whether the window still exists. Counts, saving and analytics
    // need only the captured values, so they are done either way; just the window's own reset
    // depends on it.
    const Handle<UI_Shop_Mall> self(this);
    PlaneTcpOp::SelfServiceShop(
        [self, total, basket](bool success) {
            // A refused purchase leaves the basket as it was, and the player can tap again.
            if (!success) return;
            // The server prices each piece by its purchase number; the next prices shown must count these too.
            std::vector<int>& bought = Manager<EventCounters>().mSelfServiceShopBoughtTimes_;
            for (size_t i = 0; i < basket.size(); ++i) {
                if (basket[i] <= 0) continue;
                // The counts grow only as far as needed: with 2 stored and entry 4 bought, the
                // list becomes 5 long and the gap is filled with zeros.
                if (bought.size() <= i) bought.resize(i + 1, 0);
                bought[i] += basket[i];
            }
            SaveSection(ArchiveSection::eSelfServiceShop);
            Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, kAnalytics, -total, false, false);
            analytics::TrackEvent(kAnalytics, Format("value,{0}", total));
            if (self) self->AfterPurchase();
        },
        request);
}

// Takes the gems and creates the pieces on the device. The basket is read throughout and must stay
// untouched until AfterPurchase empties it.
void UI_Shop_Mall::BuyLocally() {
    const int total = mCostGem;
    Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, total, true, kAnalytics);
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, kAnalytics, -total, false, false);
    analytics::TrackEvent(kAnalytics, Format("value,{0}", total));
    // Called for its side effect: it fills curDotStrDic, which AfterPurchase reports. The request
    // itself is not needed here.
    BasketRequest();
    const auto& basket = Manager<ListSelections>().mSelfServiceShopReadyToBuyCountList_;
    std::vector<int>& bought = Manager<EventCounters>().mSelfServiceShopBoughtTimes_;
    UI_GotItem::Goods pieces;
    std::vector<std::shared_ptr<BaseEquipmentData>> equipment;
    for (size_t i = 0; i < basket.size() && i < mDataList->size(); ++i) {
        if (basket[i] <= 0) continue;
        const BaseEquipmentData& entry = *(*mDataList)[i];
        for (int k = 0; k < basket[i]; ++k) {
            // Every piece bought is a new object made from the entry's table and row, so 3 picks
            // give 3 separate pieces and the shop's own entry is not handed out.
            auto piece = BaseItemData::CreateBaseItem<BaseEquipmentData>(entry.mDataTypeIndex_, entry.mDataIndex_);
            if (!piece) continue;
            piece->mCount_ = 1;
            // A second list of the same pieces, because the first is moved into the window below
            // and the analytics call still needs them.
            equipment.push_back(piece);
            pieces.push_back(std::move(piece));
        }
        if (bought.size() <= i) bought.resize(i + 1, 0);
        bought[i] += basket[i];
    }
    SaveSection(ArchiveSection::eSelfServiceShop);
    if (!pieces.empty()) {
        if (const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME))
            window->InitWithData(std::move(pieces), true, true, "");
        Manager<AnalyticsEvents>().doEquipmentChangeDot(true, "email_reward", equipment);
    }
    AfterPurchase();
}

// Emptying the basket does not touch curDotStrDic, so the words gathered before the purchase are
// still there to report. The map is empty when only entries past the last word were bought, and
// then no routine starts.
void UI_Shop_Mall::AfterPurchase() {
    ResetState();
    if (!curDotStrDic.empty()) StartRoutine(DoDotLogic(), "DoDotLogic");
}

void UI_Shop_Mall::ResetState() {
    auto& basket = Manager<ListSelections>().mSelfServiceShopReadyToBuyCountList_;
    std::fill(basket.begin(), basket.end(), 0);
    RefreshEquipCountAndPrice();
}

// Sends one event per frame, starting with the next one. It works on a copy because another
// BasketRequest may clear the map while the routine is waiting.
engine::Routine UI_Shop_Mall::DoDotLogic() {
    const auto words = curDotStrDic;
    co_await NextFrame();
    for (const auto& [word, count] : words) {
        analytics::TrackEvent("EquipShop", Format("text,{0},value,{1}", word, count));
        co_await NextFrame();
    }
}

// Undoes the back key registration made in Init, whose callback holds this window.
void UI_Shop_Mall::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Shop_Mall, UI_WindowBase);
