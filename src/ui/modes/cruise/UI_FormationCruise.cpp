/*
 * Runs the board on which planes are sent out on timed missions. Rows and plane icons do not
 * change anything themselves: they send a named event carrying an index as text, and the board's
 * listeners look the mission up, make it mCurOpDelegateData and open a panel or send a request. A
 * request that succeeds ends in RefreshBoard, which closes the open mission or delete panel, sorts
 * the shared mission list and refills the rows. The state of a mission is worked out from its end
 * time and the server's clock. Flags for running animations and for awaited answers keep taps from
 * overlapping.
 */
#include "ui/modes/cruise/UI_FormationCruise.h"

#include <algorithm>
#include <charconv>

#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "data/tasks/DailyTaskType.h"
#include "data/tasks/DelegateTaskData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/state/Roster.h"
#include "game/state/Wallet.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Delegations.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TaskBook.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "services/sdk/KeloSdk.h"
#include "ui/draws/LuckyChestCells.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemShow.h"

namespace {

// Compared with the mIndex_ of the first mission on the sorted board before the tutorial is
// started.
constexpr int kTutorialMission = 58;
constexpr std::string_view kTutorial = "FormationCruiseForOldPlayer";
// The reward strip of a row scrolls only with more rewards than this, so four stand still and five
// scroll.
constexpr int kScrollingRewards = 4;
constexpr int kTimerFrames = 60;
/// The width of the power bar, on which the thresholds' markers stand, centred on 0.
constexpr float kBarWidth = 504.f;
constexpr Color kSuccessColor = Color::FromBytes(244, 143, 82);
constexpr Color kBigSuccessColor = Color::FromBytes(169, 185, 247);
constexpr Color kSuperSuccessColor = Color::FromBytes(241, 228, 100);
constexpr Color kPlain = Color::FromBytes(255, 255, 255);
// Indexed by the mission's tier and used as the last part of an analytics event name, so the order
// has to follow the values of mType_.
constexpr std::string_view kTierNames[] = {"Ctask", "Btask", "Atask", "Stask", "SStask"};

std::optional<int> ParseIndex(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12" gives 12, while "12a", an empty text and a number too
    // large for int give nullopt. A listener can thus drop a bad parameter instead of acting on
    // index 0.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int64_t Now() {
    return Calendar::GetTimeStamp(false);
}

/// 0 waiting, 1 under way, 2 finished, by the server's clock.
int StateOf(const DelegateTaskData& task) {
    // A mission without an end time or without planes has not been sent. At the very second of
    // EndTime the mission counts as finished, since only an earlier time is still under way; Tick
    // draws the same line with its test for less than one second left.
    if (task.EndTime < 1 || task.PlaneIds.empty()) return DelegateItemSAComponent::kWaiting;
    return Now() < task.EndTime ? DelegateItemSAComponent::kCruising : DelegateItemSAComponent::kFinished;
}

template <class T>
void ShowIf(const View<T>& view, bool shown) {
    if (!view) return;
    // A Node view is switched directly, while a view of a component has to go through the node
    // that carries it.
    if constexpr (std::is_same_v<T, Node>) {
        view->SetActive(shown);
    } else {
        view->GetNode().SetActive(shown);
    }
}

void SetPicture(const View<Image>& image, auto load) {
    if (!image) return;
    // The picture may arrive late, so the callback holds a handle and not the view: if the image
    // has gone by then, or no sprite came, nothing is set and the old picture stays.
    load([image = Handle<Image>(image.Get())](std::shared_ptr<Sprite> sprite) {
        if (image && sprite) image->SetSprite(std::move(sprite));
    });
}

void ShowOnlyChild(const View<Node>& parent, int index) {
    if (!parent) return;
    const auto children = parent->Children();
    // An index that matches no child hides them all, so an unknown tier shows no background rather
    // than a wrong one.
    for (int i = 0; i < std::ssize(children); ++i) children[i]->SetActive(i == index);
}

}  // namespace

// Plane icons.

void CruiseingPlaneItemSAComponent::SetData(std::shared_ptr<PlayerPlaneData> plane) {
    mPlaneData = std::move(plane);
    // Data may come before or after OnStart. Before it, the plane is only stored and OnStart draws
    // it; after it, the icon redraws at once. The other plane icons and the mission row follow the
    // same pattern.
    if (isStart) Redraw();
}

void CruiseingPlaneItemSAComponent::OnStart() {
    isStart = true;
    Redraw();
}

void CruiseingPlaneItemSAComponent::Redraw() {
    if (!mPlaneData) return;
    SetPicture(Icon_Plane, [this](auto done) { mPlaneData->GetUnLockedIcon(std::move(done)); });
    SetPicture(Bg_PlaneType, [this](auto done) { mPlaneData->GetQualityBgImg(std::move(done)); });
    SetPicture(Icon_PlaneType, [this](auto done) { mPlaneData->GetQualityIcon(std::move(done)); });
}

void DelegatePlaneItemSAComponent::SetData(std::shared_ptr<PlayerPlaneData> plane, bool used) {
    mPlaneData = std::move(plane);
    isUsed = used;
    if (isStart) Redraw();
}

void DelegatePlaneItemSAComponent::OnStart() {
    isStart = true;
    if (Btn)
        Btn->OnClick.Add(this, [this] {
            // A plane that is out or chosen already is not picked from the list.
            if (mPlaneData && !isUsed)
                UI_Manager::Refresh("UI_FormationCruise_OpratePlane", std::to_string(mPlaneData->mDataIndex_));
        });
    Redraw();
}

void DelegatePlaneItemSAComponent::Redraw() {
    if (!mPlaneData) return;
    // Cells are reused for other planes, so each of these is set both ways: what a used plane
    // switches on, the next free plane in the cell must switch off again.
    ShowIf(Bg_Unlocked, !isUsed);
    ShowIf(Bg_Locked, isUsed);
    ShowIf(Bg_Cruiseing, isUsed);
    if (Text_Plane_Level) Text_Plane_Level->SetText(Counts::CountText(mPlaneData->GetDelegatePower()));
    SetPicture(Icon_Plane, [this](auto done) {
        isUsed ? mPlaneData->GetLockedIcon(std::move(done)) : mPlaneData->GetUnLockedIcon(std::move(done));
    });
    SetPicture(Bg_PlaneType, [this](auto done) { mPlaneData->GetQualityBgImg(std::move(done)); });
    SetPicture(Icon_PlaneType, [this](auto done) { mPlaneData->GetQualityIcon(std::move(done)); });
}

