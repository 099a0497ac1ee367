/*
 * Shows and sells a pack that arrives as data, with one reward list, mRewards, behind the cells,
 * the description and the purchase. Open creates the window and hands it the pack; InitWithData
 * resolves the product and the rewards; Init wires the controls and has InitUI build the row. Init
 * relies on InitWithData having run, and closes the window when pack, product or rewards are
 * missing.
 */
#include "ui/shop/offers/UI_OfferGift_RemotePack.h"

#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/sync/ChargePoints.h"
#include "ui/shop/offers/OfferWindow.h"
#include "ui/widgets/items/ItemLook.h"

// A reward cell.

void RemotePackItemSAComponent::InitWithItemData(std::shared_ptr<BaseItemData> reward) {
    mItemData_ = std::move(reward);
    if (mItemData_) offer::DrawRewardIcon(*mItemData_, Img_Icon.Get(), Text_Count.Get());
}

void RemotePackItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ RemotePackItemSAComponent:]{0}", text);
}

// The window.

Handle<UI_OfferGift_RemotePack> UI_OfferGift_RemotePack::Open(const std::optional<RemotePackage>& pack) {
    const auto windows = UI_Manager::GetInstance();
    const auto window = windows ? windows->CreateAndAddWindowByName<UI_OfferGift_RemotePack>(kName) : nullptr;
    if (window) window->InitWithData(pack);
    return window;
}

void UI_OfferGift_RemotePack::InitWithData(const std::optional<RemotePackage>& pack) {
    // Emptied first, so a pack without a product leaves nothing of an earlier one behind.
    mData.reset();
    mRewards.clear();
    mChargeInfo = pack ? Running<ChargePoints>().GetChargeInfoByPayId(pack->payId) : nullptr;
    if (!pack || !mChargeInfo) return;
    // Set only once the product is found, so a filled mData implies a valid mChargeInfo.
    mData = pack;
    // The pack's own items win; the product's rewards stand in only when it lists none.
    mRewards = pack->items.empty() ? mChargeInfo->rewards : pack->items;
}

void UI_OfferGift_RemotePack::Init() {
    offer::WireClose(*this, {Btn_Close.Get()}, Panel.Get(), offer::CloseAction(*this, offer::CloseForm::ePlain, true));
    // InitUI dereferences mChargeInfo unchecked, so it must not be reached without this test.
    if (!mData || !mChargeInfo || mRewards.empty()) return Close(true);
    Listen("PaymentResultWithPayload", [this](const std::string& payId) {
        // Matches the exact product id, so payments for other products leave the window open.
        if (mData && offer::LenientPayId(payId) == mData->payId)
            offer::CloseAction(*this, offer::CloseForm::ePlain, true)();
    });
    if (Btn_Buy)
        Btn_Buy->OnClick.Add(this, [this] {
            if (mData) offer::BuyWithRewards(mData->payId, mRewards);
        });
    InitUI();
}

void UI_OfferGift_RemotePack::InitUI() {
    if (!RemotePackItem) return;
    // The cell in the layout serves as a template: it stays hidden and each copy is switched on by
    // itself.
    RemotePackItem->SetActive(false);
    if (Img_Add) Img_Add->SetActive(false);
    Handle<Node> lastPlus;
    for (const auto& reward : mRewards) {
        const Handle<Node> cell = Instantiate(*RemotePackItem, RemotePackItem->Parent());
        cell->SetActive(true);
        cell->SetLocalScale(Vec3(1.f));
        if (const auto item = cell->GetComponent<RemotePackItemSAComponent>()) item->InitWithItemData(reward);
        if (Img_Add) {
            lastPlus = Instantiate(*Img_Add, RemotePackItem->Parent());
            lastPlus->SetActive(true);
            lastPlus->SetLocalScale(Vec3(1.f));
        }
    }
    // Every cell is followed by a plus, so three rewards make three; hiding the last leaves two,
    // each between neighbours.
    if (lastPlus) lastPlus->SetActive(false);
    if (Text_Desc_1) Text_Desc_1->SetText(offer::RewardDescription(mRewards, true));
    if (Text_OriginalPrice) Text_OriginalPrice->SetText(mChargeInfo->price_origin);
    if (Price) Price->SetText(mChargeInfo->price_real);
}

REGISTER_CLASS(RemotePackItemSAComponent, Component);
REGISTER_CLASS(UI_OfferGift_RemotePack, OfferWindow);
