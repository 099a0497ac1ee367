/*
 * Offers three equipment chests side by side, each box selling one product, from a usual or a
 * come-back set. The window's Init makes the boxes from one template, and InitWith has each look
 * up its product, draw it and wire its buttons. A press on buy rolls the chests' contents on the
 * spot and sends the rolled pieces with the purchase. All boxes share one info popup in the
 * window, which they reach through mFatherWindow_. The item cells inside the boxes are borrowed
 * from a pool and returned when a box is destroyed.
 */
#include "ui/shop/offers/LegendReappear.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "game/payments/Payments.h"
#include "game/payments/Purchases.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "net/convert/ItemConverters.h"
#include "net/convert/RewardSets.h"
#include "protocol/common/Items.pb.h"
#include "ui/widgets/cells/InfoCells.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

using enum ChargeType;

// The two arrays run in parallel: the position decides the box picture, and CheckName pairs the
// products in the same order, so a reordering has to be made in all three places.
constexpr ChargeType kBoxes[] = {eEquipmentsChest1, eEquipmentsChest2, eEquipmentsChest3};
constexpr ChargeType kComeBackBoxes[] = {eComeBackGiftPack4, eComeBackGiftPack5, eComeBackGiftPack6};

void Place(Node& node, Node& parent) {
    // The new parent is set first and the local values after it, so the node ends at the parent's
    // origin with a scale of 1 whatever it had before.
    node.SetParent(parent, Keep::eLocal);
    node.SetLocalScale(Vec3(1.f));
    node.SetLocalPosition(Vec3(0.f));
}

}  // namespace

// A reward's slot.

void Legend_EquipSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Legend_EquipSAComponent:]{0}", text);
}

// One box.

void Legend_GiftSAComponent::InitWith(ChargeType product, int index, UI_OfferGift_LegendReappear* window,
                                      bool comeBack) {
    mFatherWindow_ = Handle<UI_OfferGift_LegendReappear>(window);
    mChargeInfo = Running<Purchases>().GetChargeInfoByType(product);
    Img_Box1.SetActive(index == 0);
    Img_Box2.SetActive(index == 1);
    Img_Box3.SetActive(index == 2);
    // A missing product leaves the list empty, so the box shows no slots, its info button opens
    // nothing and no buy action is wired.
    mRewardsList_ = mChargeInfo ? mChargeInfo->rewards : SharedList<BaseItemData>{};
    Btn_Buy.SetActive(!comeBack);
    Btn_BuyOffer.SetActive(comeBack);
    if (mChargeInfo) {
        if (comeBack) {
            // A come-back box shows the name of the usual chest it corresponds to, not that of its
            // own product.
            CheckName(product);
            if (Text_OriginalPrice) Text_OriginalPrice->SetText(mChargeInfo->price_origin);
            if (Price) Price->SetText(mChargeInfo->price_real);
            if (Btn_BuyOffer) Btn_BuyOffer->OnClick.Add(this, [this] { Buy(); });
        } else {
            if (Text_Name) Text_Name->SetText(mChargeInfo->name());
            if (Text_Price) Text_Price->SetText(mChargeInfo->price_real);
            if (Btn_Buy) Btn_Buy->OnClick.Add(this, [this] { Buy(); });
        }
    }
    if (Btn_Info) {
        Btn_Info->OnClick.Add(this, [this] {
            if (mFatherWindow_) mFatherWindow_->ShowRewardsInfoPanel(mRewardsList_, &GetNode());
        });
    }
    if (!Legend_Equip) return;
    // A slot for each plain item, the first the template itself.
    SharedList<BaseItemData> items;
    for (const auto& reward : mRewardsList_)
        if (reward && reward->mBaseItemType_ == BaseItemType::eItem) items.push_back(reward);
    // All slots are made before any is filled. A clone taken from a filled template would carry a
    // copy of the pooled cell inside it.
    for (size_t slot = 0; slot < items.size(); ++slot) {
        Handle<Node> node(Legend_Equip.Get());
        if (slot > 0) {
            node = Instantiate(*Legend_Equip, Legend_Equip->Parent());
            Place(*node, *Legend_Equip->Parent());
        }
        mList_.push_back(node->GetComponent<Legend_EquipSAComponent>());
    }
    Legend_Equip.SetActive(!items.empty());
    size_t next = 0;
    for (const auto& reward : items) {
        const auto item = std::dynamic_pointer_cast<ItemData>(reward);
        const Handle<ItemNormal> cell = item ? ItemNormal::CreateItemFromPool(item) : Handle<ItemNormal>{};
        // The slot counter moves on only when a cell is placed, so an item without a cell leaves
        // no gap: if the second of three items gets none, the third takes the second slot.
        if (!cell || next >= mList_.size() || !mList_[next]) continue;
        const Handle<Legend_EquipSAComponent> slot = mList_[next++];
        // Each borrowed cell is recorded here, because OnDestroy returns only what this list
        // holds.
        mItemList_.push_back(cell);
        // The slot has a count text of its own, so the cell's count would show the number twice.
        cell->SetCountShow(false);
        cell->SetClickEnable(false);
        cell->SetRaycastTarget(false);
        // The cell only shows: taps go through it to the box.
        if (const auto button = cell->GetComponent<Button>()) button->SetEnabled(false);
        if (slot->Text_Num) slot->Text_Num->SetText(Counts::TileCountText(reward->mCount_));
        if (slot->Equip_Pos) Place(cell->GetNode(), *slot->Equip_Pos);
    }
}