void PlaneShowItemSAComponent::SetData(std::shared_ptr<PlayerPlaneData> plane) {
    mPlaneData = std::move(plane);
    if (isStart) Redraw();
}

void PlaneShowItemSAComponent::OnStart() {
    isStart = true;
    // A slot gives its plane back.
    if (Btn)
        Btn->OnClick.Add(this, [this] {
            // The same event as a tap in the plane list sends. OprateDelegatePlane finds the plane
            // among the chosen ones and takes it out.
            if (mPlaneData)
                UI_Manager::Refresh("UI_FormationCruise_OpratePlane", std::to_string(mPlaneData->mDataIndex_));
        });
    Redraw();
}

void PlaneShowItemSAComponent::Redraw() {
    if (!mPlaneData) return;
    SetPicture(Icon_Plane, [this](auto done) { mPlaneData->GetUnLockedIcon(std::move(done)); });
    SetPicture(Bg_PlaneType, [this](auto done) { mPlaneData->GetQualityBgImg(std::move(done)); });
    SetPicture(Icon_PlaneType, [this](auto done) { mPlaneData->GetQualityIcon(std::move(done)); });
}

// A row.

void DelegateItemSAComponent::SetData(std::shared_ptr<DelegateTaskData> task) {
    mData = std::move(task);
    // The state is stored here and moved on by Tick, so the buttons and the drawing of a row agree
    // with each other between two ticks.
    mTaskState = mData ? StateOf(*mData) : kWaiting;
    if (isStart) Redraw();
}

void DelegateItemSAComponent::Send(std::string_view event, int onlyInState) {
    // The five buttons share this method, and each is bound to the one state in which it makes
    // sense. The stored state can lag behind the clock, which is why the board checks the mission
    // again in CheckCurTaskData.
    if (!mData || mTaskState != onlyInState) return;
    UI_Manager::Refresh(event, std::to_string(mData->TaskIndex));
}

void DelegateItemSAComponent::OnStart() {
    isStart = true;
    // The click keeps the event as a string_view, so the name must outlive the button; the
    // literals below do.
    const auto wire = [this](View<Button>& button, std::string_view event, int state) {
        if (button) button->OnClick.Add(this, [this, event, state] { Send(event, state); });
    };
    wire(Btn_Send, "UI_FormationCruise_Delegate", kWaiting);
    wire(Btn_Refresh, "UI_FormationCruise_DeleteOrRefresh", kWaiting);
    wire(Btn_Stop, "UI_FormationCruise_StopDelegate", kCruising);
    wire(Btn_SpeedUp, "UI_FormationCruise_SpeedUp", kCruising);
    wire(Btn_Claim, "UI_FormationCruise_GetRewards", kFinished);
    // Both serve as templates for the copies made in Redraw and RedrawState, so they stay hidden
    // themselves and each copy is switched on when it is filled.
    ShowIf(MaybeRewardItem, false);
    ShowIf(CruiseingPlaneItem, false);
    Redraw();
}

void DelegateItemSAComponent::Redraw() {
    if (!mData) return;
    const int tier = static_cast<int>(mData->mType_);
    ShowOnlyChild(Backgrounds, tier);
    ShowOnlyChild(Qualities, tier);
    if (Text_Mission_Name) Text_Mission_Name->SetText(mData->mName_());
    size_t shown = 0;
    // Cells are kept and reused, and a new one is made only when the row needs more than it ever
    // had. After a mission with five rewards, one with three fills cells 0 to 2 and the loop below
    // hides 3 and 4.
    for (const auto& reward : mData->mShowRewards_) {
        if (shown == mRewardsShowList.size()) {
            if (!MaybeRewardItem || !MissionRewards) break;
            const Handle<Node> copy = Instantiate(*MaybeRewardItem, Handle<Node>(&*MissionRewards));
            mRewardsShowList.push_back(copy->GetComponent<MaybeRewardItemSAComponent>());
        }
        const auto& cell = mRewardsShowList[shown++];
        if (!cell) continue;
        cell->GetNode().SetActive(true);
        cell->SetData(reward);
    }
    for (size_t i = shown; i < mRewardsShowList.size(); ++i)
        if (mRewardsShowList[i]) mRewardsShowList[i]->GetNode().SetActive(false);
    if (MaybeRewardList) MaybeRewardList->SetEnabled(std::ssize(mData->mShowRewards_) > kScrollingRewards);
    RedrawState();
}

void DelegateItemSAComponent::RedrawState() {
    ShowIf(Reward, mTaskState == kFinished);
    ShowIf(Cruiseing, mTaskState == kCruising);
    ShowIf(PlaneObj, mTaskState == kCruising);
    ShowIf(Send_Troops, mTaskState == kWaiting);
    if (mTaskState == kWaiting && Text_Send_Time)
        Text_Send_Time->SetText(Calendar::FormatTimeHMS(mData->mHours_ * 3600));
    // Only a mission under way has a timer and planes to draw.
    if (mTaskState != kCruising) return;
    // Tick may find the time already up and call RedrawState again with kFinished. That inner call
    // returns at the test above, so the two methods cannot call each other endlessly.
    Tick();
    size_t shown = 0;
    for (const uint32_t id : mData->PlaneIds) {
        const auto plane = Running<Roster>().GetPlaneDataByType(static_cast<PlaneType>(id));
        // A plane the roster does not know takes up no icon, so the icons shown stay without gaps.
        if (!plane) continue;
        if (shown == mPlaneItemList.size()) {
            if (!CruiseingPlaneItem) break;
            const Handle<Node> copy = Instantiate(*CruiseingPlaneItem, Handle<Node>(CruiseingPlaneItem->Parent()));
            mPlaneItemList.push_back(copy->GetComponent<CruiseingPlaneItemSAComponent>());
        }
        const auto& icon = mPlaneItemList[shown++];
        if (!icon) continue;
        icon->GetNode().SetActive(true);
        icon->SetData(plane);
    }
    for (size_t i = shown; i < mPlaneItemList.size(); ++i)
        if (mPlaneItemList[i]) mPlaneItemList[i]->GetNode().SetActive(false);
}

