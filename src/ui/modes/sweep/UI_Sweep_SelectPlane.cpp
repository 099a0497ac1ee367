/*
 * Lets the player pick a plane, send it on a sweep and collect the result. SetSweepType and, for
 * activities, SetActivityID settle what is swept and whether gems pay for it. Init makes a cell
 * for each unlocked plane; a cell reports through its callback when it is selected, refreshed or
 * finished, and CheckBtnShow turns that into the current plane, the buttons and the dialog. Starts
 * go to the server, claims too when it is in use, and the answers update the shared Sweeps store
 * even if the window has closed.
 */
#include "ui/modes/sweep/UI_Sweep_SelectPlane.h"

#include <cmath>

#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemType.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/EndlessRecord.h"
#include "game/modes/sweep/SweepRewards.h"
#include "game/payments/MonthCards.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/Sweeps.h"
#include "game/sync/ActivityEntries.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/Tips.h"
#include "ops/ClaimsOnTheirWay.h"
#include "ops/PlaneTcpOp.h"
#include "ui/modes/ModeEntry.h"
#include "ui/modes/sweep/UI_Sweep_Over.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/layout/FitToRows.h"

namespace {

/// The list's view stands this far in from the box, above and below together.
constexpr float kBoxInset = 16.f;

constexpr int kSweepStartedText = 100;
constexpr int kClaimRefusedTip = 178;
// Names of broadcast messages. kRefreshButton carries a plane's index as text, which tells the
// cells whom it concerns.
constexpr std::string_view kRefreshSweepShow = "RefreshSweepShowUI";
constexpr std::string_view kSweepDataChanged = "SweepDataChanged";
constexpr std::string_view kRefreshButton = "RefreshBtnUI";

/// The activity mark that a started sweep of each kind sets, or -1.
constexpr int kActivityMark[UI_Sweep_SelectPlane::kSweepKinds] = {-1, 6, 0, 1, 3, -1};

// The number is an index into the tables for each kind and, outside the campaign, also the key of
// the sweep.
int Kind(SweepType type) {
    return static_cast<int>(type);
}

bool IsActivityKind(SweepType type) {
    // A range test, so the activity kinds have to stay side by side in SweepType, with ST_bossRush
    // first and ST_illegalZone last.
    return Kind(type) >= Kind(SweepType::ST_bossRush) && Kind(type) <= Kind(SweepType::ST_illegalZone);
}

template <class T>
void ShowIf(const View<T>& view, bool shown) {
    if (view) view.SetActive(shown);
}

std::string FormatOf(const View<Text>& text) {
    // A label holds its pattern as its text, so this has to be called before the label is first
    // overwritten.
    return ItemLook::FormatOf(text ? Handle<Text>(text.Get()) : Handle<Text>());
}

}  // namespace

// --- The plane cell ---

void Btn_PlaneItem_SweepSAComponent::InitWith(std::shared_ptr<PlayerPlaneData> plane, std::shared_ptr<SweepData> sweep,
                                              ClickCallBack callback) {
    // Has to run before OnStart, which fills the cell from these values and does nothing without a
    // plane.
    mPlaneData_ = std::move(plane);
    mSweepData_ = std::move(sweep);
    mClickCallBack_ = std::move(callback);
}

void Btn_PlaneItem_SweepSAComponent::OnStart() {
    if (!mPlaneData_) return;
    if (Icon_Plane) mPlaneData_->GetUnLockedIcon(ItemLook::Into(Handle<Image>(Icon_Plane.Get())));
    if (Bg_PlaneType) mPlaneData_->GetQualityBgImg(ItemLook::Into(Handle<Image>(Bg_PlaneType.Get())));
    if (Icon_PlaneType) mPlaneData_->GetQualityIcon(ItemLook::Into(Handle<Image>(Icon_PlaneType.Get())));
    if (Text_Plane_Level) {
        mLevelFormat_ = ItemLook::FormatOf(Handle<Text>(Text_Plane_Level.Get()));
        Text_Plane_Level->SetText(Format(mLevelFormat_, mPlaneData_->mLv_));
    }
    ShowSweepState();
    if (SrcType) {
        SrcType->OnValueChanged.Add(this, [this](bool on) {
            // Only the toggle that turns on reports; otherwise the one being left could make
            // itself the current plane again.
            if (on && mClickCallBack_) mClickCallBack_(*this, false);
        });
    }
    const int plane = mPlaneData_->mDataIndex_;
    UI_Manager::Listen(this, kRefreshButton, [this, plane](const std::string& text) {
        // The plane's index singles out the cell concerned. It looks its sweep up anew, because
        // its own pointer still holds the one just collected, and then makes itself the window's
        // current cell.
        if (text != std::to_string(plane)) return;
        mSweepData_ = Running<Sweeps>().GetAllSweepIsHavePlaneByIndex(plane);
        ShowSweepState();
        if (mClickCallBack_) mClickCallBack_(*this, false);
    });
}