void Legend_GiftSAComponent::CheckName(ChargeType product) {
    // Pack 5 maps to chest 2 and pack 6 to chest 3; pack 4 falls to chest 1 together with whatever
    // else is passed. If the usual chest is not found, the laid-out name stays.
    const ChargeType usual = product == eComeBackGiftPack5   ? eEquipmentsChest2
                             : product == eComeBackGiftPack6 ? eEquipmentsChest3
                                                             : eEquipmentsChest1;
    const auto named = Running<Purchases>().GetChargeInfoByType(usual);
    if (named && Text_Name) Text_Name->SetText(named->name());
}

PaymentItems Legend_GiftSAComponent::RollPayload() {
    PaymentItems payload = RewardSets::NewPaymentItems();
    // The list is a member, so the pieces of an earlier press have to go first or they would be
    // sent again.
    buyUseTempList.clear();
    // Each chest rolls anew at each press.
    for (const auto& reward : mRewardsList_) {
        const auto item = std::dynamic_pointer_cast<ItemData>(reward);
        if (!item || item->mBaseItemType_ != BaseItemType::eItem) continue;
        // The count says how many chests to open: one reward with a count of 2 and another with a
        // count of 1 give three rolls and at most three pieces.
        for (int roll = 0; roll < item->mCount_; ++roll) {
            const auto rolled = item->GetNewRandomList();
            // Only the first entry of a roll is used. An empty roll is skipped, so the payload can
            // hold fewer pieces than there were chests.
            if (!rolled || rolled->empty() || !rolled->front()) continue;
            if (auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(rolled->front());
                piece && piece->mBaseItemType_ == BaseItemType::eEquipment)
                buyUseTempList.push_back(std::move(piece));
        }
    }
    for (EquipmentItem& piece : ItemConverters::ConvertFrom(buyUseTempList)) *payload.add_equipments() = piece;
    return payload;
}

void Legend_GiftSAComponent::Buy() {
    // The roll is finished before the purchase starts, so the payload already fixes which pieces
    // go with this payment.
    if (mChargeInfo) offer::BuyWithPayload(mChargeInfo->payID, RollPayload());
}

void Legend_GiftSAComponent::OnDestroy() {
    // The cells go back to the pool instead of being lost with the box. A handle can already be
    // empty by then, hence the test.
    for (const Handle<ItemNormal>& cell : mItemList_)
        if (cell) cell->PoolStore();
    mItemList_.clear();
}

void Legend_GiftSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Legend_GiftSAComponent:]{0}", text);
}