void DelegateItemSAComponent::Tick() {
    if (!mData) return;
    // The timer reads the server's clock, as the state does.
    const int64_t now = Now();
    const int64_t left = mData->EndTime - now;
    if (left < 1) {
        mTaskState = kFinished;
        RedrawState();
        return;
    }
    // The planned length in seconds; the end time alone does not tell how much of the mission has
    // passed.
    const int duration = mData->mHours_ * 3600;
    if (Text_MissionTime) Text_MissionTime->SetText(Calendar::FormatTimeHMS(static_cast<int32_t>(left)));
    // The share of the time already passed: for a mission of 2 hours, 7200 seconds, with 1800
    // left, the value is 5400 / 7200 = 0.75. The test for a positive duration keeps a mission of
    // zero hours from dividing by zero.
    if (Slider_MissionTime && duration > 0)
        Slider_MissionTime->SetValue(static_cast<float>(now + duration - mData->EndTime) /
                                     static_cast<float>(duration));
}

void DelegateItemSAComponent::Update() {
    // The timer counts in seconds, so a tick every sixty frames is enough. Between two ticks a
    // mission can end while its row still shows it under way.
    if (mTaskState == kCruising && Time::FrameCount() % kTimerFrames == 0) Tick();
}

// The board.

void UI_FormationCruise::ShowLog(std::string_view text) const {
    Log::Info("[ UI_FormationCruise:]{0}", text);
}

void UI_FormationCruise::Init() {
    // The labels' own texts are the formats that later calls fill in, so they are saved before
    // anything is written to them.
    if (Text_Num_of_Tasks) mPickedTaskCountStr = Text_Num_of_Tasks->GetText();
    if (Text_NeedTime) mNeedTimeStr = Text_NeedTime->GetText();
    Delegations& delegations = Running<Delegations>();
    // With the list already loaded the board is drawn at once, and only then may the tutorial
    // start. Otherwise the list is requested first and the buttons are wired when it arrives; if
    // the request fails the window closes. The handle covers a window that was closed during the
    // wait.
    if (!delegations.mDelegateTaskDataList.empty()) {
        Wire();
        RefreshBoard(true);
    } else {
        const Handle<UI_FormationCruise> self(this);
        PlaneTcpOp::GetDelegateTaskList([self](bool success) {
            if (!self) return;
            if (!success) return self->Close();
            self->Wire();
            self->RefreshBoard(false);
        });
    }
    for (View<Node>* templ : {&DelegateItem, &PlaneShowItem, &DelegatePlaneItem}) ShowIf(*templ, false);
    // Transparent, switched off and shrunk to zero is the state from which OpenPanel animates and
    // to which ClosePanel returns.
    const auto closed = [](View<Button>& panel, View<Node>& popup) {
        if (panel) {
            if (const auto group = panel->GetNode().GetComponent<CanvasGroup>()) group->SetAlpha(0.f);
            panel->GetNode().SetActive(false);
        }
        if (popup) popup->SetLocalScale(Vec3(0.f));
    };
    closed(PlaneMission, PlaneMission_Popup);
    closed(DeleteMission, DeleteMission_Popup);
    // The anchors are stored in child order, and that order gives the slot numbers used by
    // RefreshPlaneList.
    if (SlotAnchors)
        for (const Handle<Node>& anchor : SlotAnchors->Children()) mSelectedPlanePosList.push_back(anchor);
}

