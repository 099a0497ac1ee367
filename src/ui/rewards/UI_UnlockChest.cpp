/*
 * Handles what a player can do with a timed chest in a slot: start its wait, queue it, or pay gems
 * to open it at once. UI_UnlockChest::Init picks one panel by the box's state and the pass, hands
 * it the box and activates it. The panels act through TimedChests steps, and gems are spent or the
 * window left only once a step is reported as taken. A finished panel fires kExitEvent, which the
 * window listens for, so it needs no reference to the window. A separate notice tells the player
 * that all slots are full.
 */
#include "ui/rewards/UI_UnlockChest.h"

#include <array>

#include "data/items/ItemType.h"
#include "data/rewards/TimeLimitBox.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/System.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/Counts.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/state/rewards/TimedChests.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kNotEnoughGemsTip = 7;
constexpr std::string_view kPassWindow = "UI_Token";

bool OwnsPass() {
    return Running<SeasonPass>().mHasPassToken_;
}

void ExitWindow() {
    UI_Manager::Refresh(UI_UnlockChest::kExitEvent);
}

void OpenPass() {
    // The pass window is created first, and only then is this one told to leave.
    UI_Manager::GetInstance()->CreateAndAddWindowByName(kPassWindow);
    ExitWindow();
}

/// Told once in each run of the game.
PerRun<bool> sSlotsFilledTold;

}  // namespace

void PayOffChest(int slot, int price, std::function<void()> paid) {
    // An exact match is enough: 50 gems pay a price of 50, while 49 bring up the tip and no step
    // is taken.
    if (Running<Wallet>().DiamondCount() < price) {
        Running<Tips>().ShowTips(kNotEnoughGemsTip, true, {}, false, -1);
        return;
    }
    // The callback holds its own copy of paid, so it does not depend on this call still being on
    // the stack when the answer comes.
    Running<TimedChests>().TakeStep(TimedChests::Step::ePayOff, slot, price, [paid](bool taken, int gems) {
        // A refused step costs nothing and does not run paid, so the panel stays open for another
        // try.
        if (!taken) return;
        // Charges the amount that the step reports, not the price passed in. The analytics call
        // takes the same amount as a loss: 30 gems go in as -30.
        Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, gems, true, "gem_OpenChest");
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "endless_openChest", -gems, false, false);
        if (paid) paid();
    });
}

void UnlockChest(int slot, std::function<void()> started) {
    Running<TimedChests>().TakeStep(TimedChests::Step::eUnlock, slot, 0, [started](bool taken, int) {
        if (!taken) return;
        NoteFirstUnlock();
        if (started) started();
    });
}

void NoteFirstUnlock() {
    TutorialFlags& flags = Manager<TutorialFlags>();
    // Later unlocks stop here, so the section is saved and the hint event sent only for the first
    // one.
    if (flags.mTimeLimitBoxTipsTag_) return;
    flags.mTimeLimitBoxTipsTag_ = true;
    SaveSection(ArchiveSection::eOtherInfo);
    UI_Manager::Refresh("ChestBox_RemoveClickTips");
}

// The window.

Handle<UI_UnlockChest> UI_UnlockChest::Open(std::shared_ptr<TimeLimitBox> box, int slot) {
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_UnlockChest>(NAME);
    // Must come before Init runs, because Init leaves every panel hidden when there is no box.
    if (window) window->InitWithData(std::move(box), slot);
    return window;
}

bool UI_UnlockChest::CheckHasUnlockingBox() {
    for (const auto& [slot, box] : Running<TimedChests>().GetTimeLimitBoxDic()) {
        if (box->mState_ == TimeLimitBoxState::eTiming) return true;
    }
    return false;
}

void UI_UnlockChest::InitWithData(std::shared_ptr<TimeLimitBox> box, int slot) {
    mBoxData = std::move(box);
    mPosIndex = slot;
}