void Btn_PlaneItem_SweepSAComponent::ShowSweepState() {
    // Without a sweep both are false, and the cell shows neither state.
    const bool running = mSweepData_ && !mSweepData_->GetIsCompleteSweep();
    const bool complete = mSweepData_ && mSweepData_->GetIsCompleteSweep();
    ShowIf(Bg_Sweeping, running);
    ShowIf(Bg_SweepComplete, complete);
    mIsNeedSweepTime_ = running;
    // Already over the one-second limit, so the next Update refreshes a running sweep without
    // waiting.
    timeInterval = 1.1f;
    if (running && Sweep_Countdown) Sweep_Countdown->SetValue(mSweepData_->GetProgressValue());
}

void Btn_PlaneItem_SweepSAComponent::RefreshProgress() {
    const float progress = mSweepData_->GetProgressValue();
    if (Sweep_Countdown) Sweep_Countdown->SetValue(progress);
    if (Text_Fill_Num) {
        // Rounds to a whole percent and caps it at 100: 0.456 gives 0.46 and then 46, and 1.2
        // gives 100. The second rounding is needed because a product such as 0.29 * 100 lands just
        // under 29, which a plain cast would cut to 28.
        const double share = std::round(std::min(progress, 1.f) * 100.0) / 100.0;
        Text_Fill_Num->SetText(Localizer::GetPercent(static_cast<int>(std::lround(share * 100.0))));
    }
}

void Btn_PlaneItem_SweepSAComponent::Update() {
    if (!mIsNeedSweepTime_ || !mSweepData_) return;
    timeInterval += Time::Delta();
    if (timeInterval <= 1.f) return;
    // The excess is carried over, so an interval of 1.12 leaves 0.12 and the refreshes do not
    // drift.
    timeInterval -= 1.f;
    RefreshProgress();
    if (!mSweepData_->GetIsCompleteSweep()) return;
    // Cleared before the callback, so that the end of a sweep is announced once and the polling
    // stops.
    mIsNeedSweepTime_ = false;
    ShowIf(Bg_Sweeping, false);
    ShowIf(Bg_SweepComplete, true);
    if (mClickCallBack_) mClickCallBack_(*this, true);
}

REGISTER_CLASS(Btn_PlaneItem_SweepSAComponent, Component);

// --- The window ---

int UI_Sweep_SelectPlane::SweepSeconds(SweepType type, int planeLevel, bool honourCard) {
    const int kind = Kind(type);
    // A kind without a table entry gets 0 seconds rather than an index outside the tables.
    if (kind < 0 || kind >= kSweepKinds) return 0;
    const int longest = mSweepMaxTime[kind], shortest = mSWeepMinTime[kind];
    // In double precision and in this order: a level-4 plane cuts 53 seconds off endless, not 54.
    const auto cut = static_cast<int>((planeLevel - 1) * 0.01 * longest * 60);
    // The tables hold minutes. With a longest time of 30, level 1 takes 1,800 seconds, and the
    // level-4 cut of 53 leaves 1,747. The shortest time limits only what the plane's level can
    // save.
    int seconds = std::max(longest * 60 - cut, shortest * 60);
    // Halved after that limit, so a card holder can go below the shortest time. The division drops
    // half seconds: 1,747 becomes 873.
    if (honourCard) seconds /= 2;
    return seconds;
}