void UI_FormationCruise::Wire() {
    // A pointer to the shared list, not a copy: sorting the board sorts this list itself, and a
    // refresh reads whatever the requests have left in it. Wire is called once for a window, from
    // one of the two branches in Init, since a second call would add every listener and click
    // again.
    mDelegateTaskList = &Running<Delegations>().mDelegateTaskDataList;
    const auto closed = [](View<Button>& panel, View<Node>& popup) {
        if (panel) {
            if (const auto group = panel->GetNode().GetComponent<CanvasGroup>()) group->SetAlpha(0.f);
            panel->GetNode().SetActive(false);
        }
        if (popup) popup->SetLocalScale(Vec3(0.f));
    };
    closed(Panel_Rule, PopupRule);
    closed(Panel_SureStop, PopupSureStop);

    Listen("UI_FormationCruise_RefreshList", [this](const std::string&) { RefreshBoard(false); });
    Listen("UI_FormationCruise_Delegate", [this](const std::string& index) {
        if (CheckCurTaskData(index, DelegateItemSAComponent::kWaiting))
            OpenPanel(PlaneMission, PlaneMission_Popup, isOpAction, [this] { RefreshDelegateUI(); });
    });
    Listen("UI_FormationCruise_DeleteOrRefresh", [this](const std::string& index) {
        if (CheckCurTaskData(index, DelegateItemSAComponent::kWaiting))
            OpenPanel(DeleteMission, DeleteMission_Popup, isOpAction, [this] { RefreshDeleteInfo(); });
    });
    Listen("UI_FormationCruise_StopDelegate", [this](const std::string& index) {
        // The question about stopping has its own flag, isOpStop, because it may stand while the
        // other panels are idle. RefreshDelegateList waits for isOpAction only and so is not held
        // up by it.
        if (CheckCurTaskData(index, DelegateItemSAComponent::kCruising) && !isOpStop)
            OpenPanel(Panel_SureStop, PopupSureStop, isOpStop, {});
    });
    Listen("UI_FormationCruise_SpeedUp", [this](const std::string& index) {
        if (CheckCurTaskData(index, DelegateItemSAComponent::kCruising)) SpeedUp();
    });
    Listen("UI_FormationCruise_GetRewards", [this](const std::string& index) {
        if (CheckCurTaskData(index, DelegateItemSAComponent::kFinished)) Claim();
    });
    Listen("UI_FormationCruise_OpratePlane", [this](const std::string& index) {
        if (const auto plane = ParseIndex(index)) OprateDelegatePlane(*plane);
    });

    const auto click = [this](View<Button>& button, std::function<void()> action) {
        if (button) button->OnClick.Add(this, std::move(action));
    };
    click(Btn_Close, [this] { Close(); });
    const auto toggleRule = [this] {
        // While the panel is still moving it counts as open, so without this test a second tap
        // would start another animation over the first.
        if (isOpAction) return;
        IsOpen(Panel_Rule) ? ClosePanel(Panel_Rule, PopupRule, isOpAction)
                           : OpenPanel(Panel_Rule, PopupRule, isOpAction, {});
    };
    click(Btn_Info, toggleRule);
    click(Btn_Close_Rule, toggleRule);
    click(Panel_Rule, toggleRule);
    const auto closeDelete = [this] {
        if (!isOpAction) ClosePanel(DeleteMission, DeleteMission_Popup, isOpAction);
    };
    click(DeleteMission, closeDelete);
    click(Btn_Close_Delete, closeDelete);
    // Until its answer comes, the delete panel still shows the mission that a delete or refresh has changed: another
    // would find its slot empty, or deal away the mission just dealt.
    const auto changeMission = [this](auto send) {
        // The flag is set before the request and cleared by success and failure alike, so a failed
        // change can be tried again. The board is redrawn only on success, which also closes the
        // delete panel.
        if (isOpAction || !mCurOpDelegateData || mChangingMission_) return;
        mChangingMission_ = true;
        const Handle<UI_FormationCruise> self(this);
        send(mCurOpDelegateData->TaskIndex, [self](bool success) {
            if (!self) return;
            self->mChangingMission_ = false;
            if (success) self->RefreshBoard(false);
        });
    };
    click(Btn_Delete, [changeMission] { changeMission(PlaneTcpOp::DeleteDelegateTask); });
    click(Btn_Refresh, [changeMission] {
        // The second argument is 0 for the free refresh and 1 for the one paid with gems.
        changeMission([](int task, auto done) { PlaneTcpOp::RefreshDelegateTask(task, 0, std::move(done)); });
    });
    click(Btn_Refresh_Gem, [this, changeMission] {
        // Tested here as well as in changeMission, so that a tap while a change is pending does
        // not bring up the tip about missing gems.
        if (isOpAction || !mCurOpDelegateData || mChangingMission_) return;
        if (Running<Wallet>().DiamondCount() < kRefreshGems) {
            Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true);
            return;
        }
        changeMission([](int task, std::function<void(bool)> done) {
            PlaneTcpOp::RefreshDelegateTask(task, 1, [done = std::move(done)](bool success) {
                // The spent gems are recorded before done is called and without looking at the
                // window, so they are counted even if it has been closed since the tap.
                if (success) {
                    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "refresh_task_gems",
                                                                      -kRefreshGems, false, false);
                }
                done(success);
            });
        });
    });
    const auto closeStop = [this] { ClosePanel(Panel_SureStop, PopupSureStop, isOpStop); };
    click(Panel_SureStop, closeStop);
    click(Btn_Cancel, closeStop);
    click(Btn_Confirm, [this] {
        // A tap while the question is still opening or closing is ignored, so one answer cannot be
        // given twice.
        if (isOpStop || !mCurOpDelegateData) return;
        ClosePanel(Panel_SureStop, PopupSureStop, isOpStop);
        // A mission that came to its end while the question stood is claimed, not recalled.
        if (StateOf(*mCurOpDelegateData) != DelegateItemSAComponent::kCruising) return;
        const Handle<UI_FormationCruise> self(this);
        PlaneTcpOp::RecallDelegateTask(mCurOpDelegateData->TaskIndex, [self](bool success) {
            if (success && self) self->RefreshBoard(false);
        });
    });
    const auto closeMission = [this] {
        if (!isOpAction) ClosePanel(PlaneMission, PlaneMission_Popup, isOpAction);
    };
    click(PlaneMission, closeMission);
    click(Btn_Close_Misson, closeMission);
    click(Btn_AutoSend, [this] { AutoChoose(); });
    click(Btn_ConfirmSend, [this] { ConfirmSend(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { OnBack(); });
}

bool UI_FormationCruise::CheckCurTaskData(const std::string& parameter, int state) {
    const auto index = ParseIndex(parameter);
    // The parameter is the TaskIndex of the mission and not its row, as sorting moves missions
    // between rows. A mission that is found becomes mCurOpDelegateData even when its state does
    // not match; the result tells the caller whether to go on.
    if (!index || !mDelegateTaskList) return false;
    for (const auto& task : *mDelegateTaskList) {
        if (task && task->TaskIndex == *index) {
            mCurOpDelegateData = task;
            // A row redraws its timer only every few frames: a mission may have come to its end, by the server's
            // clock, under a button that is still shown for it.
            const bool inState = StateOf(*task) == state;
            // A row that offers a mission waiting to be sent offers a new one, even where it holds the one sent.
            if (inState && state == DelegateItemSAComponent::kWaiting) mSentMission_ = nullptr;
            return inState;
        }
    }
    return false;
}

void UI_FormationCruise::OprateDelegateTask() {
    // Opening runs RefreshDelegateUI, which empties the earlier choice of planes, so each opening
    // starts with no plane chosen.
    if (IsOpen(PlaneMission)) return ClosePanel(PlaneMission, PlaneMission_Popup, isOpAction);
    OpenPanel(PlaneMission, PlaneMission_Popup, isOpAction, [this] { RefreshDelegateUI(); });
}

void UI_FormationCruise::OprateMissonDelete() {
    if (IsOpen(DeleteMission)) return ClosePanel(DeleteMission, DeleteMission_Popup, isOpAction);
    OpenPanel(DeleteMission, DeleteMission_Popup, isOpAction, [this] { RefreshDeleteInfo(); });
}

void UI_FormationCruise::OprateRuleDes() {
    if (isOpAction) return;
    if (IsOpen(Panel_Rule)) return ClosePanel(Panel_Rule, PopupRule, isOpAction);
    OpenPanel(Panel_Rule, PopupRule, isOpAction, {});
}

void UI_FormationCruise::OprateSureStopUI() {
    if (isOpStop) return;
    if (IsOpen(Panel_SureStop)) return ClosePanel(Panel_SureStop, PopupSureStop, isOpStop);
    OpenPanel(Panel_SureStop, PopupSureStop, isOpStop, {});
}

bool UI_FormationCruise::IsOpen(const View<Button>& panel) const {
    // A panel counts as open until its closing animation has ended, because ClosePanel switches
    // the node off only in its last step.
    return panel && panel->GetNode().IsActive();
}

void UI_FormationCruise::OpenPanel(View<Button>& panel, View<Node>& popup, bool& animating,
                                   std::function<void()> fill) {
    // A panel that is already open is left alone and its fill does not run, so a second call
    // cannot reset what the player has chosen in it.
    if (!panel || IsOpen(panel)) return;
    animating = true;
    // Switched on before the fill, so that the cells made by the fill start out under an active
    // panel.
    panel->GetNode().SetActive(true);
    if (fill) fill();
    const auto group = panel->GetNode().GetComponent<CanvasGroup>();
    // The callback runs after this method has returned and writes through the pointer, so the flag
    // has to be a member of the window and never a local variable.
    bool* mark = &animating;
    Tween sequence = Tween(this);
    if (group) sequence = sequence.Join(Tween(this).Fade(group, 1.f, 0.2f));
    if (popup) sequence = sequence.Join(Tween(this).Scale(Handle<Node>(&*popup), 1.f, 0.25f).SetEase(Ease::eOutBack));
    sequence.AppendCallback([mark] { *mark = false; });
}

void UI_FormationCruise::ClosePanel(View<Button>& panel, View<Node>& popup, bool& animating,
                                    std::function<void()> after) {
    // On a panel that is not open nothing happens at all: the flag stays as it was and the after
    // step is not called.
    if (!panel || !IsOpen(panel)) return;
    animating = true;
    const auto group = panel->GetNode().GetComponent<CanvasGroup>();
    bool* mark = &animating;
    const Handle<Node> node(&panel->GetNode());
    // Told by address, so callers have to pass the member view itself and not a copy of it.
    const bool isDelete = &panel == &DeleteMission;
    Tween sequence = Tween(this);
    if (group) sequence = sequence.Join(Tween(this).Fade(group, 0.f, 0.3f));
    if (popup) sequence = sequence.Join(Tween(this).Scale(Handle<Node>(&*popup), 0.f, 0.25f).SetEase(Ease::eInBack));
    sequence.AppendCallback([this, mark, node, isDelete, after] {
        if (node) node->SetActive(false);
        // The reward cells go back to the pool only now, so that they stay visible while the panel
        // shrinks. Clearing the list matters as well, since RefreshDeleteInfo only adds to it.
        if (isDelete) {
            for (const auto& cell : rewardShowList)
                if (cell) cell->PoolStore();
            rewardShowList.clear();
        }
        *mark = false;
        // Called last, with the panel hidden and the flag cleared, so that the step may open
        // another panel.
        if (after) after();
    });
}

void UI_FormationCruise::SortTasks(SharedList<DelegateTaskData>& tasks) {
    // Missions of equal rank keep their order, so rows do not jump about on a refresh. States
    // waiting, finished, under way, finished come out as finished, finished, under way, waiting.
    std::ranges::stable_sort(tasks, [](const auto& a, const auto& b) {
        const auto rank = [](const DelegateTaskData& task) {
            static constexpr int kOrder[] = {2, 1, 0};  // waiting last, finished first
            return kOrder[StateOf(task)];
        };
        return rank(*a) < rank(*b);
    });
}

void UI_FormationCruise::RefreshBoard(bool checkTutorial) {
    StartRoutine(RefreshDelegateList(checkTutorial), "RefreshDelegateList");
}

Routine UI_FormationCruise::RefreshDelegateList(bool checkTutorial) {
    // An answer can arrive while a panel is still opening. Waiting for the animation keeps the
    // closing below from running against it over the same flag.
    co_await Until([this] { return !isOpAction; });
    if (IsOpen(PlaneMission)) {
        ClosePanel(PlaneMission, PlaneMission_Popup, isOpAction);
    } else if (IsOpen(DeleteMission)) {
        ClosePanel(DeleteMission, DeleteMission_Popup, isOpAction);
    }
    if (!mDelegateTaskList) co_return;
    auto& tasks = *mDelegateTaskList;
    SortTasks(tasks);
    size_t row = 0;
    int busy = 0;
    for (const auto& task : tasks) {
        if (!task) continue;
        // Finished missions count as well, since they hold their planes until they are claimed.
        if (StateOf(*task) != DelegateItemSAComponent::kWaiting) ++busy;
        // Rows are made when first needed and then reused; the loop further down hides those left
        // over when the list has become shorter.
        if (row == mDelegateItemList.size()) {
            if (!DelegateItem) break;
            const Handle<Node> copy = Instantiate(*DelegateItem, Handle<Node>(DelegateItem->Parent()));
            mDelegateItemList.push_back(copy->GetComponent<DelegateItemSAComponent>());
        }
        const auto& item = mDelegateItemList[row++];
        if (!item) continue;
        item->GetNode().SetActive(true);
        item->SetData(task);
    }
    for (size_t i = row; i < mDelegateItemList.size(); ++i)
        if (mDelegateItemList[i]) mDelegateItemList[i]->GetNode().SetActive(false);
    if (Text_Num_of_Tasks) Text_Num_of_Tasks->SetText(Format(mPickedTaskCountStr, busy, tasks.size()));

    PersonFields& fields = Manager<PersonFields>();
    // Waiting missions are sorted last, so a first mission with no end time means that none is
    // under way or finished. The tag is set as soon as the tutorial starts, so that later
    // refreshes do not start it again.
    if (checkTutorial && !fields.mDelegateTutorTag_ && !tasks.empty() && tasks.front()->mIndex_ == kTutorialMission &&
        tasks.front()->EndTime == 0) {
        UI_TutorManager::GetInstance()->RunTutorWithName(std::string(kTutorial));
        fields.mDelegateTutorTag_ = true;
        PlaneTcpOp::UpdateTeachVars();
    }
}

void UI_FormationCruise::RefreshDeleteInfo() {
    if (!mCurOpDelegateData) return;
    const DelegateTaskData& task = *mCurOpDelegateData;
    if (Text_Mission_Name) Text_Mission_Name->SetText(task.mName_());
    // The icons are looked up on the first opening and kept for the later ones.
    if (mDeleteTaskLevelIconList.empty() && DeleteTaskLevelIcons)
        mDeleteTaskLevelIconList = DeleteTaskLevelIcons->Children();
    for (int tier = 0; tier < std::ssize(mDeleteTaskLevelIconList); ++tier)
        if (mDeleteTaskLevelIconList[tier])
            mDeleteTaskLevelIconList[tier]->SetActive(tier == static_cast<int>(task.mType_));
    for (const auto& reward : task.mShowRewards_) {
        const auto cell = ItemShow::CreateItemShow(reward);
        if (!cell || !MissionRewards) continue;
        cell->GetNode().SetParent(Handle<Node>(&*MissionRewards), Keep::eLocal);
        // These cells only show what the mission would have brought, so they take no taps.
        cell->SetClickEnable(false);
        cell->HideCountText(true);
        cell->GetNode().SetLocalScale(Vec3(0.6f));
        rewardShowList.push_back(cell);
    }
    const Delegations& delegations = Running<Delegations>();
    // Only one of the two refresh buttons is shown: the free one while free refreshes are left,
    // the gem one at zero. With 2 of 3 left the counter reads "2/3".
    const bool noneFree = delegations.mDelegateTaskFreeRefreshLeftTimes <= 0;
    ShowIf(Btn_Refresh, !noneFree);
    ShowIf(Btn_Refresh_Gem, noneFree);
    if (!noneFree && Text_Refresh_Num)
        Text_Refresh_Num->SetText(Format("{0}/{1}", delegations.mDelegateTaskFreeRefreshLeftTimes,
                                         delegations.mDelegateTaskFreeRefreshTotalTimes));
}

void UI_FormationCruise::SpeedUp() {
    // Until its answer comes, a speed-up may have ended the mission already: another would hurry nothing.
    if (mSpeedingUp_) return;
    // Kept for the answer, so that the gems recorded there are the amount checked here even if the
    // price has changed in between. The method needs a current mission and is called only after
    // CheckCurTaskData has found one under way.
    const int price = Running<Delegations>().mDelegateTaskSpeedUpGemCost;
    if (Running<Wallet>().DiamondCount() < price) {
        Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true);
        return;
    }
    const Handle<UI_FormationCruise> self(this);
    mSpeedingUp_ = true;
    PlaneTcpOp::SpeedUpDelegateTask(
        mCurOpDelegateData->TaskIndex,
        [self, price](bool success) {
            if (self) self->mSpeedingUp_ = false;
            // The gems are recorded without the window, while the board is refreshed only if it is
            // still there.
            if (!success) return;
            Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "acc_task_gems", -price, false,
                                                              false);
            if (self) self->RefreshBoard(false);
        },
        0);
}

