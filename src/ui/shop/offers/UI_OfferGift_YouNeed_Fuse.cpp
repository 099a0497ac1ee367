/*
 * Sells one piece of equipment for gems, either over TCP or, when TCP is not in use, within the
 * client. Open hands the piece over right after creating the window, because Init takes the price,
 * the text and the view from it. Buy checks the gems and the connection and then follows one of
 * the two ways; both end in Bought, which withdraws the bag's offer, and then in the stored close
 * action. The piece that is handed out is a fresh copy, not the object that the bag offers.
 */
#include "ui/shop/offers/UI_OfferGift_YouNeed_Fuse.h"

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemType.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "net/http/NetManager.h"
#include "ops/PlaneTcpOp.h"
#include "tables/Paths.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

// A price that the player's gems cannot pay reads red, as every gem price of the shops does.

std::shared_ptr<BaseEquipmentData> FreshCopy(const BaseEquipmentData& piece) {
    // Built from the type and index alone with a count of 1, so nothing else of the offered piece
    // is carried over.
    return std::dynamic_pointer_cast<BaseEquipmentData>(
        Storage::CreateBaseItem(piece.mDataTypeIndex_, piece.mDataIndex_, 1));
}

}  // namespace

Handle<UI_OfferGift_YouNeed_Fuse> UI_OfferGift_YouNeed_Fuse::Open(std::shared_ptr<BaseEquipmentData> piece) {
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OfferGift_YouNeed_Fuse>(kName);
    // Init sets up nothing but the closing when it finds no piece, so the data has to be in place
    // before it runs.
    if (window) window->InitWithData(std::move(piece));
    return window;
}

int UI_OfferGift_YouNeed_Fuse::PriceOf(const BaseEquipmentData& piece) {
    const bool purple = piece.mQualityType_ == QualityType::ePurple;
    // Purple has a price cell of its own; any other quality takes the common one.
    return Cell(purple ? tables::Paths::FusePurpleGems : tables::Paths::FuseGems, tables::Paths::row::Only);
}

void UI_OfferGift_YouNeed_Fuse::Init() {
    // Kept in a field because a finished sale closes the window by the same action as the button.
    mClose_ = offer::CloseAction(*this, offer::CloseForm::ePlain, true);
    offer::WireClose(*this, {Btn_Close.Get()}, Panel.Get(), mClose_);
    if (!mData) return;
    offer::Track("ShowGameGift", "text,composite_equip_show");
    const bool purple = mData->mQualityType_ == QualityType::ePurple;
    mCostGem = PriceOf(*mData);
    // Exactly one of the two lines is visible, and the reference below picks that same one to be
    // filled with the piece's name.
    Text_Tips_Fuse_1.SetActive(purple);
    Text_Tips_Fuse_2.SetActive(!purple);
    Text& tip = purple ? *Text_Tips_Fuse_1 : *Text_Tips_Fuse_2;
    tip.SetText(Format(tip.GetText(), mData->mName_()));
    // The gems not held are red on a greyed face, as every price is; the tap still says what is lacking.
    button_look::ShowPaying(Btn_BuyFuse->GetNode(), *Text_Price, mCostGem, Running<Wallet>().DiamondCount());
    mEquipItem.Add(mData, *Equip_ItemList);
    Btn_BuyFuse->OnClick.Add(this, [this] { Buy(); });
}

void UI_OfferGift_YouNeed_Fuse::Buy() {
    // While a request is under way further taps are dropped, so one piece is not paid for twice.
    if (mBuying_) return;
    // The balance is read again at the tap, since it may have changed after the price was drawn.
    if (Running<Wallet>().DiamondCount() < mCostGem) {
        Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true);
        return;
    }
    if (!NetManager::CheckNetConnectAndPopTips()) return;
    if (!*SessionFlags::IsUseTcp) {
        // Without TCP no reply will take the gems, so they are taken here, before the piece is
        // shown.
        Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, mCostGem, true, "gem_BuyEquipment");
        if (const auto got = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME))
            got->InitWithData(std::static_pointer_cast<BaseItemData>(FreshCopy(*mData)), true);
        Bought(mData, mCostGem);
        if (mClose_) mClose_();
        return;
    }
    // The reply grants the piece and takes the gems.
    mBuying_ = true;
    // The callback carries its own piece and price, because the window that holds them may be gone
    // when the reply arrives.
    PlaneTcpOp::EquipPayment(
        [self = Handle<UI_OfferGift_YouNeed_Fuse>(this), piece = mData, price = mCostGem](bool success) {
            // Reset on failure too, so the player can try again.
            if (self) self->mBuying_ = false;
            if (!success) return;
            // Sold: the bag's offer of the piece is over also when the window has closed meanwhile.
            Bought(piece, price);
            if (self && self->mClose_) self->mClose_();
        },
        FreshCopy(*mData));
}

void UI_OfferGift_YouNeed_Fuse::Bought(const std::shared_ptr<BaseEquipmentData>& piece, int price) {
    // Spending is reported as a negative change: a price of 50 is sent as -50, while the event
    // below carries the plain 50.
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "buy_equipment", -price, false, false);
    offer::Track("ShowGameGift_CompositeGems", Format("value,{0}", price));
    Running<EquipmentBag>().RemovePaymentEquipment(piece);
}

void UI_OfferGift_YouNeed_Fuse::OnOfferDisposed() {
    mEquipItem.Release();
}

REGISTER_CLASS(UI_OfferGift_YouNeed_Fuse, OfferWindow);
