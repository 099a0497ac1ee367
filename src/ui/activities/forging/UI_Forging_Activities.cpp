/*
 * Runs the forging event's window, which shows either the list of drawings or the forging under
 * way, chosen in RefreshState by the group index in ForgingProgress. That manager also holds two
 * progress values: the one reached and the one the bar has shown so far. The tasks' callbacks lead
 * to CheckProgress, which slides the shown value up to the reached one and, once they are equal,
 * asks the server for one milestone. The answer grants its rewards without needing the window,
 * then redraws the chests if the window is still there. Update runs the countdown separately, from
 * the end time that RefreshState sets.
 */
#include "ui/activities/forging/UI_Forging_Activities.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/BaseItemData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/render/assets/Material.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/show/GameSounds.h"
#include "game/modes/events/ForgingProgress.h"
#include "game/payments/PaymentGranting.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/MainMenuFlags.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/SpendingCounters.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ForgingEnergy.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Forging.pb.h"
#include "protocol/common/Items.pb.h"
#include "services/sdk/KeloSdk.h"
#include "ui/hangar/forge/Drawing_1SAComponent.h"
#include "ui/widgets/events/Forging_Activity_Task.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/session/UI_Date_Update.h"

namespace {

constexpr std::string_view kCategory = "EquBuilding";
// The name under which TapChest starts the hiding timer, and by which a later tap and OnDisposed
// stop it.
constexpr std::string_view kPreviewTimer = "ShowProgressReward";
constexpr float kPreviewSeconds = 1.f;
constexpr float kProgressSeconds = 1.f;
constexpr float kListSlideSeconds = 0.5f;
// Values for the background material's scroll: the faster one holds while the bar moves, and
// AnimateProgress puts the slower one back when it stops.
constexpr float kScrollWhileCharging = -0.25f;
constexpr float kScrollAtRest = -0.05f;
// Indexed by the result of MilestoneToClaim, so the order must stay 25, 50, 75, 100: index 3 is
// the full bar.
constexpr std::string_view kMilestoneTags[] = {"get_25_gift", "get_50_gift", "get_75_gift", "get_100_gift"};

ForgingProgress& Forging() {
    return Manager<ForgingProgress>();
}

/// A percent as the title shows it: whole when it is whole.
std::string ProgressText(float percent) {
    // The g format drops trailing zeros, so 50.0 reads "50" and 12.5 reads "12.5"; it keeps six
    // significant digits.
    return fmt::format("{:g}", percent);
}

// Takes the milestone's percent, such as 50, not its index: the claimed list holds percents.
bool Claimed(int milestone) {
    return std::ranges::count(Forging().mForgingProgressReward, milestone) > 0;
}

}  // namespace

void UI_Forging_Activities::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Forging_Activities:]{}", text);
}

int UI_Forging_Activities::MilestoneToClaim(float progress, const std::vector<int>& claimed) {
    const auto has = [&](int milestone) { return std::ranges::count(claimed, milestone) > 0; };
    // The full bar comes before chests that are still open: at 100 with nothing claimed the result
    // is 3. Once 100 is in the list, the chests below it get their turn.
    if (progress >= static_cast<float>(kFullBar) && !has(kFullBar)) return 3;
    int candidate = -1;
    for (int k = 0; k < 3; ++k) {
        // A later match overwrites an earlier one, so the highest open chest wins. At 60 with
        // nothing claimed, k = 0 and k = 1 both match and the result is 1; with 50 claimed it is
        // 0, and with 25 and 50 claimed it is -1.
        if (progress >= static_cast<float>(kMilestones[k]) && !has(kMilestones[k])) candidate = k;
    }
    return candidate;
}

