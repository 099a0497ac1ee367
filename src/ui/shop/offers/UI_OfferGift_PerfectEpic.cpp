/*
 * One window serves two equipment gifts: mGiftType_ picks the half of the layout, the product and
 * the labels, and it is read while Init runs, so SetGiftType must come first. Init wires the
 * buttons and the payment event, then InitUI draws the set. What is drawn and what is bought are
 * separate lists: the purchase passes mInfo_->rewards, while mShownPieces_ holds what ShowPiece
 * was given.
 */
#include "ui/shop/offers/UI_OfferGift_PerfectEpic.h"

#include <algorithm>

#include "data/equipment/BaseEquipmentData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/data/Register.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/outlets/Analytics.h"
#include "ui/widgets/items/ItemEquip.h"

namespace {

using enum ChargeType;

void SetShown(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void UI_OfferGift_PerfectEpic::Init() {
    offer::WireClose(*this, {Btn_Close1.Get(), Btn_Close2.Get()}, Panel.Get(),
                     offer::CloseAction(*this, offer::CloseForm::ePlain, true));
    for (Button* buy : {Btn_Buy1.Get(), Btn_Buy2.Get()}) {
        // Both buttons share a handler that reads mInfo_ at the tap, which is why it can be wired
        // before InitUI looks the product up.
        if (buy)
            buy->OnClick.Add(this, [this] {
                if (mInfo_) offer::BuyConstructed(mInfo_->payID, mInfo_->rewards);
            });
    }
    Listen("PaymentResultWithPayload", [this](const std::string& payId) {
        // The purchase road has marked the set bought.
        const int type = offer::ChargeTypeOf(offer::LenientPayId(payId));
        // A payment for either gift closes the window, whichever of the two it shows.
        if (type != static_cast<int>(ePerfectEpicGift) && type != static_cast<int>(eEpicGift)) return;
        offer::CloseAction(*this, offer::CloseForm::ePlain, true)();
    });
    InitUI();
}

void UI_OfferGift_PerfectEpic::ShowPiece(const std::shared_ptr<BaseEquipmentData>& piece, Node* list) {
    if (!piece || !list) return;
    // Recorded before the view is made, so the contents line names the piece even if no view comes
    // back.
    mShownPieces_.push_back(piece);
    const Handle<Node> view = mRewardEquips.Add(piece, *list);
    if (!view) return;
    if (const auto equip = view->GetComponent<ItemEquip>()) {
        equip->SetClickEnable(true);
        equip->SetShowDescribtion(true);
    }
}

void UI_OfferGift_PerfectEpic::InitUI() {
    // GTE_none also falls to the epic half.
    const bool perfect = mGiftType_ == GiftTypeE::GTE_perfectEpic;
    mInfo_ = Running<Purchases>().GetChargeInfoByType(perfect ? ePerfectEpicGift : eEpicGift);
    SetShown(Perfect_Epic.Get(), perfect);
    SetShown(Epic.Get(), !perfect);
    Text* origin = perfect ? Text_OriginalPrice1.Get() : Text_OriginalPrice2.Get();
    Text* price = perfect ? Text_Price1.Get() : Text_Price2.Get();
    Node* list = perfect ? Equip_ItemList1.Get() : Equip_ItemList2.Get();
    if (mInfo_) {
        if (origin) origin->SetText(mInfo_->price_origin);
        if (price) price->SetText(mInfo_->price_real);
        // The call fills and sorts both lists as a side effect; front() is valid only because it
        // returned true.
        if (perfect && GetPlayerIsHaveSpecificEquip()) {
            ShowPiece(mWeapons_.front(), list);
            ShowPiece(mShield_.front(), list);
        } else {
            // Rewards that aren't equipment cast to null, and ShowPiece drops them, so the
            // contents line leaves them out too.
            for (const auto& reward : mInfo_->rewards)
                ShowPiece(std::dynamic_pointer_cast<BaseEquipmentData>(reward), list);
        }
    }
    // What the set holds, by name, under its pieces.
    if (Text* contents = perfect ? Text_Contents1.Get() : Text_Contents2.Get())
        contents->SetText(offer::RewardDescription(mShownPieces_));
    analytics::TrackEvent(perfect ? "show_mythicalset" : "show_epicset", "");
}

bool UI_OfferGift_PerfectEpic::GetPlayerIsHaveSpecificEquip() {
    mWeapons_.clear();
    mShield_.clear();
    for (const auto& piece : Running<EquipmentBag>().GetAllEquipmentList()) {
        if (!piece || piece->mQualityType_ != QualityType::eYellow) continue;
        if (piece->mGoodType_ == GoodType::eWeapon) mWeapons_.push_back(piece);
        if (piece->mGoodType_ == GoodType::eAmor) mShield_.push_back(piece);
    }
    // On false the lists may be half filled and are still unsorted.
    if (mWeapons_.empty() || mShield_.empty()) return false;
    // Descending by level: 12, 30, 21 becomes 30, 21, 12, so the front is the highest.
    const auto higher = [](const auto& a, const auto& b) { return a->mLv_ > b->mLv_; };
    std::ranges::sort(mWeapons_, higher);
    std::ranges::sort(mShield_, higher);
    return true;
}

REGISTER_CLASS(UI_OfferGift_PerfectEpic, OfferWindow);
