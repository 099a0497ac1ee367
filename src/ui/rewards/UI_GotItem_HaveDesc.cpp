/*
 * Adds one item to storage as its window starts, shows it in a pooled cell, and can lead on to the
 * event that uses it. mData must be set before Init, the one place where the item is drawn and
 * granted. GoToUse picks the event by item type and opens it only within its period, while
 * CloseWindow just leaves; OnDisposed gives back the cell and the back key registration.
 */
#include "ui/rewards/UI_GotItem_HaveDesc.h"

#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/Calendar.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Draws.pb.h"
#include "ui/activities/dice/UI_FlyingCheckers.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

constexpr std::string_view kCategory = "Epictreasure";
constexpr std::string_view kTaskWindow = "UI_Task_Popup";

// The end is exclusive: a period from 100 to 200 holds 100 and 199 but not 200, and one with equal
// ends is never on.
bool IsNow(uint64_t start, uint64_t end) {
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    return start <= now && now < end;
}

void CloseTaskWindow() {
    const auto windows = UI_Manager::GetInstance();
    if (windows->GetWindow(kTaskWindow, UILayer::kPopUp))
        windows->RemoveWindowByName(UILayer::kPopUp, kTaskWindow, true);
}

}  // namespace

void UI_GotItem_HaveDesc::Init() {
    Btn_GoToUse->OnClick.Add(this, [this] { GoToUse(); });
    Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseWindow(); });
    // Without data the window still opens, with nothing filled in or granted.
    if (mData) {
        mItem = ItemNormal::CreateItemFromPool(mData);
        if (mItem) {
            mItem->GetNode().SetParent(*ItemGroup, Keep::eLocal);
            // The cell is for display only; the two buttons do the work.
            mItem->SetClickEnable(false);
        }
        Text_Name->SetText(mData->mName_());
        Text_Desc->SetText(mData->mDescription_());
        Running<Storage>().AddBaseItemToStorage(mData, false, "gem_Task");
        // Saved after the grant, so the saved section includes the new item.
        SaveSection(ArchiveSection::eItems);
    }
    analytics::TrackEvent(kCategory, "text,get_daily_4chest");
}

void UI_GotItem_HaveDesc::GoToUse() {
    const ItemType type = mData ? mData->mItemType_ : ItemType{};
    const auto windows = UI_Manager::GetInstance();
    const TimedOffers& offers = Running<TimedOffers>();
    if (type == ItemType::eLottoTicket) {
        CloseTaskWindow();
        if (const auto& lotto = offers.mEpicLotto) {
            // Outside the period nothing opens, but the click is still tracked, and this window
            // closes as usual.
            if (IsNow(lotto->starttime(), lotto->endtime()))
                windows->CreateAndAddWindowByName("UI_OfferGift_LootEpic", UILayer::kPopUp);
            analytics::TrackEvent(kCategory, "text,Epictreasure_click");
        }
        analytics::TrackEvent(kCategory, "text,join_ticket");
    } else if (type == ItemType::eDice || type == ItemType::eNewUserDice) {
        CloseTaskWindow();
        // The new-user flag, not the type of dice, decides whose period is checked.
        const auto& board =
            Manager<PersonFields>().mIsNewUser7Day ? offers.mNewUserDiceConfigData_ : offers.mDiceConfigData_;
        if (board && IsNow(board->diceactivitystarttime(), board->diceactivityendtime())) UI_FlyingCheckers::Open();
    }
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

void UI_GotItem_HaveDesc::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
    analytics::TrackEvent(kCategory, "text,close_ticket");
}

void UI_GotItem_HaveDesc::OnDisposed() {
    // The cell came from the pool, so it is returned rather than destroyed.
    if (mItem) mItem->PoolStore();
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
}

void UI_GotItem_HaveDesc::ShowLog(std::string_view text) const {
    Log::Info(Format("[ {0}:]{1}", NAME, text));
}

REGISTER_CLASS(UI_GotItem_HaveDesc, UI_WindowBase);