void UI_FormationCruise::Claim() {
    // Until its answer comes, the board still shows the claimed mission: another claim would find its slot dealt
    // anew.
    if (mClaiming_) return;
    mClaiming_ = true;
    const Handle<UI_FormationCruise> self(this);
    // A copy of its own, because another tap may change mCurOpDelegateData before the answer, and
    // the analytics need the planes and thresholds of the mission that was claimed.
    const auto task = mCurOpDelegateData;
    PlaneTcpOp::GetDelegateTaskRewards(task->TaskIndex, [self, task](bool success, const ItemList& rewards) {
        if (self) self->mClaiming_ = false;
        if (!success) return;
        // The reply's goods are booked by the request; the day's task counts the claim also when the board has gone
        // meanwhile, as the server does.
        TaskBook& tasks = Running<TaskBook>();
        // The tag is cleared with the first claim that counts, so further claims add nothing to
        // the task until it is set again.
        if (tasks.mTimeRewardTaskTag_) {
            tasks.mTimeRewardTaskTag_ = false;
            tasks.UpdateWeekTaskProgress(DailyTaskType::eTimeReward, 1);
            tasks.UpdateDailyTaskByType(DailyTaskType::eTimeReward, 1);
        }
        if (!self) return;
        self->DoDotLogic(rewards, *task);
        self->RefreshBoard(false);
        self->StartRoutine(self->WaitToGetRewards(rewards), "WaitToGetRewards");
    });
}