Handle<UI_Sweep_SelectPlane> UI_Sweep_SelectPlane::Show(SweepType type, int level) {
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Sweep_SelectPlane>(kName);
    // Init reads the kind, and the choice of button reads isDiamond, so both are handed over as
    // soon as the window exists.
    if (window) window->SetSweepType(type, level);
    return window;
}

void UI_Sweep_SelectPlane::SetSweepType(SweepType type, int level) {
    mSweepType_ = type;
    mLevel_ = level;
    // Each stage has a key of its own, so the campaign can have many sweeps at once, while another
    // mode has a single key for whatever level is swept.
    mSweepKey_ = type == SweepType::ST_MainTrace ? level + SweepData::kFirstStageKey : Kind(type);
    if (type == SweepType::ST_endless) {
        const EndlessRecord& endless = Manager<EndlessRecord>();
        // Gems are asked for only when the free runs are used up and a purchase is still left.
        isDiamond = endless.EndlessRemainingTimes() == 0 && endless.EndlessDiamondBuyTimes() > 0;
    }
}

void UI_Sweep_SelectPlane::SetActivityID(std::shared_ptr<Activity> activity, int serverId) {
    mActivty = std::move(activity);
    mAcServerId = serverId;
    // Without an activity, isDiamond and the price label stay as they were.
    if (!mActivty) return;
    mAcUIId = static_cast<int>(mActivty->activityid());
    ActivityEntries& entries = Manager<ActivityEntries>();
    // The same rule as for endless, except that any purchase count other than 0 allows buying, a
    // negative one included.
    isDiamond = entries.GetActivityRemainingEnterTime(*mActivty) == 0 &&
                entries.GetActivityRemainingBuyEnterTime(*mActivty) != 0;
    if (Text_Buy) Text_Buy->SetText(Counts::TileCountText(mActivty->diamondcount()));
}

void UI_Sweep_SelectPlane::Init() {
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Close(); });
    const bool style = Manager<SessionFlags>().mStyleTag_;
    ShowIf(Npc_Default, !style);
    ShowIf(Npc_Style, style);

    // Hidden until CheckBtnShow has a plane to judge by; with no plane unlocked they stay hidden.
    ShowIf(Btn_Select_Buy_Gem, false);
    ShowIf(Btn_Select, false);
    ShowIf(Btn_ClaimReward, false);
    // This one is the template. It stays hidden, and the copies made below are activated one by
    // one.
    ShowIf(Btn_PlaneItem_Sweep, false);
    mSweepingStr_ = FormatOf(Text_Dialog_Sweeping);
    mSweepCompleteStr_ = FormatOf(Text_Dialog_Complete);
    mComfirm_ = FormatOf(Text_Dialog_Comfirm);

    const Sweeps& sweeps = Running<Sweeps>();
    if (Btn_PlaneItem_Sweep) {
        Node& cellTemplate = Btn_PlaneItem_Sweep->GetNode();
        mAllPlaneData_ = Running<Roster>().GetAllUnLockPlaneDataDic();
        for (const auto& [row, plane] : mAllPlaneData_) {
            if (!plane) continue;
            const Handle<Node> copy = Instantiate(cellTemplate, Handle<Node>(cellTemplate.Parent()));
            copy->SetActive(true);
            const auto cell = copy->GetComponent<Btn_PlaneItem_SweepSAComponent>();
            if (!cell) continue;
            cell->InitWith(plane, sweeps.GetAllSweepIsHavePlaneByIndex(plane->mDataIndex_),
                           [this](Btn_PlaneItem_SweepSAComponent& which, bool justCompleted) {
                               CheckBtnShow(&which, justCompleted);
                           });
            mCells_.push_back(cell);
        }
    }

    // The first idle plane; else the first whose sweep is over; else the first.
    Handle<Btn_PlaneItem_SweepSAComponent> chosen;
    for (const auto& cell : mCells_) {
        if (!chosen && cell && !cell->Sweep()) chosen = cell;
    }
    for (const auto& cell : mCells_) {
        // Sweep() needs no check of its own here: if the loop above chose nothing, each cell that
        // exists has a sweep.
        if (!chosen && cell && cell->Sweep()->GetIsCompleteSweep()) chosen = cell;
    }
    if (!chosen && !mCells_.empty()) chosen = mCells_.front();
    if (chosen) {
        // The cell's listener is added in its OnStart, so the first choice is not left to it but
        // passed to CheckBtnShow directly.
        if (Toggle* toggle = chosen->GetToggle()) toggle->SetOnSilently(true);
        CheckBtnShow(chosen.Get(), false);
    }

    if (Btn_Close) {
        Btn_Close->OnClick.Add(this, [this] {
            // Keeps a second tap from closing the window again.
            Btn_Close->SetInteractable(false);
            Close();
        });
    }
    if (Btn_Select) Btn_Select->OnClick.Add(this, [this] { StarSweepClick(); });
    if (Btn_Select_Buy_Gem) Btn_Select_Buy_Gem->OnClick.Add(this, [this] { OnBuyWithGems(); });
    if (Btn_ClaimReward) Btn_ClaimReward->OnClick.Add(this, [this] { OnClaim(); });
    // The zone's price label is fixed, whatever the activity's price.
    if (mSweepType_ == SweepType::ST_illegalZone && Text_Buy) Text_Buy->SetText("x30");
    // The box ends below the last row of planes; a fleet that fills it keeps the whole frame and scrolls.
    if (Btn_PlaneItem_Sweep) FitPopUpToGrid(GetNode(), Btn_PlaneItem_Sweep->GetNode(), "Planes", kBoxInset);
}