void UI_UnlockChest::Init() {
    Panel->OnClick.Add(this, [this] { Exit(); });
    Listen(kExitEvent, [this] { Exit(); });
    // All four are hidden first, so whatever state they start in, at most the chosen one shows.
    for (const Handle<Node>& panel :
         std::array<Handle<Node>, 4>{Chest_UnlockNow, Chest_Queue, Chest_UnlockToken, Chest_Unlock})
        panel->SetActive(false);
    if (!mBoxData) return;
    Handle<Node> chosen;
    switch (mBoxData->mState_) {
        case TimeLimitBoxState::eTiming:
            chosen = Chest_UnlockNow;
            break;
        case TimeLimitBoxState::eLocked:
            // A box already unlocking comes first: the queue panel then shows with or without the
            // pass, and sorts that out itself in DrawHolders. The pass matters here only when
            // nothing is unlocking.
            chosen = CheckHasUnlockingBox() ? Chest_Queue : OwnsPass() ? Chest_UnlockToken : Chest_Unlock;
            break;
        case TimeLimitBoxState::eReadyOpen:
            return;
    }
    // The box goes in before the panel is activated, because the panels read it in OnStart.
    if (const auto panel = chosen->GetComponent<ChestLookSAComponent>()) panel->SetData(mBoxData, mPosIndex);
    chosen->SetActive(true);
}

void UI_UnlockChest::Exit() {
    // A tap on Panel and the exit event can both arrive, so only the first starts the way out.
    if (mLeaving_) return;
    mLeaving_ = true;
    Panel->SetInteractable(false);
    if (const auto window = GetComponent<UI_Window>()) {
        window->RunOutAction();
    } else {
        Close();
    }
}

// Unlocking now.

void Chest_UnlockNowSAComponent::OnStart() {
    DrawHeader(Text_TMP_Title, Text_TMP_Reward);
    Btn_UnlockNow->OnClick.Add(this, [this] {
        // The price is read at the tap, so it is the one that Tick last put on the label.
        if (mBoxData) PayOffChest(mPosIndex, mOpenCost, ExitWindow);
    });
    mCounting_ = static_cast<bool>(mBoxData);
    Tick();
}

void Chest_UnlockNowSAComponent::Update() {
    if (!mCounting_) return;
    // mInterval_ starts at 1, so the first frame with any delta ticks again. After that, frames of
    // 0.4 s tick on every third one, at 1.2.
    mInterval_ += Time::Delta();
    if (mInterval_ <= 1.f) return;
    // Dropping the remainder causes no drift in the count-down, since Tick asks for the time left
    // anew instead of subtracting.
    mInterval_ = 0.f;
    Tick();
}

void Chest_UnlockNowSAComponent::Tick() {
    if (!mCounting_) return;
    const int left = chest_slots::SecondsLeft(*mBoxData);
    if (left <= 0) {
        // Cleared before anything else, so the end of the wait is reported only once even if
        // Update runs again while the window leaves.
        mCounting_ = false;
        Running<TimedChests>().TimeLimitBoxTimingOver(mPosIndex);
        ExitWindow();
        return;
    }
    Text_CountTime->SetText(TimedChests::GetTimeStr(left));
    // Worked out again on each tick, so the price follows the time left.
    mOpenCost = chest_slots::GemPrice(*mBoxData, left);
    Text_TMP_GemNum->SetText(Counts::CountText(mOpenCost));
}

// Queued behind the one that unlocks.

void Chest_QueueSAComponent::OnStart() {
    DrawHeader(Text_TMP_Title, Text_TMP_Reward);
    if (!mBoxData) return;
    // A locked box has not begun its wait, so the price covers all of it and is worked out just
    // once.
    mOpenCost = chest_slots::GemPrice(*mBoxData, mBoxData->mCostTime_);
    Text_TMP_GemNum->SetText(Counts::CountText(mOpenCost));
    DrawHolders();
    UI_Manager::Listen(Handle<Component>(this), "ChestBox_RefreshBoxState", [this] {
        // Once the box is no longer locked, as when its turn has come, this panel does not apply
        // and the window leaves.
        if (mBoxData && mBoxData->mState_ != TimeLimitBoxState::eLocked) ExitWindow();
    });
    Btn_UnlockNow->OnClick.Add(this, [this] { PayOffChest(mPosIndex, mOpenCost, ExitWindow); });
    Btn_Queue->OnClick.Add(this, [this] {
        // The answer may come after the panel is gone. The handle can be tested for that, where a
        // bare this could not.
        const Handle<Chest_QueueSAComponent> self(this);
        Running<TimedChests>().TakeStep(TimedChests::Step::eQueue, mPosIndex, 0, [self](bool taken, int) {
            if (taken && self) self->DrawHolders();
        });
    });
    Btn_BuyToken->OnClick.Add(this, [] { OpenPass(); });
}

