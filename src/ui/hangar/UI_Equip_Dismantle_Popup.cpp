/*
 * Shows a piece with the goods it would give back, and dismantles it once the server agrees.
 * InitWithData fills the window from pooled cells; OnConfirm sends the request, and its answer
 * changes the workshop, shows the goods and closes this window and the piece's own. The request
 * outlives the window: its callback holds copies of what it needs and checks a handle before it
 * touches the window. gDismantlesOut records the pieces still waiting for an answer, so that other
 * windows can leave them alone through IsOnItsWay.
 */
#include "ui/hangar/UI_Equip_Dismantle_Popup.h"

#include <algorithm>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_Window.h"
#include "game/Facets.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/equipment/Workshop.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "services/sdk/KeloSdk.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

/// A dismantle that has gone, held by its request: one dropped unanswered leaves nothing behind.
struct DismantleOut {
    // Set to null when the answer comes, which ends the record even while the callback still runs.
    std::shared_ptr<BaseEquipmentData> piece;
};
// Weak pointers, since the request's callback is the owner: once that is destroyed, answered or
// not, the entry expires by itself.
std::vector<std::weak_ptr<DismantleOut>> gDismantlesOut;

std::shared_ptr<DismantleOut> NoteDismantleOut(const std::shared_ptr<BaseEquipmentData>& piece) {
    // Expired entries are cleared whenever a new one is added, so the list does not grow with each
    // dismantle.
    std::erase_if(gDismantlesOut, [](const auto& out) { return out.expired(); });
    auto out = std::make_shared<DismantleOut>(DismantleOut{piece});
    gDismantlesOut.push_back(out);
    return out;
}

}  // namespace

bool UI_Equip_Dismantle_Popup::IsOnItsWay(const std::shared_ptr<BaseEquipmentData>& piece) {
    // A null piece is never on its way; without this test it would match a record whose piece was
    // set to null by its answer.
    return piece && std::ranges::any_of(gDismantlesOut, [&piece](const auto& out) {
               const auto held = out.lock();
               return held && held->piece == piece;
           });
}

void UI_Equip_Dismantle_Popup::InitWithData(const std::shared_ptr<BaseEquipmentData>& equipment) {
    mEquipData = equipment;
    if (!equipment) return;
    mEquipItem = ItemEquip::CreateItemEquipFromPool(equipment);
    if (mEquipItem && Equip_Pos) {
        mEquipItem->GetNode().SetParent(*Equip_Pos, Keep::eLocal);
        mEquipItem->GetNode().SetLocalPosition({});
        mEquipItem->SetClickEnable(true);
    }
    // Worked out once and kept, so the goods the player sees here are the ones shown and reported
    // after the answer.
    mGetItemDataList = Workshop::DismantleReturns(equipment);
    for (const auto& item : mGetItemDataList) {
        const Handle<ItemNormal> cell = ItemNormal::CreateItemFromPool(item);
        if (!cell) continue;
        if (Material_ItemList) cell->GetNode().SetParent(*Material_ItemList, Keep::eLocal);
        cell->SetClickEnable(true);
        mGetItemList.push_back(cell);
    }
}

// Nothing here reads the piece, so Init may run before or after InitWithData.
void UI_Equip_Dismantle_Popup::Init() {
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { Cancel(); });
    if (Panel) Panel->OnClick.Add(this, [this](const PointerEvent&) { Cancel(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Cancel(); });
    if (Btn_Confirm) Btn_Confirm->OnClick.Add(this, [this] { OnConfirm(); });
}

// Closes the window but does not call back a request already sent; its answer is still carried out
// in full.
void UI_Equip_Dismantle_Popup::Cancel() {
    Manager<CurrentBattle>().IsClickResponse = false;
    CleanUp();
    RunOut();
}

void UI_Equip_Dismantle_Popup::OnConfirm() {
    // One request at a time: a second confirm, while the first is unanswered or the window closes, would ask the
    // server to dismantle a piece that is already gone.
    if (!mEquipData || mAsked_) return;
    mAsked_ = true;
    const Handle<UI_Equip_Dismantle_Popup> self(this);
    // Copied out of the window, because the answer may come after it has been destroyed.
    const auto piece = mEquipData;
    const auto returns = mGetItemDataList;
    // The server has set the gold and goods counts when it agrees: the got-items window only shows them.
    PlaneTcpOp::DismantleEquipment(piece, [self, piece, returns, out = NoteDismantleOut(piece)](bool success) {
        // Cleared first, so that IsOnItsWay no longer names the piece while the rest of the answer
        // is handled.
        out->piece = nullptr;
        if (!success) {
            // The pop-up stays open, so the player may try again, unless it was cancelled meanwhile.
            if (self && !self->mClosing_) self->mAsked_ = false;
            return void(Running<Tips>().ShowTips(Tips::kSilentTip));
        }
        Running<Workshop>().DismantleEquipment(piece);
        const UI_GotItem::Goods shown(returns.begin(), returns.end());
        if (const Handle<Node> window =
                UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_GotItem::NAME, UILayer::kPopUp)) {
            if (const auto got = window->GetComponent<UI_GotItem>()) {
                got->InitWithData(shown, false, false, {});
                got->RefreshEquipUIWhenExit();
            }
        }
        for (const auto& item : returns) {
            // Only goods of the item kind have an item type to report; others among the returns
            // are passed over.
            if (item->mBaseItemType_ != BaseItemType::eItem) continue;
            if (item->mItemType_ == ItemType::eGold)
                KeloSdk::Instance().TrackVelkEvent("disassemble_coins", "value," + std::to_string(item->mCount_));
            Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_, "decompose_equipment", item->mCount_,
                                                              false, false);
        }
        const std::shared_ptr<BaseEquipmentData> lost[] = {piece};
        Manager<AnalyticsEvents>().doEquipmentChangeDot(false, "disassemble_equip", lost);
        if (!self) {
            // Cancelled while the answer was on its way: the window of the piece, now gone, goes too.
            if (const auto detail = UI_Manager::Find<UI_Equip_Popup>(); detail && detail->Data() == piece)
                detail->CloseWindow();
            return;
        }
        self->CleanUp();
        self->RunOut();
        UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, "UI_Equip_Popup", true);
    });
}

// May run twice, from Cancel and then from an answer that arrives while the window is still
// closing. The emptied handle and list keep the pooled cells from being stored a second time.
void UI_Equip_Dismantle_Popup::CleanUp() {
    mClosing_ = true;
    // Blocks a confirm during the closing animation; mClosing_ keeps a late refusal from lifting
    // that block.
    mAsked_ = true;
    if (Btn_Close) Btn_Close->SetInteractable(false);
    if (Panel) Panel->SetEnabled(false);
    if (mEquipItem) mEquipItem->PoolStore();
    mEquipItem = nullptr;
    for (const auto& cell : mGetItemList)
        if (cell) cell->PoolStore();
    mGetItemList.clear();
}

void UI_Equip_Dismantle_Popup::RunOut() {
    if (const auto window = GetComponent<UI_Window>()) {
        window->RunOutAction();
    } else {
        Close();
    }
}

void UI_Equip_Dismantle_Popup::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    // Runs however the window closed, after a cancel as well.
    if (HasManager()) Manager<ServerSync>().UpLoadUserData(false);
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Equip_Dismantle_Popup, UI_WindowBase);