void UI_Sweep_SelectPlane::CheckBtnShow(Btn_PlaneItem_SweepSAComponent* cell, bool justCompleted) {
    if (justCompleted) {
        // A sweep that ends on another plane changes only that plane's cell; the buttons and the
        // dialog stay with the selected one.
        if (!cell || cell->Plane() != mCurPlaneData_) return;
        mCurSweepData_ = cell->Sweep();
        ShowIf(Btn_ClaimReward, true);
        ShowIf(Btn_Select, false);
        ShowIf(Btn_Select_Buy_Gem, false);
        ShowIf(Text_NoPlane, false);
        return ShowDialogUI();
    }
    // Without a cell, the current choice is kept and only drawn again.
    if (cell) {
        mCurPlaneData_ = cell->Plane();
        mCurSweepData_ = cell->Sweep();
    }
    if (!mCurSweepData_) {
        // An idle plane gets exactly one of the two start buttons.
        ShowIf(Btn_Select_Buy_Gem, isDiamond);
        ShowIf(Btn_Select, !isDiamond);
        ShowIf(Btn_ClaimReward, false);
        ShowIf(Text_NoPlane, false);
    } else if (mCurSweepData_->GetIsCompleteSweep()) {
        ShowIf(Btn_Select, false);
        ShowIf(Btn_Select_Buy_Gem, false);
        ShowIf(Btn_ClaimReward, true);
        ShowIf(Text_NoPlane, false);
    } else {
        ShowIf(Btn_Select, false);
        ShowIf(Btn_Select_Buy_Gem, false);
        ShowIf(Btn_ClaimReward, false);
        int busy = 0;
        // Adds 1 for each sweep still running; a finished one that waits to be collected does not
        // count. With five planes, the notice needs all five under way.
        for (const auto& other : mCells_) busy += other && other->Sweep() && !other->Sweep()->GetIsCompleteSweep();
        if (busy == static_cast<int>(mCells_.size())) ShowIf(Text_NoPlane, true);
    }
    ShowDialogUI();
}

void UI_Sweep_SelectPlane::ShowDialogUI() {
    ShowIf(Text_Dialog_Sweeping, false);
    ShowIf(Text_Dialog_Complete, false);
    ShowIf(Text_Dialog_Comfirm, false);
    // With no plane chosen, all three texts stay hidden.
    if (!mCurPlaneData_) return;
    const std::string name = mCurPlaneData_->mName_();
    if (mCurSweepData_) {
        const bool complete = mCurSweepData_->GetIsCompleteSweep();
        const View<Text>& text = complete ? Text_Dialog_Complete : Text_Dialog_Sweeping;
        ShowIf(text, true);
        if (text) text->SetText(Format(complete ? mSweepCompleteStr_ : mSweepingStr_, name));
        return;
    }
    const int full = SweepSeconds(mSweepType_, mCurPlaneData_->mLv_, false);
    std::string duration = Calendar::GetTimeStrAuto(full);
    // A card holder sees both times, the full one in red and the halved one after the arrow.
    // SweepSeconds gives both, so they follow the same rule as the sweep that is started.
    if (Manager<MonthCards>().IsHonorCardVip()) {
        duration = " <color=red>" + duration + "</color><color=green> >> </color>" +
                   Calendar::GetTimeStrAuto(SweepSeconds(mSweepType_, mCurPlaneData_->mLv_, true)) + " ";
    }
    ShowIf(Text_Dialog_Comfirm, true);
    if (Text_Dialog_Comfirm) Text_Dialog_Comfirm->SetText(Format(mComfirm_, name, duration));
}