// The window.

void UI_OfferGift_LegendReappear::InitItem(ChargeType product, int index) {
    if (!Legend_Gift) return;
    Handle<Node> box(Legend_Gift.Get());
    // Box 0 is the template itself; the others are clones placed beside it.
    if (index != 0) {
        box = Instantiate(*Legend_Gift, Legend_Gift->Parent());
        Place(*box, *Legend_Gift->Parent());
    }
    const auto gift = box->GetComponent<Legend_GiftSAComponent>();
    if (!gift) return;
    gift->InitWith(product, index, this, mComeBackTag);
    // The boxes are stored in the order they are made, 1, 2, 0, so a position in this list is not
    // the box's index.
    mBoxes_.push_back(gift);
}

void UI_OfferGift_LegendReappear::Init() {
    // The come-back tag has to be set before Init, since it picks the products here and the layout
    // of each box in InitWith.
    const auto& boxes = mComeBackTag ? kComeBackBoxes : kBoxes;
    // The copies are taken before the template is filled as the first box.
    for (const int index : {1, 2, 0}) InitItem(boxes[index], index);
    Img_Offer.SetActive(mComeBackTag);
    Panel_Info.SetActive(false);
    // The laid-out line becomes the first of the list, so the popup only has to clone lines from
    // the second reward on.
    if (Text_Info) mRewardsInfoTextsList_.push_back(Text_Info->GetNode().GetComponent<Text_InfoSAComponent>());
    offer::WireClose(*this, {Btn_Close.Get()}, nullptr, offer::CloseAction(*this, offer::CloseForm::ePlain, false));
    if (Panel_Info) {
        Handle<UI_EventExtend> catcher = Panel_Info->GetComponent<UI_EventExtend>();
        // The click catcher is added only if the panel lacks one; a tap on the panel then closes
        // both the panel and the popup.
        if (!catcher) catcher = Panel_Info->AddComponent<UI_EventExtend>();
        catcher->OnClick.Add(this, [this](const PointerEvent&) {
            Panel_Info.SetActive(false);
            Popup_Info.SetActive(false);
        });
    }
    const bool alternative = Manager<SessionFlags>().mStyleTag_;
    Character.SetActive(!alternative);
    Character_Alt.SetActive(alternative);
}

void UI_OfferGift_LegendReappear::ShowRewardsInfoPanel(const SharedList<BaseItemData>& rewards, Node* at) {
    if (rewards.empty() || !Text_Info) return;
    // Lines are added when needed and kept for later. Five rewards after one line make four
    // clones, and a following box with three rewards reuses three lines and hides two.
    while (mRewardsInfoTextsList_.size() < rewards.size()) {
        const Handle<Node> line = Instantiate(Text_Info->GetNode(), Text_Info->GetNode().Parent());
        Place(*line, *Text_Info->GetNode().Parent());
        mRewardsInfoTextsList_.push_back(line->GetComponent<Text_InfoSAComponent>());
    }
    for (size_t index = 0; index < mRewardsInfoTextsList_.size(); ++index) {
        const auto& line = mRewardsInfoTextsList_[index];
        if (!line) continue;
        line->GetNode().SetActive(index < rewards.size());
        if (index < rewards.size() && rewards[index] && line->SrcType)
            line->SrcType->SetText(
                Format("{0} {1}", rewards[index]->mName_(), Counts::TileCountText(rewards[index]->mCount_)));
    }
    if (at && Popup_Info) {
        // The single popup moves under the box that was pressed, so it opens at that box's origin;
        // it is shown only after the move.
        Popup_Info->SetParent(*at, Keep::eLocal);
        Popup_Info->SetLocalPosition(Vec3(0.f));
    }
    Popup_Info.SetActive(true);
    Panel_Info.SetActive(true);
}

REGISTER_CLASS(Legend_EquipSAComponent, Component);
REGISTER_CLASS(Legend_GiftSAComponent, Component);
REGISTER_CLASS(UI_OfferGift_LegendReappear, OfferWindow);