void UI_FormationCruise::DoDotLogic(const SharedList<BaseItemData>& rewards, const DelegateTaskData& task) {
    KeloSdk& sdk = KeloSdk::Instance();
    sdk.TrackEvent("finish_task", "");
    for (const auto& reward : rewards) {
        const auto item = std::dynamic_pointer_cast<ItemData>(reward);
        // Skips whatever is not gold. The loop ends at the first gold item, so one claim records
        // gold at most once.
        if (!item || reward->mBaseItemType_ != BaseItemType::eItem || item->mItemType_ != ItemType::eGold) continue;
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eGold, "finish_task_coins", item->mCount_, false,
                                                          false);
        break;
    }
    // The rating goes by the planes' power now, which may have grown since they were sent.
    int power = 0;
    for (const uint32_t id : task.PlaneIds)
        if (const auto plane = Running<Roster>().GetPlaneDataByType(static_cast<PlaneType>(id)))
            power += plane->GetDelegatePower();
    // The highest threshold is tested first. With 200 for a big success and 300 for a super one, a
    // power of 250 gives "great_", and for tier 3 the event is "finish_great_Stask".
    const std::string rating = power >= task.mSuperSuccessVal_ ? "prefect_"
                               : power >= task.mBigSuccessVal_ ? "great_"
                                                               : "good_";
    const int tier = static_cast<int>(task.mType_);
    // A tier outside the table gives an empty name instead of reading past its end.
    const std::string tierName = tier >= 0 && tier < 5 ? std::string(kTierNames[tier]) : std::string();
    sdk.TrackEvent("finish_" + rating + tierName, "");
}