void UI_Forging_Activities::Init() {
    // On a screen with a notch only the panel's top edge moves down by the adaptation height; the
    // lower offsets are handed back as they were.
    if (Panel_Main && KeloSdk::Instance().HasNotch()) {
        if (const auto rect = Panel_Main->GetComponent<UiRect>()) {
            const Vec2 top = rect->OffsetMax();
            rect->SetOffsets(rect->OffsetMin(), Vec2(top.x, top.y - Manager<MainMenuFlags>().mNotchAdaptY_));
        }
    }
    analytics::TrackEvent(kCategory, "text,EquBuilding_Show");
    // Both formats are taken from the labels before RefreshState, at the end of Init, writes over
    // the title; read later, they would be the filled-in text.
    mTimeStr = ItemLook::FormatOf(Text_LeftTime);
    mForgingProgressStr = ItemLook::FormatOf(Text_Forging_Title);

    Btn_Close->OnClick.Add(this, [this] { Close(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { BackKey(); });
    Btn_Info->OnClick.Add(this, [this] { Panel_Forging_Activities_Rule.SetActive(true); });
    Btn_Close_ForgingActivitiesRule->OnClick.Add(this, [this] { Panel_Forging_Activities_Rule.SetActive(false); });
    // The rule panel is itself a button, so a tap on its area closes it as the close button does.
    Panel_Forging_Activities_Rule->OnClick.Add(this, [this] { Panel_Forging_Activities_Rule.SetActive(false); });
    Btn_Buy_Recharge->OnClick.Add(this, [this] { Panel_Evolution_BuyConfirm.SetActive(true); });
    Btn_Cancel_Buy->OnClick.Add(this, [this] { Panel_Evolution_BuyConfirm.SetActive(false); });
    const View<Button>* chests[] = {&Btn_Chest_2, &Btn_Chest_3, &Btn_Chest_4};
    // k is captured by value, since the loop variable is gone by the time a chest is tapped.
    for (int k = 0; k < 3; ++k) (*chests[k])->OnClick.Add(this, [this, k] { TapChest(k); });
    Listen("ForgingStateChanged", [this] { RefreshState(); });

    // Each hook once, whatever an earlier window left.
    Manager<PaymentGranting>().MonitorPayTimesCallBack = [] {
        analytics::TrackEvent(kCategory, "text,Buy_EquBuilding_people");
    };
    // Neither hook captures the window, so a call cannot reach into a closed one. OnDisposed sets
    // both slots back to null.
    Manager<SpendingCounters>().MonitorPayDiamondCountCallBack = [](int change) {
        if (change > 0) analytics::TrackEvent("EquBuilding_Buy_Gem", Format("value,{0}", change));
    };
    RefreshState();
}

// One press closes one layer: the rules if they are open, else the purchase confirmation, and the
// window itself only when neither is showing.
void UI_Forging_Activities::BackKey() {
    if (Panel_Forging_Activities_Rule->GetNode().IsActiveSelf()) return Panel_Forging_Activities_Rule.SetActive(false);
    if (Panel_Evolution_BuyConfirm->GetNode().IsActiveSelf()) return Panel_Evolution_BuyConfirm.SetActive(false);
    Close();
}

void UI_Forging_Activities::RefreshState() {
    const auto& config = Running<TimedOffers>().mForgingTwoConfigData;
    // The config counts in seconds and the clock in RefreshTime in milliseconds. Without a config
    // the end is 0, which makes Update skip the countdown.
    mEndTime = config ? config->endtime() * 1000 : 0;
    // A negative group index means that no drawing has been chosen yet.
    if (Forging().mCurrentForgingGroupIndex < 0) {
        ShowDrawings();
        return;
    }
    Panel_Drawing.SetActive(false);
    Panel_Forging.SetActive(true);
    // The icon is hidden and the title blanked first, so nothing of an earlier piece stays if
    // ShowRunning finds no item; it shows the icon again only when there is one.
    Icon_Forging_Equip.SetActive(false);
    Text_Forging_Title->SetText("--");
    ShowRunning();
}

void UI_Forging_Activities::ShowDrawings() {
    Panel_Drawing.SetActive(true);
    Panel_Forging.SetActive(false);
    ForgingEnergy& drawings = Running<ForgingEnergy>();
    // The groups are prepared before the list is read, because both the number of rows and their
    // contents come from it.
    drawings.InitForgingData();
    const auto& groups = drawings.mForgingDatasList_;
    if (!mInittedList_ && Drawing_1) {
        // The rows are copied from the bare template before any is filled, or each copy would keep the pieces of
        // the rows filled before it.
        mDataGroupObjList_.push_back(*Drawing_1);
        // Starts at 1 because the template itself serves as row 0: three groups need two copies.
        for (size_t i = 1; i < groups.size(); ++i) {
            const Handle<Node> copy = Instantiate(Drawing_1->GetNode(), Drawing_1->GetNode().Parent());
            if (const auto cell = copy ? copy->GetComponent<Drawing_1SAComponent>() : nullptr)
                mDataGroupObjList_.push_back(cell);
        }
        for (size_t i = 0; i < mDataGroupObjList_.size() && i < groups.size(); ++i)
            mDataGroupObjList_[i]->Init(groups[i], static_cast<int>(i));
        // The rows are built once. Later calls take the other branch, which fills the same cells
        // again instead of adding more.
        mInittedList_ = true;
        StartRoutine(SettleDrawingList());
    } else {
        for (size_t i = 0; i < mDataGroupObjList_.size() && i < groups.size(); ++i)
            if (mDataGroupObjList_[i]) mDataGroupObjList_[i]->Init(groups[i], static_cast<int>(i));
    }
    ForgingProgress& forging = Forging();
    // With no forging under way both values go back to zero together, so the next forging starts
    // with an empty bar and nothing left to animate.
    if (forging.mCurrentForgingProgress > 0.f) {
        forging.mCurrentForgingProgress = 0.f;
        forging.mLastForgingProgress = 0.f;
    }
}

Routine UI_Forging_Activities::SettleDrawingList() {
    // The slide starts a frame after the rows were created. The list may have gone during the
    // wait, hence the check that follows.
    co_await NextFrame();
    if (!Drawing_List) co_return;
    // Any scrolling still under way is stopped, or it would pull against the tween that moves the
    // same content.
    Drawing_List->StopMovement();
    // The content slides back to the top of the list, where its anchored position is zero.
    const Handle<UiRect> content(&Drawing_List->Content());
    const Vec2 from = content->AnchoredPosition();
    // The position travels in the x and y of a Vec3, with z unused. The content's handle is tested
    // at each step, as the content can go before the slide ends.
    Tween(this).Value(Vec3(from.x, from.y, 0.f), Vec3(0.f), kListSlideSeconds, [content](Vec3 at) {
        if (content) content->SetAnchoredPosition(Vec2(at.x, at.y));
    });
}

void UI_Forging_Activities::ShowRunning() {
    ForgingProgress& forging = Forging();
    // Must run before the item pointer is read, since it is what brings that pointer up to date.
    forging.RefreshForgingItemPtr();
    mForgingFinishTempPtr = forging.mForgingItemPtr_;
    if (mForgingFinishTempPtr) {
        Icon_Forging_Equip.SetActive(true);
        mForgingFinishTempPtr->GetIcon(ItemLook::Into(*Icon_Forging_Equip));
        Text_Forging_EquipName->SetText(mForgingFinishTempPtr->mName_());
    }
    // Both values are capped at 100, so the sliders' fractions stay at 1 or below and the title
    // never passes the full bar.
    forging.mCurrentForgingProgress = std::min(forging.mCurrentForgingProgress, static_cast<float>(kFullBar));
    forging.mLastForgingProgress = std::min(forging.mLastForgingProgress, static_cast<float>(kFullBar));
    Text_Forging_Title->SetText(Format(mForgingProgressStr, ProgressText(forging.mLastForgingProgress), kFullBar));
    ShowChests();
    // Both sliders start at the shown value, not the reached one. With 40 shown and 60 reached
    // they stand at 0.4; CheckProgress then moves the new one to 0.6 at once and lets the old one
    // follow.
    Charge_Progress_Old->SetValue(forging.mLastForgingProgress / static_cast<float>(kFullBar));
    Charge_Progress_New->SetValue(forging.mLastForgingProgress / static_cast<float>(kFullBar));
    const std::pair<View<Forging_Activity_Task>*, Forging_Activity_Task::TaskType> tasks[] = {
        {&Task_1, Forging_Activity_Task::TaskType::Login},
        {&Task_2, Forging_Activity_Task::TaskType::Energy},
        {&Task_3, Forging_Activity_Task::TaskType::Diamond}};
    for (const auto& [task, type] : tasks) {
        if (!*task) continue;
        (*task)->RefreshUI(type);
        (*task)->SetRewardClickCallBack([self = Handle<UI_Forging_Activities>(this)] {
            // A task can report after the window has closed, so the callback holds a handle and
            // tests it rather than using the bare pointer.
            if (self) self->CheckProgress();
        });
    }
    // Comes after the sliders and tasks are set, because it may start the bar's movement from the
    // values just drawn.
    CheckProgress();
    ShowTaskArea();
}

void UI_Forging_Activities::ShowChests() {
    // Goes by the shown progress, so a chest changes when the bar arrives at it and not when the
    // task is finished.
    const float shown = Forging().mLastForgingProgress;
    const View<Node>* marks[] = {&Discount_2_Down, &Discount_3_Down, &Discount_4_Down};
    const View<Skeleton>* chests[] = {&Chest_2, &Chest_3, &Chest_4};
    for (int k = 0; k < 3; ++k) {
        const bool reached = shown >= static_cast<float>(kMilestones[k]);
        marks[k]->SetActive(reached);
        if (!*chests[k]) continue;
        // A claimed chest plays bx5, one reached but unclaimed bx3, and one still ahead bx1.
        // Claimed is tested first, since a claimed chest is normally reached too.
        const char* clip = Claimed(kMilestones[k]) ? "bx5" : reached ? "bx3" : "bx1";
        // A clip already playing is left alone; starting it again on each redraw would throw the
        // loop back to its beginning.
        if ((*chests[k])->CurrentClip() != clip) (*chests[k])->Play(clip, true);
    }
}

void UI_Forging_Activities::ShowTaskArea() {
    // Goes by the reached progress, unlike the chests, so the tasks can give way to the completed
    // text while the bar is still moving.
    const bool done = Forging().mCurrentForgingProgress >= static_cast<float>(kFullBar);
    Bg_Task.SetActive(!done);
    Text_MissionCompleted.SetActive(done);
}

void UI_Forging_Activities::CheckProgress() {
    ForgingProgress& forging = Forging();
    // Capped again here because a task may have raised the value since ShowRunning capped it.
    forging.mCurrentForgingProgress = std::min(forging.mCurrentForgingProgress, static_cast<float>(kFullBar));
    // A gap between shown and reached is always animated first; a milestone is claimed only when
    // the bar has caught up.
    if (forging.mLastForgingProgress < forging.mCurrentForgingProgress) {
        AnimateProgress();
    } else {
        ClaimMilestone();
    }
}

void UI_Forging_Activities::AnimateProgress() {
    // A call during the movement is dropped without loss: the completion step calls CheckProgress,
    // which picks up whatever was added meanwhile.
    if (mAnimating_) return;
    mAnimating_ = true;
    ForgingProgress& forging = Forging();
    // Switching the effect off and on again restarts it even if it is still active from the last
    // time.
    FX_light_ju.SetActive(false);
    FX_light_ju.SetActive(true);
    Charge_Progress_New->SetValue(forging.mCurrentForgingProgress / static_cast<float>(kFullBar));
    Manager<GameSounds>().PlaySoundsFramePath("Sounds/Charging");
    SetScrollY(kScrollWhileCharging);
    const float from = forging.mLastForgingProgress;
    const float to = forging.mCurrentForgingProgress;
    Tween(this)
        .Value(from, to, kProgressSeconds,
               [this](float value) {
                   // The shared shown value follows the bar at each step, so a redraw or a tap on
                   // a chest in mid-movement sees what the player sees.
                   Forging().mLastForgingProgress = value;
                   Charge_Progress_Old->SetValue(value / static_cast<float>(kFullBar));
               })
        .SetEase(Ease::eOutSine)
        .OnComplete([this, to] {
            // Cleared before CheckProgress runs below, or a further movement would be refused. If
            // the bar went from 40 to 60 while the reached value rose to 75, that call starts a
            // second run from 60 to 75.
            mAnimating_ = false;
            // Set to the exact target, so that no rounding in the last step leaves a tiny gap for
            // CheckProgress to animate.
            Forging().mLastForgingProgress = to;
            Text_Forging_Title->SetText(Format(mForgingProgressStr, ProgressText(to), kFullBar));
            ShowChests();
            SetScrollY(kScrollAtRest);
            // Progress that came in while the bar moved moves it on; else the milestones are claimed.
            CheckProgress();
        });
}

void UI_Forging_Activities::SetScrollY(float value) {
    if (!Bg_Forging) return;
    if (const auto& material = Bg_Forging->GetMaterial()) material->properties.SetFloat("_ScrollY", value);
}

void UI_Forging_Activities::ClaimMilestone() {
    // One claim at a time: the flag stays set until OnClaimed runs, so repeated calls to
    // CheckProgress cannot ask twice for the same milestone.
    if (mClaiming_) return;
    const int index = MilestoneToClaim(Forging().mCurrentForgingProgress, Forging().mForgingProgressReward);
    if (index < 0) return;
    mClaiming_ = true;
    const std::string tag(kMilestoneTags[index]);
    // The same index goes to the server and picks the tag. The tag is copied into the callback,
    // which may run after the window has gone.
    PlaneTcpOp::ForgingTwoGetReward(
        index, [self = Handle<UI_Forging_Activities>(this), tag](bool success, int, auto piece, auto increase, auto) {
            OnClaimed(self, success, tag, piece, increase);
        });
}

void UI_Forging_Activities::OnClaimed(const Handle<UI_Forging_Activities>& self, bool success, const std::string& tag,
                                      const std::shared_ptr<EquipmentItem>& piece,
                                      const std::shared_ptr<RewardItems>& increase) {
    // Cleared on failure as well, so a later CheckProgress can ask for the milestone again.
    if (self) self->mClaiming_ = false;
    if (!success) return;
    RewardGrants& grants = Running<RewardGrants>();
    if (increase) grants.AddRewardItems(increase.get(), true, true);
    if (piece) {
        // AddRewardItems takes a bundle, so the single piece is copied into one of its own.
        RewardItems forged;
        *forged.add_equipments() = *piece;
        grants.AddRewardItems(&forged, true, true);
    }
    KeloSdk::Instance().TrackVelkEvent(tag, "");
    // The grants and the tracking above need no window; from here on there is only drawing, which
    // does.
    if (!self) return;
    self->ShowChests();
    self->ShowTaskArea();
}

void UI_Forging_Activities::TapChest(int chest) {
    if (chest < 0 || chest >= 3) return;
    // A chest that the bar has reached gives no preview; its reward is no longer ahead.
    if (Forging().mLastForgingProgress >= static_cast<float>(kMilestones[chest])) return;
    const View<Node>* previews[] = {&Chest_Reward_2, &Chest_Reward_3, &Chest_Reward_4};
    const View<Image>* icons[] = {&Chest_Reward_icon2, &Chest_Reward_icon3, &Chest_Reward_icon4};
    const View<Text>* counts[] = {&Chest_Reward_num2, &Chest_Reward_num3, &Chest_Reward_num4};
    for (const View<Node>* preview : previews) preview->SetActive(false);
    // The earlier timer must go, or it would cut the new preview short: a chest tapped at 0 s and
    // again at 0.8 s would vanish at 1 s instead of 1.8 s.
    StopRoutine(kPreviewTimer);
    const auto& config = Running<TimedOffers>().mForgingTwoConfigData;
    if (!config) return;
    for (const ForgingTwoReward& reward : config->rewardarray()) {
        // The reward is found by its percent, not by its place in the array, and the first match
        // ends the search.
        if (reward.progress() != kMilestones[chest]) continue;
        previews[chest]->SetActive(true);
        if (const auto item =
                Storage::CreateBaseItem(reward.itemtype(), reward.itemdataid(), static_cast<int>(reward.itemcount()))) {
            if (*icons[chest]) item->GetIcon(ItemLook::Into(**icons[chest]));
        }
        if (*counts[chest]) (*counts[chest])->SetText(Counts::CountText(reward.itemcount()));
        break;
    }
    CallAfter(
        Seconds(kPreviewSeconds),
        [this, chest] {
            // The list is built anew because the one above is a local that is gone when the timer
            // fires.
            const View<Node>* shown[] = {&Chest_Reward_2, &Chest_Reward_3, &Chest_Reward_4};
            shown[chest]->SetActive(false);
        },
        std::string(kPreviewTimer));
}

void UI_Forging_Activities::Update() {
    if (mEndTime < 1) return;
    // The interval starts at 1, so the first frame with any elapsed time already fills the label;
    // after that it is refreshed about once a second.
    mTimeInterval += Time::Delta();
    if (mTimeInterval <= 1.f) return;
    mTimeInterval = 0.f;
    RefreshTime();
}

void UI_Forging_Activities::RefreshTime() {
    if (mEndTime - Calendar::GetTimeStamp(true) < 1) {
        // Zero stops Update from calling here again, so the expiry window is not raised anew every
        // second.
        mEndTime = 0;
        Text_LeftTime->SetText(Tips::GetShowText(kEndedText));
        UI_Date_Update::ShowTimeExpiredWindow([self = Handle<UI_Forging_Activities>(this)] {
            if (self) self->Close();
        });
        return;
    }
    std::string left;
    // The label keeps its last text when no remaining time can be formed. The cast to unsigned
    // holds because the end is known to lie ahead here.
    if (Manager<Calendar>().GetRemainingTimeStr(static_cast<uint64_t>(mEndTime), left))
        Text_LeftTime->SetText(Format(mTimeStr, left));
}

void UI_Forging_Activities::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    // The hooks are reset only while the managers exist, as Manager<> is what reaches them.
    if (HasManager()) {
        Manager<PaymentGranting>().MonitorPayTimesCallBack = nullptr;
        Manager<SpendingCounters>().MonitorPayDiamondCountCallBack = nullptr;
    }
    StopRoutine(kPreviewTimer);
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Forging_Activities, UI_WindowBase);