int UI_Sweep_SelectPlane::EnergyCost() const {
    // Endless and the campaign cost stamina in any case, the other kinds only when CurrentBattle
    // says so.
    if (mSweepType_ == SweepType::ST_endless || mSweepType_ == SweepType::ST_MainTrace) return kStaminaCost;
    return Manager<CurrentBattle>().mIsUseEnergy_ ? kStaminaCost : 0;
}

void UI_Sweep_SelectPlane::EnableStart(bool enabled) {
    // Switched together, because the gem button ends in StarSweepClick as well.
    if (Btn_Select) Btn_Select->SetInteractable(enabled);
    if (Btn_Select_Buy_Gem) Btn_Select_Buy_Gem->SetInteractable(enabled);
}

void UI_Sweep_SelectPlane::StarSweepClick() {
    if (!mCurPlaneData_ || Kind(mSweepType_) < 0 || Kind(mSweepType_) >= kSweepKinds) return;
    // The server runs one sweep under a key: a start asked again, from this window opened anew, before the first
    // start's answer would only be refused.
    const std::string starting = Format("sweep start {0}", mSweepKey_);
    if (ClaimsOnTheirWay::OnItsWay(starting)) return;
    EnableStart(false);
    const int cost = EnergyCost();
    const bool paysStamina = cost > 0 && !isDiamond;
    Wallet& wallet = Running<Wallet>();
    // This leaves before ClaimsOnTheirWay::Begin, so nothing is marked as under way and a later
    // try is free to start.
    if (paysStamina && wallet.mStamina_ < cost) {
        EnableStart(true);
        return ModeEntry::OfferEnergy(Handle<Component>(this));
    }
    // Stamina is taken before the answer is known; the refused branch below gives the same amount
    // back.
    if (paysStamina) Running<Storage>().ConsumeStorageItem(ItemType::ePower, cost, true);

    // One object serves twice: it is uploaded now and goes into Sweeps once the server accepts, so
    // the start time and length are the same in both places.
    auto sweep = std::make_shared<SweepData>();
    const int seconds = SweepSeconds(mSweepType_, mCurPlaneData_->mLv_, Manager<MonthCards>().IsHonorCardVip());
    sweep->Init(mCurPlaneData_->mDataIndex_, Calendar::GetTimeStamp(false), seconds, mSweepType_, mLevel_);

    // Copies of what the answer needs, because the members go when the window does.
    const Handle<UI_Sweep_SelectPlane> window(this);
    const SweepType type = mSweepType_;
    const int key = mSweepKey_;
    const std::string planeName = mCurPlaneData_->mName_();
    const std::shared_ptr<Activity> activity = mActivty;
    // The reply is applied even when the window has gone meanwhile; only the window's own widgets wait for it.
    const auto done = [window, type, key, planeName, activity, sweep, paysStamina, cost, starting](
                          bool success, int entries, int buys) {
        // Ended on either answer; otherwise this key would stay marked as under way and could not
        // be started again.
        ClaimsOnTheirWay::End(starting);
        if (!success) {
            // The server took nothing, so neither does the game.
            if (paysStamina) Running<Storage>().AddItemToStorage(ItemType::ePower, cost, true);
            if (window) window->EnableStart(true);
            Running<Tips>().ShowTips(Tips::kSilentTip);
            return;
        }
        if (IsActivityKind(type) && activity) {
            ActivityEntries& counts = Manager<ActivityEntries>();
            // A value of -1 says that the reply carries no count, as for stage and endless sweeps.
            // The test also keeps a negative number from turning into a huge unsigned one.
            if (entries >= 0) counts.SetActivityRemainingEnterTime(*activity, static_cast<uint32_t>(entries));
            if (buys >= 0) counts.SetActivityBuyEnterTime(*activity, static_cast<uint32_t>(buys));
        }
        // Stored before the messages go out, so that whoever reacts to them finds the new sweep.
        Running<Sweeps>().AddSweepData(key, sweep);
        if (IsActivityKind(type)) Running<ActivitySchedule>().SetUnShowActivityMark(kActivityMark[Kind(type)], true);
        Running<Tips>().ShowTips(Format(Tips::GetShowText(kSweepStartedText), planeName), true);
        UI_Manager::Refresh(kRefreshSweepShow);
        UI_Manager::Refresh(kSweepDataChanged);
        if (window) {
            window->EnableStart(true);
            window->Close();
        }
    };
    // Marked before the upload, so that an answer cannot end the mark before it has been set.
    ClaimsOnTheirWay::Begin(starting);
    switch (type) {
        case SweepType::ST_MainTrace:
            PlaneTcpOp::UploadSweepData(*sweep, [done](bool success) { done(success, -1, -1); });
            break;
        case SweepType::ST_endless:
            PlaneTcpOp::UploadEndlessSweepData(*sweep, isDiamond, [done](bool success) { done(success, -1, -1); });
            break;
        default:
            PlaneTcpOp::UploadActivitySweepData(*sweep, Manager<CurrentBattle>().mIsUseEnergy_, mAcUIId, mAcServerId,
                                                isDiamond, done);
            break;
    }
}