Routine UI_FormationCruise::WaitToGetRewards(SharedList<BaseItemData> rewards) {
    // The rewards are taken by value because the routine goes on after the answer's callback,
    // which owns the original list, has returned. While the flag is set OnBack ignores the back
    // key, so the window stays until the rewards are shown.
    mCompleting_ = true;
    ShowIf(MissionComplete, true);
    ShowIf(Text_Over, false);
    if (FX_dachenggong_01) {
        // Off and on again, so that the effect plays from its beginning on each claim.
        FX_dachenggong_01->SetActive(false);
        FX_dachenggong_01->SetActive(true);
    }
    co_await Seconds(0.5);
    ShowIf(Text_Over, true);
    co_await Seconds(0.3);
    ShowIf(MissionComplete, false);
    // Cleared before the reward window opens, 0.8 seconds after the start, so the flag cannot stay
    // set if that window does not open.
    mCompleting_ = false;
    if (const auto got = UI_Manager::Open<UI_GotItem>())
        got->InitWithData(UI_GotItem::Goods(rewards.begin(), rewards.end()), false, false, "");
}

void UI_FormationCruise::OnBack() {
    // While something moves the key does nothing. Otherwise one press closes one panel, and only a
    // press with no panel open closes the window.
    if (isOpAction || isOpStop || mCompleting_) return;
    if (IsOpen(PlaneMission)) return ClosePanel(PlaneMission, PlaneMission_Popup, isOpAction);
    if (IsOpen(Panel_SureStop)) return ClosePanel(Panel_SureStop, PopupSureStop, isOpStop);
    if (IsOpen(DeleteMission)) return ClosePanel(DeleteMission, DeleteMission_Popup, isOpAction);
    if (IsOpen(Panel_Rule)) return ClosePanel(Panel_Rule, PopupRule, isOpAction);
    Close();
}

// The assignment.

std::vector<std::shared_ptr<PlayerPlaneData>> UI_FormationCruise::PlanesByPower(bool freeOnly) const {
    std::vector<std::shared_ptr<PlayerPlaneData>> planes;
    const Delegations& delegations = Running<Delegations>();
    for (const auto& [index, plane] : Running<Roster>().GetAllPlaneDataDic()) {
        // Planes the player does not own never appear, neither in the list nor in the automatic
        // choice.
        if (!plane || !plane->mGotTag_) continue;
        // The list asks for planes that are out as well, to show them as used; the automatic
        // choice asks for free ones only.
        if (freeOnly && delegations.IsPlaneUsedDelegate(static_cast<uint32_t>(index))) continue;
        planes.push_back(plane);
    }
    // Strongest first, and planes of equal power keep the roster's order, so the list looks the
    // same after each tap.
    std::ranges::stable_sort(
        planes, [](const auto& a, const auto& b) { return a->GetDelegatePower() > b->GetDelegatePower(); });
    return planes;
}

void UI_FormationCruise::RefreshDelegateUI() {
    if (!mCurOpDelegateData) return;
    if (Text_MissionName) Text_MissionName->SetText(mCurOpDelegateData->mName_());
    if (Text_NeedTime)
        Text_NeedTime->SetText(Format(mNeedTimeStr, Calendar::FormatTimeHMS(mCurOpDelegateData->mHours_ * 3600)));
    // The choice belongs to one mission, so it is dropped before the panel is drawn for another.
    mCurSelectedPlaneIds.clear();
    RefreshPlaneList(false);
}

void UI_FormationCruise::RefreshPlaneList(bool withHint) {
    const Roster& roster = Running<Roster>();
    for (int slot = 0; slot < kSlots; ++slot) {
        const auto chosen = mCurSelectedPlaneIds.find(slot);
        auto& view = mSelectedPlanes[slot];
        // An empty slot keeps its view hidden for later use, so a view is made once for each slot
        // at most.
        if (chosen == mCurSelectedPlaneIds.end()) {
            if (view) view->GetNode().SetActive(false);
            continue;
        }
        if (!view && PlaneShowItem && slot < std::ssize(mSelectedPlanePosList)) {
            const Handle<Node> copy = Instantiate(*PlaneShowItem, mSelectedPlanePosList[slot]);
            copy->SetLocalPosition(Vec3(0.f));
            view = copy->GetComponent<PlaneShowItemSAComponent>();
        }
        if (!view) continue;
        view->GetNode().SetActive(true);
        view->SetData(roster.GetPlaneDataByType(static_cast<PlaneType>(chosen->second)));
    }
    const Delegations& delegations = Running<Delegations>();
    size_t cell = 0;
    for (const auto& plane : PlanesByPower(false)) {
        if (cell == mAllPlanes.size()) {
            if (!DelegatePlaneItem) break;
            const Handle<Node> copy = Instantiate(*DelegatePlaneItem, Handle<Node>(DelegatePlaneItem->Parent()));
            mAllPlanes.push_back(copy->GetComponent<DelegatePlaneItemSAComponent>());
        }
        const auto& item = mAllPlanes[cell++];
        if (!item) continue;
        // A plane in a slot is marked as used just like one that is out, so it cannot be tapped
        // into a second slot. It comes back by a tap on its slot.
        bool chosen = false;
        for (const auto& [slot, index] : mCurSelectedPlaneIds) chosen = chosen || index == plane->mDataIndex_;
        item->GetNode().SetActive(true);
        item->SetData(plane, chosen || delegations.IsPlaneUsedDelegate(static_cast<uint32_t>(plane->mDataIndex_)));
    }
    for (size_t i = cell; i < mAllPlanes.size(); ++i)
        if (mAllPlanes[i]) mAllPlanes[i]->GetNode().SetActive(false);
    CheckDelegatePower(withHint);
}

int UI_FormationCruise::SelectedPower() const {
    // The map holds plane indexes and not powers, so the sum is read from the roster each time and
    // follows its current values.
    int sum = 0;
    for (const auto& [slot, index] : mCurSelectedPlaneIds)
        if (const auto plane = Running<Roster>().GetPlaneDataByType(static_cast<PlaneType>(index)))
            sum += plane->GetDelegatePower();
    return sum;
}

