/*
 * Takes the pick handed in through one of the two InitWithData calls, draws it, and on
 * confirmation asks the server to open that prize. The pick has to be set before Init, because
 * Init draws at once and Draw does nothing without one. Claim sends the request, its answer goes
 * through the static BookClaim, and Leave then closes the window. Leave is also the way out for
 * the other button, the backdrop and the back key, and mLeaving_ makes the first of these calls
 * the one that counts.
 */
#include "ui/shop/UI_MainShop_ChestEquip_Claim.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/offers/LuckyEpicBoxEvent.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "net/convert/ItemConverters.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

void UI_MainShop_ChestEquip_Claim::InitWithData(std::shared_ptr<BaseEquipmentData> data, int index) {
    mData = std::move(data);
    mIndex = index;
}

void UI_MainShop_ChestEquip_Claim::InitWithDataEx(std::shared_ptr<ItemData> data, int index) {
    mDataEx_ = std::move(data);
    mIndex = index;
}

void UI_MainShop_ChestEquip_Claim::Init() {
    if (Btn_Reselect) Btn_Reselect->OnClick.Add(this, [this] { Leave(); });
    if (Panel) Panel->OnClick.Add(this, [this](const PointerEvent&) { Leave(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Leave(); });
    if (Btn_Confirm) Btn_Confirm->OnClick.Add(this, [this] { Claim(); });
    Draw();
}

// The chosen piece wins if both picks are set, here as well as in Claim. Its name is filled into
// the title's own format text, while a random item's name replaces the title outright.
void UI_MainShop_ChestEquip_Claim::Draw() {
    if (mData) {
        if (Title_EquipName) Title_EquipName->SetText(Format(ItemLook::FormatOf(*Title_EquipName), mData->mName_()));
        mItem = ItemEquip::CreateItemEquipFromPool(mData);
        if (mItem && Background) {
            mItem->GetNode().SetParent(*Background, Keep::eLocal);
            mItem->GetNode().SetLocalPosition(Vec3(0.f));
            mItem->JustShowEquipment(true);
        }
        // One button carries two captions. A chosen piece hides the cancel caption, a random item
        // hides the reselect caption.
        Text_Cancel.SetActive(false);
    } else if (mDataEx_) {
        if (Title_EquipName) Title_EquipName->SetText(mDataEx_->mName_());
        mItemEx_ = ItemNormal::CreateItemFromPool(mDataEx_);
        if (mItemEx_ && Background) {
            mItemEx_->GetNode().SetParent(*Background, Keep::eLocal);
            mItemEx_->GetNode().SetLocalPosition(Vec3(0.f));
        }
        Text_Reselect.SetActive(false);
    }
}

void UI_MainShop_ChestEquip_Claim::Claim() {
    if (mLeaving_) return;
    // Without a pick there is nothing to ask for: the button only leaves.
    if (!mData && !mDataEx_) return Leave();
    const uint32_t itemId =
        mData ? ItemConverters::ConvertFrom(*mData).itemid() : ItemConverters::ConvertFrom(*mDataEx_).itemid();
    ShowLog(Format("claim prize {0} with {1}", mIndex, itemId));
    // The answer is booked even when the window has gone meanwhile.
    const Handle<UI_MainShop_ChestEquip_Claim> self(this);
    // Copies of the index and both picks travel with the callback, so that it reads no member of a
    // window that may be destroyed by then.
    const int index = mIndex;
    const auto chosen = mData;
    const auto random = mDataEx_;
    PlaneTcpOp::OpenCumulativeBox(index, static_cast<int>(itemId),
                                  [self, index, chosen, random](const PlaneTcp::EquipmentList& pieces) {
                                      // An empty list means that nothing was granted: no prize is
                                      // booked and the window stays open with its pick.
                                      if (pieces.empty()) {
                                          Running<Tips>().ShowTips(Tips::kSilentTip);
                                          return;
                                      }
                                      BookClaim(index, chosen, random, pieces.front());
                                      if (self) self->Leave();
                                  });
}

void UI_MainShop_ChestEquip_Claim::GetEpicBoxEquip(const std::shared_ptr<BaseEquipmentData>& granted) {
    BookClaim(mIndex, mData, mDataEx_, granted);
}

void UI_MainShop_ChestEquip_Claim::BookClaim(int index, const std::shared_ptr<BaseEquipmentData>& chosen,
                                             const std::shared_ptr<ItemData>& random,
                                             const std::shared_ptr<BaseEquipmentData>& granted) {
    // The number of prizes goes along with the index so that the event can tell when the last one
    // has been claimed.
    const int prizes = static_cast<int>(Running<ShopCatalogue>().mShopEpicAwardDataList.size());
    Manager<LuckyEpicBoxEvent>().BookClaim(index, prizes);
    Manager<ServerSync>().Sync();
    UI_Manager::Refresh("RefreshCountEipcBoxState", "");
    // The piece that was granted is shown first of all, then the chosen piece, then the random
    // item. With none of them the claim is still booked, but no reward is shown.
    std::shared_ptr<BaseItemData> shown = granted;
    if (!shown) shown = chosen ? std::shared_ptr<BaseItemData>(chosen) : std::shared_ptr<BaseItemData>(random);
    if (shown) Running<RewardGrants>().ShowGotItems({shown});
}

void UI_MainShop_ChestEquip_Claim::Leave() {
    if (mLeaving_) return;
    mLeaving_ = true;
    // Input is switched off before the exit starts, so taps during the closing animation do
    // nothing.
    if (Btn_Reselect) Btn_Reselect->SetInteractable(false);
    if (Panel)
        if (const auto group = Panel->GetComponent<CanvasGroup>()) group->SetInteractable(false);
    Manager<CurrentBattle>().IsClickResponse = false;
    // With a UI_Window component the window leaves through its exit action; without one it closes
    // directly.
    if (const auto window = GetComponent<UI_Window>()) {
        window->RunOutAction();
    } else {
        Close();
    }
}

// The item widgets came from a pool in Draw and go back to it here. Draw fills one handle at most,
// so the other is empty.
void UI_MainShop_ChestEquip_Claim::OnOfferDisposed() {
    if (mItem) mItem->PoolStore();
    if (mItemEx_) mItemEx_->PoolStore();
}

REGISTER_CLASS(UI_MainShop_ChestEquip_Claim, OfferWindow);