void UI_Sweep_SelectPlane::OnBuyWithGems() {
    int price = 0;
    // Endless has a fixed price and an activity brings its own; with neither there is nothing to
    // buy.
    if (mSweepType_ == SweepType::ST_endless) {
        price = kEndlessGems;
    } else if (mActivty) {
        price = static_cast<int>(mActivty->diamondcount());
    } else {
        return;
    }
    // Here the balance is only compared with the price. The start then goes the common way, where
    // isDiamond skips the stamina and is sent along with the request.
    if (Running<Wallet>().DiamondCount() < price) {
        Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true);
        return;
    }
    StarSweepClick();
}

void UI_Sweep_SelectPlane::OnClaim() {
    if (!mCurPlaneData_ || !mCurSweepData_) return;
    if (Btn_ClaimReward) Btn_ClaimReward->SetInteractable(false);
    // Kept apart from the members, which can move on to another plane before the answer arrives.
    const std::shared_ptr<SweepData> sweep = mCurSweepData_;
    const int plane = mCurPlaneData_->mDataIndex_;
    const Handle<UI_Sweep_SelectPlane> window(this);
    const auto finish = [window, sweep, plane] {
        // Removed before kRefreshButton goes out, because the cell answers that message by looking
        // its sweep up again and would still find this one.
        Running<Sweeps>().RemoveSweepData(sweep->mSweepKey);
        UI_Manager::Refresh(kRefreshButton, std::to_string(plane));
        UI_Manager::Refresh(kSweepDataChanged);
        if (window && window->Btn_ClaimReward) window->Btn_ClaimReward->SetInteractable(true);
    };
    // Without the server, SweepRewards is called with the sweep's own kind, plane and level, and
    // finish follows in the same call.
    if (!*SessionFlags::IsUseTcp) {
        SweepRewards::GetSweepRewardsByType(sweep->mSweepType, static_cast<PlaneType>(sweep->mUsePlaneIndex),
                                            sweep->mCurLevel);
        return finish();
    }
    PlaneTcpOp::GetSweepReward(
        sweep->mSweepType, sweep->mCurLevel, [sweep, finish](std::optional<SharedList<BaseItemData>> rewards, int exp) {
            if (rewards) {
                // A count of 1 lets the result window show the name of the swept stage.
                UI_Sweep_Over::Show(sweep->mSweepType, std::move(*rewards), exp, sweep->mCurLevel, 1);
            } else {
                Running<Tips>().ShowTips(kClaimRefusedTip);
            }
            finish();
        });
}

void UI_Sweep_SelectPlane::OnDisposed() {
    // Takes back the callback registered in Init, which points at this window.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Sweep_SelectPlane, UI_WindowBase);