void UI_FormationCruise::CheckDelegatePower(bool withHint) {
    if (!mCurOpDelegateData) return;
    const DelegateTaskData& task = *mCurOpDelegateData;
    const int sum = SelectedPower();
    // ConfirmSend does not compare powers itself; it relies on this button being hidden below the
    // first threshold.
    ShowIf(Btn_ConfirmSend, sum >= task.mSuccessVal_);
    // Only the automatic choice asks for the hint. While planes are picked by hand the sum starts
    // low, and a tip after each tap would get in the way.
    if (withHint && sum < task.mSuccessVal_) Running<Tips>().ShowTips(kTooLittlePowerTip);
    const float super = static_cast<float>(task.mSuperSuccessVal_);
    // The bar is full at the highest threshold, and the markers are placed on the same scale.
    if (Slider_PlaneMission && super > 0.f) Slider_PlaneMission->SetValue(static_cast<float>(sum) / super);
    const auto place = [super](View<Node>& marker, int threshold) {
        if (!marker || super <= 0.f) return;
        const Vec3 at = marker->LocalPosition();
        // Turns the threshold's share of the highest one into a place on a bar centred on 0: a
        // threshold of 100 with 400 as the highest gives 0.25 * 504 - 252 = -126. The highest
        // itself would stand at 252, the right end.
        marker->SetLocalPosition(Vec3(static_cast<float>(threshold) / super * kBarWidth - kBarWidth / 2.f, at.y, 0.f));
    };
    place(Reward_1, task.mSuccessVal_);
    place(Reward_2, task.mBigSuccessVal_);
    // The arrays below run in parallel, from the lowest threshold to the highest, so position k
    // has to mean the same level in each of them.
    const int thresholds[] = {task.mSuccessVal_, task.mBigSuccessVal_, task.mSuperSuccessVal_};
    View<Text>* points[] = {&Text_MissionPoints_1, &Text_MissionPoints_2, &Text_MissionPoints_3};
    View<Text>* labels[] = {&Text_Reward_1, &Text_Reward_2, &Text_Reward_3};
    View<Node>* marks[] = {&Icon_Reward_1_Unlock, &Icon_Reward_2_Unlock, &Icon_Reward_3_Unlock};
    const Color colours[] = {kSuccessColor, kBigSuccessColor, kSuperSuccessColor};
    for (int k = 0; k < 3; ++k) {
        const bool reached = sum >= thresholds[k];
        if (*points[k]) {
            (*points[k])->SetText(Counts::CountText(thresholds[k]));
            (*points[k])->SetColor(reached ? colours[k] : kPlain);
        }
        if (*labels[k]) (*labels[k])->SetColor(reached ? colours[k] : kPlain);
        ShowIf(*marks[k], reached);
    }
}

void UI_FormationCruise::OprateDelegatePlane(int plane) {
    auto chosen = mCurSelectedPlaneIds.begin();
    while (chosen != mCurSelectedPlaneIds.end() && chosen->second != plane) ++chosen;
    // One event serves both ways: a chosen plane is taken out and leaves its slot empty, the
    // others stay where they are. A new plane takes the lowest empty slot, so after slot 1 of 0, 1
    // and 2 is freed the next plane goes there. With all slots full nothing is added.
    if (chosen != mCurSelectedPlaneIds.end()) {
        mCurSelectedPlaneIds.erase(chosen);
    } else {
        for (int slot = 0; slot < kSlots; ++slot) {
            if (mCurSelectedPlaneIds.contains(slot)) continue;
            mCurSelectedPlaneIds[slot] = plane;
            break;
        }
    }
    RefreshPlaneList(false);
}

void UI_FormationCruise::AutoChoose() {
    mCurSelectedPlaneIds.clear();
    const auto candidates = PlanesByPower(true);
    if (candidates.empty()) {
        Running<Tips>().ShowTips(kNoFreePlaneTip);
        RefreshPlaneList(false);
        return;
    }
    // Takes the strongest free planes until the highest threshold is met or the slots run out.
    // With a target of 300 and powers of 180, 150 and 90, two planes are enough, at 330.
    int sum = 0;
    const int super = mCurOpDelegateData ? mCurOpDelegateData->mSuperSuccessVal_ : 0;
    for (const auto& plane : candidates) {
        // The map was emptied above and is filled without gaps, so its size is the next free slot.
        const int slot = static_cast<int>(mCurSelectedPlaneIds.size());
        mCurSelectedPlaneIds[slot] = plane->mDataIndex_;
        sum += plane->GetDelegatePower();
        if (sum >= super || slot + 1 == kSlots) break;
    }
    // With the hint, because even the strongest free planes may not reach the first threshold.
    RefreshPlaneList(true);
}

void UI_FormationCruise::ConfirmSend() {
    if (!mCurOpDelegateData || mCurSelectedPlaneIds.empty() || mSending_) return;
    // A mission is sent once: not again while its answer is awaited, nor once it is under way, while the panel that
    // sent it closes, whatever planes are chosen in it meanwhile.
    if (StateOf(*mCurOpDelegateData) != DelegateItemSAComponent::kWaiting || mCurOpDelegateData == mSentMission_)
        return;
    // A local list handed over by pointer, so it is valid only until this method returns.
    std::vector<int> planes;
    for (const auto& [slot, index] : mCurSelectedPlaneIds) planes.push_back(index);
    mSending_ = true;
    const Handle<UI_FormationCruise> self(this);
    PlaneTcpOp::PickUpDelegateTask(mCurOpDelegateData->TaskIndex, &planes,
                                   [self, mission = mCurOpDelegateData](bool success) {
                                       if (!self) return;
                                       self->mSending_ = false;
                                       if (!success) return;
                                       // The mission is the one captured at sending, not whichever
                                       // is current when the answer comes. CheckCurTaskData lifts
                                       // the mark when a row offers a waiting mission again.
                                       self->mSentMission_ = mission;
                                       self->mCurSelectedPlaneIds.clear();
                                       self->RefreshBoard(false);
                                   });
}

void UI_FormationCruise::OnDisposed() {
    // The back key's entry calls into this window, so it is removed before the base class disposes
    // of it.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(CruiseingPlaneItemSAComponent, Component);
REGISTER_CLASS(DelegatePlaneItemSAComponent, Component);
REGISTER_CLASS(PlaneShowItemSAComponent, Component);
REGISTER_CLASS(DelegateItemSAComponent, Component);
REGISTER_CLASS(UI_FormationCruise, UI_WindowBase);