// Exactly one of the three shows: NoToken without the pass, TokenHolder with it, and
// TokenHolder_Queued once the box is queued as well.
void Chest_QueueSAComponent::DrawHolders() {
    const bool pass = OwnsPass();
    const bool queued = mBoxData && mBoxData->mQueueTag_;
    NoToken.SetActive(!pass);
    TokenHolder.SetActive(pass && !queued);
    TokenHolder_Queued.SetActive(pass && queued);
}

// Starting the wait, without the pass and with it.

void Chest_UnlockSAComponent::OnStart() {
    DrawHeader(Text_TMP_Title, Text_TMP_Reward);
    if (!mBoxData) return;
    DrawCostTime(mBoxData->mCostTime_, {Text_TMP_UnlcokTime_H, Text_TMP_UnlcokTime_M, Text_TMP_UnlcokTime_S});
    // ExitWindow runs only if the step is taken; after a refusal the panel stays.
    Btn_Unlock->OnClick.Add(this, [this] { UnlockChest(mPosIndex, ExitWindow); });
    Btn_BuyToken->OnClick.Add(this, [] { OpenPass(); });
}

void Chest_UnlockTokenSAComponent::OnStart() {
    DrawHeader(Text_TMP_Title, Text_TMP_Reward);
    if (!mBoxData) return;
    // In the unit that fits the wait, as the slot and the panel without the pass show it: whole hours alone would
    // call a box of a few seconds or minutes "0 h".
    DrawCostTime(mBoxData->mCostTime_, {Text_TMP_UnlcokTime_H, Text_TMP_UnlcokTime_M, Text_TMP_UnlcokTime_S});
    // The first unlock from this panel ends the short first wait too, as from the other.
    Btn_Unlock->OnClick.Add(this, [this] { UnlockChest(mPosIndex, ExitWindow); });
}

// The slots are full.

bool UI_Tips_ChestSlotFilled::ShowIfDue() {
    // The flag is set only after the window is created, so a failed creation leaves the notice due
    // for the next call.
    if (*sSlotsFilledTold || !Running<TimedChests>().AllSlotsFilled()) return false;
    if (!UI_Manager::GetInstance()->CreateAndAddWindowByName(NAME)) return false;
    *sSlotsFilledTold = true;
    return true;
}

void UI_Tips_ChestSlotFilled::Init() {
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Leave(); });
    // The battle starts, and its stamina is paid, once: the buttons take touches while the notice goes out.
    Btn_Ok->OnClick.Add(this, [this] {
        // GoOut alone would stop a second exit but not a second battle request, so the check
        // stands before the refresh.
        if (mLeaving_) return;
        UI_Manager::Refresh("Page_Play_CheckToBattle");
        (void)GoOut();
    });
    Btn_Close->OnClick.Add(this, [this] { Leave(); });
}

void UI_Tips_ChestSlotFilled::Leave() {
    Manager<CurrentBattle>().IsClickResponse = false;
    (void)GoOut();
}

bool UI_Tips_ChestSlotFilled::GoOut() {
    // Sets the flag and tests its old value in one step: the first call sees false and goes on,
    // later ones see true and return.
    if (std::exchange(mLeaving_, true)) return false;
    if (const auto window = GetComponent<UI_Window>()) {
        window->RunOutAction();
    } else {
        Close();
    }
    return true;
}

void UI_Tips_ChestSlotFilled::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_UnlockChest, UI_WindowBase);
// The panels are registered with ChestLookSAComponent as their base, the type by which
// UI_UnlockChest::Init looks them up.
REGISTER_CLASS(Chest_UnlockNowSAComponent, ChestLookSAComponent);
REGISTER_CLASS(Chest_QueueSAComponent, ChestLookSAComponent);
REGISTER_CLASS(Chest_UnlockSAComponent, ChestLookSAComponent);
REGISTER_CLASS(Chest_UnlockTokenSAComponent, ChestLookSAComponent);
REGISTER_CLASS(UI_Tips_ChestSlotFilled, UI_WindowBase);
