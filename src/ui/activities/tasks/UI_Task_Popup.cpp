/*
 * Runs the task window with its daily, weekly and achievement pages, and drives it through named
 * refresh events wired in Init. A claim of all daily tasks asks the server first, then flies the
 * new points to the bar one by one and hands out the chests when the last one lands. A weekly
 * claim goes the other way: tasks are marked locally, their rows report when they are done, and
 * then the server is asked, with an undo if it fails. mActiveValue holds the points on screen and
 * curFlyCount those still in the air. CanExit and mRewardsDue_ keep the player from closing the
 * window while a claim or its pop-up is outstanding.
 */
#include "ui/activities/tasks/UI_Task_Popup.h"

#include <charconv>
#include <utility>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/tasks/RecurringTask.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/localization/Localizer.h"
#include "framework/localization/RightToLeftMirror.h"
#include "framework/pools/PoolManager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/GameSounds.h"
#include "game/payments/PaymentGranting.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/DailyActivity.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/DailyReset.h"
#include "game/sync/LoginState.h"
#include "game/sync/OfferLists.h"
#include "game/sync/PersonFields.h"
#include "game/sync/PersonMerge.h"
#include "game/sync/TaskBook.h"
#include "game/sync/Tips.h"
#include "game/tasks/TaskRules.h"
#include "net/backend/BackEndGate.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Tasks.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"
#include "ui/activities/tasks/TaskItemSAComponents.h"
#include "ui/menu/tasks/Icon_NewActivity_ChestSAComponent.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

enum TaskPage { eDailyPage, eWeeklyPage, eAchievementPage };

constexpr std::string_view kChestPrototype = "GPO_Icon_NewActivity_Chest";
constexpr float kBubbleSeconds = 0.3f;
// Used both as the pop-up's delay and as the time the window is held for it, so the two waits stay
// in step.
constexpr float kRewardDelay = 0.3f;
constexpr float kFlyOutMin = 0.3f;
constexpr float kFlyOutMax = 0.9f;
constexpr float kFlyInSeconds = 0.8f;
constexpr int kFlyScatter = 100;
/// The plane that opens the weekly coins' exchange store.
constexpr int kStarlightPlane = 9;
// A zero-based position, so the fourth chest is the one whose content depends on the running
// event.
constexpr int kEventChest = 3;
constexpr int kEventDice = 2;
constexpr float kChestScale = 0.7f;

// The whole text must be a number: "12" gives 12, while "12a" and an empty text give the fallback.
// Callers pass -1 as the fallback and treat a negative result as no value.
int ParseInt(std::string_view text, int fallback) {
    int value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : fallback;
}

// A missing or null entry in the storage counts as no coins.
int WeekCoins() {
    const auto* coin = Running<Storage>().GetAllItemDic().TryGet(static_cast<int>(ItemType::eWeekCoin));
    return coin && *coin ? (*coin)->mCount_ : 0;
}

// All three must hold: the plane is owned, the achieved stage is at least 2 and the exchange list
// has something in it. The same test picks the coin panel and lets the preview button work.
bool WeekCoinPreview() {
    return Running<Roster>().IsPlaneGot(static_cast<PlaneType>(kStarlightPlane)) &&
           Running<PlayerProgress>().mAchieveStage_ > 1 && !Running<OfferLists>().GetValidVantorExchangeList().empty();
}

/// A chest stands over the bar where its points are.
void PlaceChest(Node& chest, const DailyExpAward& award) {
    // With a maximum of 120, a chest that needs 30 points stands at 0.25 of the bar, or at 0.75
    // where the window reads from the right. Without a maximum the division is skipped and the
    // chest goes to the far end.
    const int most = Manager<DailyActivity>().mDailyTaskActiveMaxValue;
    const float at =
        most > 0 ? std::clamp(static_cast<float>(award.mNeedExp_) / static_cast<float>(most), 0.f, 1.f) : 1.f;
    if (const auto rect = chest.GetComponent<UiRect>()) {
        // Along the bar, which fills from the right where the window reads from there.
        rect->SetAnchors(Anchors::At(Vec2(RightToLeftMirror::ReadsFromRight(chest) ? 1.f - at : at, 0.5f)));
        // The anchor alone gives the place, so any offset the pooled copy still has is cleared.
        rect->SetAnchoredPosition(Vec2(0.f));
    }
    chest.SetLocalScale(Vec3(kChestScale));
}

// Matches the goods that the event chest's own pop-up grants; GrantClaimAll uses it to drop them
// from the server's list.
bool IsEventChestItem(const std::shared_ptr<BaseItemData>& record) {
    const auto item = std::dynamic_pointer_cast<ItemData>(record);
    return item && (item->mItemType_ == ItemType::eDice || item->mItemType_ == ItemType::eNewUserDice ||
                    item->mItemType_ == ItemType::eLottoTicket);
}

// No goods from the server become an empty list, which the claim code reads as "use what the
// chests gave".
SharedList<BaseItemData> RecordsOf(const std::shared_ptr<PaymentItems>& goods) {
    return goods ? PaymentGranting::TransPaymentItems(*goods) : SharedList<BaseItemData>{};
}

// Items and equipment are reported through different calls; a record that is neither is passed
// over.
void TrackWeekGoods(const SharedList<BaseItemData>& goods, std::string_view action, bool counted) {
    for (const auto& record : goods) {
        if (const auto item = std::dynamic_pointer_cast<ItemData>(record)) {
            Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_, action, item->mCount_, counted, false);
        } else if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(record)) {
            analytics::EquipmentAdded(action, piece);
        }
    }
}

// CheckWeekTaskInfos is handed a protobuf repeated field, so the shared records are copied into
// one here and null entries are left out.
void ApplyWeekInfos(const SharedList<WeekTaskInfos>& infos) {
    google::protobuf::RepeatedPtrField<WeekTaskInfos> field;
    for (const auto& info : infos) {
        if (info) *field.Add() = *info;
    }
    Running<TaskBook>().CheckWeekTaskInfos(field);
}

}  // namespace

// The window is created only once the server's daily status has been merged, so it opens on
// current tasks. On failure a tip is shown and no window appears.
void UI_Task_Popup::OpenWithStatus() {
    PlaneTcpOp::GetAllDailyTaskStatus([](bool success, std::shared_ptr<PlaneTcp::DailyRestVars> vars) {
        if (!success) return static_cast<void>(Running<Tips>().ShowTips(Tips::kSilentTip));
        Running<PersonMerge>().CheckDailyResetVars(vars.get());
        UI_Manager::GetInstance()->CreateAndAddWindowByName(NAME);
    });
}

// The order matters in places: the label patterns are read before a count-down overwrites them,
// and InitDailyExpInfo sets mActiveValue before ShowPage works out the missing points from it.
void UI_Task_Popup::Init() {
    CaptureFormats();
    Btn_Close->OnClick.Add(this, [this] { TryClose(); });
    Backdrop->OnClick.Add(this, [this] { TryClose(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { TryClose(); });
    Panel->OnClick.Add(this, [this] { HideBubble(); });
    Btn_GetAll_Daily->OnClick.Add(this, [this] {
        HideBubble();
        GetAllDailyTaskExps();
    });
    Btn_GetAll_Weekly->OnClick.Add(this, [this] {
        HideBubble();
        GetAllWeekTaskRewards();
    });
    Btn_Preview->OnClick.Add(this, [this] {
        if (!CheckToExit() || !WeekCoinPreview()) return;
        UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_VantorToken_ExchangeStore");
        Close();
    });
    WireTabs();
    Btn_OpenAchievement->OnClick.Add(
        this, [] { UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Task_Achievement"); });

    Listen("ResetDailyInfo", [this] { RestartAfterReset(true); });
    Listen("ResetWeekInfo", [this] { RestartAfterReset(false); });
    Listen("Page_Play_CheckMainTaskTips", &UI_Task_Popup::RefreshAchievementInfo);
    // The rows are rebuilt first, then the points gained since the last call start to fly.
    Listen("Task_RefreshDailyTaskInfo", [this] {
        RefreshDailyTaskInfo();
        DoFlyExpAction();
        UI_Manager::Refresh("Page_Play_CheckTaskTips");
    });
    // Closes at once, without the CheckToExit test that the close button, the backdrop and the
    // back key go through.
    Listen("Task_CloseTaskPopUp", [this] { Close(); });
    Listen("ExpRewards_Info_Pop", [this](std::string_view text) { ShowExpRewardsPop(ParseInt(text, -1)); });
    Listen("ExpRewards_Info_Hide", [this] { HideBubble(); });
    Listen("Task_RefreshWeekTaskInfo", [this] {
        RefreshWeekTaskInfo();
        SetShielded(false);
        UI_Manager::Refresh("Page_Play_CheckTaskTips");
    });
    Listen("Task_CheckAllWeekTaskActOver", [this] { CountWeekRowDone(); });
    Listen(UI_Manager::kDefaultGroup, [this] { RefreshWeeCoin(); });
    Listen("CheckDailyExp_Net", &UI_Task_Popup::OnServerPoints);
    Listen("Task_SheilEvent", [this] { SetShielded(true); });
    Listen("Task_OpenEvent", [this] { SetShielded(false); });

    // The two rows and the flying icon are templates that are cloned later, so the originals stay
    // hidden.
    DailyTaskItem->GetNode().SetActive(false);
    WeeklyTaskItem->GetNode().SetActive(false);
    Icon_FlyExp.SetActive(false);
    Bubble_ChestReward.SetActive(false);
    SetShielded(false);
    InitDailyExpInfo();
    RefreshDailyTaskInfo();
    RefreshWeekTaskInfo();
    RefreshAchievementInfo();
    RefreshWeeCoin();
    ShowPage(eDailyPage);
    StartRoutine(ChooseTab());
}

// The labels start out holding their format patterns. These must be saved before CountDown writes
// the first time into them, or the pattern would be lost.
void UI_Task_Popup::CaptureFormats() {
    mEndTimeStr = ItemLook::FormatOf(*Text_DayEndTime);
    mWeekEndTimeStr = ItemLook::FormatOf(*Text_WeekEndTime);
    mPreviewEndTimeStr = ItemLook::FormatOf(*Text_PreviewEndTime);
    // A count-down shows once there is a time to count; its pattern alone is never on screen.
    for (const auto* label : {&Text_DayEndTime, &Text_WeekEndTime, &Text_PreviewEndTime})
        (*label)->GetNode().SetActive(false);
}

// A change of tab reaches the toggle that goes off as well as the one that goes on. Both hide the
// bubble, but only the one switched on picks the page.
void UI_Task_Popup::WireTabs() {
    const auto wire = [this](const View<Toggle>& toggle, int page) {
        toggle->OnValueChanged.Add(this, [this, page](bool isOn) {
            HideBubble();
            if (isOn) ShowPage(page);
        });
    };
    wire(Toggle_Daily, eDailyPage);
    wire(Toggle_Weekly, eWeeklyPage);
    wire(Toggle_Achievement, eAchievementPage);
}

// Picks the opening tab one frame after Init. Daily wins if a task or a chest can be claimed;
// weekly comes next, but only if no achievement award is waiting. With two awards and one weekly
// task claimable, no toggle is touched and the page Init showed stays.
Routine UI_Task_Popup::ChooseTab() {
    co_await NextFrame();
    const int points = TaskRules::ShownPoints();
    const bool daily = !dailyAchivedTaskList.empty() || TaskRules::FirstUnclaimedChestReady(points);
    if (daily) {
        Toggle_Daily->SetOn(true);
    } else if (TaskRules::CountClaimableAwards() == 0 && !weekAchivedTaskList.empty()) {
        Toggle_Weekly->SetOn(true);
    }
}

void UI_Task_Popup::ShowPage(int page) {
    Page_Daily.SetActive(page == eDailyPage);
    Page_Weekly.SetActive(page == eWeeklyPage);
    Page_Achievement.SetActive(page == eAchievementPage);
    Page_Achievement_Old.SetActive(false);
    const std::pair<const View<Toggle>*, int> tabs[] = {
        {&Toggle_Daily, eDailyPage}, {&Toggle_Weekly, eWeeklyPage}, {&Toggle_Achievement, eAchievementPage}};
    for (const auto& [toggle, at] : tabs) {
        // The "Off" picture is the look of an unselected tab, so it is shown on the tabs whose
        // page is hidden.
        if (const auto off = (*toggle)->GetNode().FindDescendant("Off")) off->SetActive(at != page);
    }
    if (page == eDailyPage) CheckNextExp();
}

// Closing is refused in three cases: a claim has not been settled, rewards are due but their
// pop-up is not up yet, or the collect pop-up is already on the topmost layer.
bool UI_Task_Popup::CheckToExit() const {
    return CanExit && !mRewardsDue_ && !UI_Manager::GetInstance()->GetWindow("UI_CollectItem", UILayer::kTopMost);
}

void UI_Task_Popup::TryClose() {
    if (!CheckToExit()) return;
    // The back key entry goes before the window does. OnDisposed removes it again for the paths
    // that call Close directly.
    BackKeyControl::GetInstance()->removeUIWindow(GetNode());
    Close();
}

void UI_Task_Popup::HideBubble() {
    Bubble_ChestReward.SetActive(false);
}

void UI_Task_Popup::SetShielded(bool shielded) {
    Shield.SetActive(shielded);
}

// The activity points and the chests.

void UI_Task_Popup::InitDailyExpInfo() {
    // Starts from the points already earned, so opening the window does not make old points fly.
    mActiveValue = TaskRules::ShownPoints();
    dailyExpDataList.assign(Running<TaskBook>().GetDailyExpAwardList().begin(),
                            Running<TaskBook>().GetDailyExpAwardList().end());
    const Handle<Node> prototype = Manager<SceneRegistry>().GetProtoTypeObject(kChestPrototype);
    for (int position = 0; position < static_cast<int>(dailyExpDataList.size()) && prototype; ++position) {
        const Handle<Node> copy = PoolManager::GetInstance()->GetPoolObject(prototype, true);
        if (!copy) continue;
        // Chests come from the pool rather than from a clone, so parent, anchors and scale are set
        // anew for each copy.
        copy->SetParent(ChestRoot, Keep::eLocal);
        PlaceChest(*copy, *dailyExpDataList[static_cast<size_t>(position)]);
        const auto chest = copy->GetComponent<Icon_NewActivity_ChestSAComponent>();
        if (!chest) continue;
        chest->InitWithData(dailyExpDataList[static_cast<size_t>(position)], position);
        dailyExpItemList.push_back(chest);
    }
    RefreshDailyExpInfo();
    CheckNextExp();
}

// The text shows the real points while the bar stops at full: with a maximum of 120, 90 points
// fill 0.75 and 130 fill 1. A maximum of zero leaves the bar empty.
void UI_Task_Popup::RefreshDailyExpInfo() {
    Text_Exp->SetText(ToText(mActiveValue));
    const int most = Manager<DailyActivity>().mDailyTaskActiveMaxValue;
    Bar_Exp->SetValue(most > 0 ? std::min(1.f, static_cast<float>(mActiveValue) / static_cast<float>(most)) : 0.f);
    for (const auto& chest : dailyExpItemList) {
        if (chest) chest->RefreshExpStatus();
    }
}

void UI_Task_Popup::CheckNextExp() {
    const int missing = TaskRules::MissingPoints(mActiveValue);
    Bubble_NeedExp.SetActive(missing > 0);
    if (missing > 0) ItemLook::ShowCount(Text_NeedExp, missing);
}

// Launches one icon for each point that is neither on screen nor already flying. With 20 shown, 10
// in the air and a total of 50, 20 new icons start and curFlyCount becomes 30. A second call
// during a flight therefore never sends the same point twice.
void UI_Task_Popup::DoFlyExpAction() {
    const int target = TaskRules::ShownPoints();
    const int fresh = target - mActiveValue - curFlyCount;
    curFlyCount = target - mActiveValue;
    if (fresh <= 0) {
        // With nothing in the air no landing will follow, so the settling step runs here; a
        // pending claim of all tasks would otherwise wait for ever.
        if (curFlyCount <= 0) OnPointLanded(false);
        return;
    }
    const Handle<Node> bar = Icon_ExpTarget;
    for (int icon = 0; icon < fresh; ++icon) {
        const Handle<Node> copy = Instantiate(*Icon_FlyExp, Icon_FlyExp->Parent());
        copy->SetActive(true);
        copy->SetLocalPosition(Icon_FlyExp->LocalPosition());
        copy->SetLocalScale(Vec3(0.f));
        const Vec3 scatter =
            Icon_FlyExp->LocalPosition() + Vec3(static_cast<float>(Random::Range(-kFlyScatter, kFlyScatter)),
                                                static_cast<float>(Random::Range(-kFlyScatter, kFlyScatter)), 0.f);
        // Each icon gets its own time for the way out, between 0.3 and 0.9 seconds, so that the
        // landings are spread and the counter climbs step by step.
        const float out = Random::Range(kFlyOutMin, kFlyOutMax);
        Tween(this)
            .Append(Tween(this).Scale(copy, 1.f, out).SetEase(Ease::eOutSine))
            .Join(Tween(this).MoveLocal(copy, scatter, out).SetEase(Ease::eOutSine))
            .Append(Tween(this)
                        .Move(copy, bar ? bar->Position() : copy->Position(), kFlyInSeconds)
                        .SetEase(Ease::eInOutSine))
            .AppendCallback([this, copy] {
                Manager<GameSounds>().PlaySound(static_cast<OrvelGameDataId>(kPointSound));
                if (copy) copy->Destroy();
                // Each landing moves one point from the flying count to the shown value, so their
                // sum stays the total aimed for. Both change before OnPointLanded, which compares
                // them.
                ++mActiveValue;
                --curFlyCount;
                RefreshDailyExpInfo();
                OnPointLanded(true);
            });
    }
}

// Runs after each landing, and once without a landing when there was nothing to fly. A server
// total put off during the flight is taken over as soon as the air is empty.
void UI_Task_Popup::OnPointLanded(bool landed) {
    if (curFlyCount <= 0 && needCheckExpAfterFly) {
        needCheckExpAfterFly = false;
        mActiveValue = TaskRules::ShownPoints();
        RefreshDailyExpInfo();
    }
    // While points still fly the shown value trails the total, so the bubble and the claim wait
    // until the two are equal.
    if (mActiveValue == TaskRules::ShownPoints()) {
        CheckNextExp();
        if (isGetAllDailyTaskTag) {
            // Cleared before the hand-out, so that the claim is settled once and OnDisposed does
            // not hand out the same rewards again.
            isGetAllDailyTaskTag = false;
            GetAllDailyRewards(std::exchange(mClaimAllRewards_, {}));
            RefreshDailyTaskInfo();
        }
    }
    // Only a landing reports the marks: a server total that jumps past them says nothing.
    if (landed && std::ranges::count(TaskRules::kPointMarks, mActiveValue) > 0)
        analytics::TrackEvent("daily_Activity", Format("text,dailytask_{0}", mActiveValue));
}

// Takes the server's total as the true one. Text that is no number, or a negative one, is ignored.
void UI_Task_Popup::OnServerPoints(std::string_view total) {
    const int points = ParseInt(total, -1);
    if (points < 0) return;
    Manager<DailyActivity>().mDailyTaskActiveValue = points;
    // Writing the shown value now would upset the count of the icons still in the air; the flag
    // leaves the correction to OnPointLanded.
    if (curFlyCount > 0) {
        needCheckExpAfterFly = true;
        return;
    }
    mActiveValue = points;
    RefreshDailyExpInfo();
    CheckNextExp();
}

// An index outside the chest list, such as the -1 from unreadable text, just hides the bubble. So
// does a request that comes while the bubble is still growing, as popActOver is false until then.
void UI_Task_Popup::ShowExpRewardsPop(int index) {
    HideBubble();
    if (index < 0 || index >= static_cast<int>(dailyExpDataList.size()) || !popActOver) return;
    // The icons of the last bubble go back to the pool before new ones are taken, or they would
    // pile up under the reward root.
    for (const auto& icon : mBubbleIcons_) {
        if (icon) icon->PoolStore();
    }
    mBubbleIcons_.clear();
    SharedList<BaseItemData> shown;
    const bool novice = Manager<PersonFields>().mIsNewUser7Day;
    // For the event chest the board game comes before the lottery: if both run, two dice are shown
    // and no ticket. Without either event the chest shows its normal award list.
    if (index == kEventChest && DailyActivityChest::CheckDiceActivityOpen()) {
        shown.push_back(ItemData::Create(novice ? ItemType::eNewUserDice : ItemType::eDice, kEventDice));
    } else if (index == kEventChest && DailyActivityChest::CheckEpicLottoOpen()) {
        shown.push_back(ItemData::Create(ItemType::eLottoTicket, 1));
    } else {
        for (const Reward& reward : dailyExpDataList[static_cast<size_t>(index)]->mAwardList_) {
            if (auto record = Storage::CreateBaseItem(reward.table, reward.row, reward.count))
                shown.push_back(std::move(record));
        }
    }
    for (const auto& record : shown) {
        const auto item = std::dynamic_pointer_cast<ItemData>(record);
        // Records that are not items, such as equipment, get no icon in the bubble.
        if (!item) continue;
        if (const auto cell = ItemNormal::CreateItemFromPool(item)) {
            cell->GetNode().SetParent(ChestRewardRoot, Keep::eLocal);
            mBubbleIcons_.push_back(cell);
        }
    }
    Bubble_ChestReward.SetActive(true);
    if (index < static_cast<int>(dailyExpItemList.size()) && dailyExpItemList[static_cast<size_t>(index)]) {
        const Vec3 at = dailyExpItemList[static_cast<size_t>(index)]->GetNode().Position();
        const Vec3 here = Bubble_ChestReward->Position();
        // Only the horizontal place follows the chest; height and depth stay as laid out.
        Bubble_ChestReward->SetPosition(Vec3(at.x, here.y, here.z));
    }
    Bubble_ChestReward->SetLocalScale(Vec3(0.f));
    popActOver = false;
    Tween(this).Scale(Bubble_ChestReward, 1.f, kBubbleSeconds).SetEase(Ease::eOutBack).OnComplete([this] {
        popActOver = true;
    });
}

// The day's tasks.

void UI_Task_Popup::RefreshDailyTaskInfo() {
    ScrollView_Daily->SetEnabled(false);
    // The view is passed as a parameter because a coroutine keeps its own copy of parameters,
    // whereas a capture would go with the lambda at the end of this statement. The handle is
    // tested after the wait, since the window may have closed in that frame.
    StartRoutine([](Handle<ScrollView> scroll) -> Routine {
        co_await NextFrame();
        if (scroll) scroll->SetEnabled(true);
    }(Handle<ScrollView>(ScrollView_Daily)));
    const auto groups = TaskRules::GroupDailyTasks();
    dailyAchivedTaskList = groups.achieved;
    dailyGoingTaskList = groups.going;
    dailyGotTaskList = groups.got;
    const auto rows = groups.Rows();
    // Rows are reused and only added when the list outgrows them. With five rows and three tasks,
    // the first three are filled again and the last two are hidden below.
    for (size_t at = 0; at < rows.size(); ++at) {
        if (at >= dailyTaskItemList.size()) {
            const Handle<Node> copy = Instantiate(DailyTaskItem->GetNode(), DailyContent);
            dailyTaskItemList.push_back(copy->GetComponent<DailyTaskItemSAComponent>());
        }
        if (const auto& row = dailyTaskItemList[at]) {
            // Rows start at sibling 1, which leaves the first place under the parent alone.
            row->GetNode().SetSiblingIndex(static_cast<int>(at) + 1);
            row->InitWithData(rows[at]);
        }
    }
    for (size_t at = rows.size(); at < dailyTaskItemList.size(); ++at) {
        if (dailyTaskItemList[at]) dailyTaskItemList[at]->GetNode().SetActive(false);
    }

    const auto scan = TaskRules::ScanChests(TaskRules::ShownPoints());
    const bool done = !dailyAchivedTaskList.empty();
    // The button serves both finished tasks and chests within reach, so either is enough to show
    // it.
    const bool canClaim = done || scan.anyClaimable;
    Btn_GetAll_Daily.SetActive(canClaim);
    Btn_GetAll_Daily_Off.SetActive(!canClaim);
    // With only chests left to claim, the button is dead while an earlier claim's points are still
    // flying, as those chests belong to that claim.
    if (canClaim) Btn_GetAll_Daily->SetInteractable(done || !isGetAllDailyTaskTag);
    // The badge counts finished tasks, and is dropped once every chest is claimed because more
    // points would then bring nothing.
    Badge_Daily.SetActive(!scan.allClaimed && done);
    Text_Badge_Daily->SetText(ToText(dailyAchivedTaskList.size()));
}

// Blocks closing, then asks the server. The callback holds a handle instead of a bare pointer
// because the answer may come after the window has gone.
void UI_Task_Popup::GetAllDailyTaskExps() {
    CanExit = false;
    const auto answer = [self = Handle<UI_Task_Popup>(this)](bool success, std::shared_ptr<PaymentItems> goods) {
        if (!success) {
            Running<Tips>().ShowTips(Tips::kSilentTip);
            if (self) self->CanExit = true;
            return;
        }
        // What the server booked reaches the game whether or not the window is still there; only the window's
        // show, the points' flight and the chests' ticks, waits for it.
        const SharedList<BaseItemData> rewards = RecordsOf(goods);
        const auto done = TaskRules::GroupDailyTasks().achieved;
        // Worked out before the loop below raises the total, so it means that chests were open to
        // claim without any finished task.
        const bool chestsOnly = done.empty() && TaskRules::ScanChests(TaskRules::ShownPoints()).anyClaimable;
        // Set before DoFlyExpAction runs, as OnPointLanded looks for it to know that a hand-out is
        // due.
        if (self && !done.empty()) self->isGetAllDailyTaskTag = true;
        if (!done.empty()) {
            DailyActivity& activity = Manager<DailyActivity>();
            for (const auto& task : done) {
                task->mGotTag_ = true;
                // The total is read again for each task, so every task adds to what the one before
                // it left.
                activity.mDailyTaskActiveValue = TaskRules::ShownPoints() + task->mExp_;
                UI_Manager::Refresh("Completed_Dailytask", ToText(task->mIndex_));
            }
            TaskRules::SaveTasks();
        }
        if (!self) {
            if (!done.empty() || chestsOnly) HandOutClaimAll(rewards);
            return;
        }
        UI_Task_Popup& window = *self;
        window.Btn_GetAll_Daily.SetActive(false);
        window.Btn_GetAll_Daily_Off.SetActive(true);
        if (chestsOnly) {
            // No points will fly, so there is no landing to wait for and the chests are handed out
            // now.
            window.GetAllDailyRewards(rewards);
            window.RefreshDailyTaskInfo();
            return;
        }
        if (done.empty()) {
            window.CanExit = true;
        } else {
            // The server has opened every chest that the new total reaches; until the points have landed and the
            // chests are handed out, a tap on one of them must not claim it a second time.
            const int total = TaskRules::ShownPoints();
            for (const auto& chest : window.dailyExpItemList) {
                if (chest && !chest->IsGot() && chest->GetData() && chest->GetData()->mNeedExp_ <= total)
                    chest->HoldForClaimAll();
            }
            // Stored before the flight starts: if nothing needs to fly, DoFlyExpAction settles the
            // claim within this very call and takes the rewards from here. CanExit stays false
            // until GetAllDailyRewards sets it.
            window.mClaimAllRewards_ = rewards;
            window.DoFlyExpAction();
            UI_Manager::Refresh("Page_Play_CheckTaskTips");
        }
        window.RefreshDailyTaskInfo();
    };
    // Without the server connection the claim counts as granted with no goods, and the rewards
    // then come from the chests themselves.
    if (!*SessionFlags::IsUseTcp) return answer(true, nullptr);
    PlaneTcpOp::DealAllDailyTask(answer);
}

// Claims each unclaimed chest that the points reach. What the chests give locally is collected
// only without the server connection; otherwise the server's list is the one to grant.
void UI_Task_Popup::GetAllDailyRewards(SharedList<BaseItemData> rewards) {
    CanExit = true;
    SharedList<BaseItemData> collected;
    const int points = TaskRules::ShownPoints();
    bool eventItemShown = false;
    for (const auto& chest : dailyExpItemList) {
        if (!chest || chest->IsGot() || !chest->GetData() || chest->GetData()->mNeedExp_ > points) continue;
        const bool eventChest = chest->GetIndex() == kEventChest && (DailyActivityChest::CheckDiceActivityOpen() ||
                                                                     DailyActivityChest::CheckEpicLottoOpen());
        const auto local = chest->GetRewards(false);
        chest->RefreshExpStatus();
        eventItemShown = eventItemShown || eventChest;
        if (!*SessionFlags::IsUseTcp) collected.insert(collected.end(), local.begin(), local.end());
    }
    // The window is held only if a pop-up is coming; with nothing to show it can be closed at
    // once.
    if (GrantClaimAll(std::move(collected), std::move(rewards), eventItemShown)) HoldForRewards(kRewardDelay);
}

void UI_Task_Popup::HoldForRewards(float seconds) {
    StartRoutine(HoldWhileRewardsDue(seconds), "HoldWhileRewardsDue");
}

// Covers the gap between the grant and its pop-up. During the delay mRewardsDue_ refuses the
// close, and afterwards CheckToExit finds the collect window itself.
Routine UI_Task_Popup::HoldWhileRewardsDue(float seconds) {
    mRewardsDue_ = true;
    co_await Seconds(seconds);
    // The pop-up's own wait ends in this frame too, perhaps after this one.
    co_await NextFrame();
    mRewardsDue_ = false;
}

// Does the work of GetAllDailyRewards without a window. It has no chest cells to ask, so it goes
// through the task book's awards and the list of claimed indexes instead.
void UI_Task_Popup::HandOutClaimAll(SharedList<BaseItemData> rewards) {
    SharedList<BaseItemData> collected;
    const int points = TaskRules::ShownPoints();
    const auto& claimed = Manager<DailyActivity>().mDailyTaskRewardIndexes;
    const auto& awards = Running<TaskBook>().GetDailyExpAwardList();
    bool eventItemShown = false;
    for (int index = 0; index < static_cast<int>(awards.size()); ++index) {
        const auto& award = awards[static_cast<size_t>(index)];
        // The claimed list holds the award's own mIndex_, while the event test below goes by the
        // position in the list.
        if (!award || award->mNeedExp_ > points || std::ranges::find(claimed, award->mIndex_) != claimed.end())
            continue;
        const bool eventChest = index == kEventChest && (DailyActivityChest::CheckDiceActivityOpen() ||
                                                         DailyActivityChest::CheckEpicLottoOpen());
        // The window's chests give the board game's dice while it runs.
        const auto local = DailyActivityChest::ClaimWithoutCell(*award, index, true);
        eventItemShown = eventItemShown || eventChest;
        if (!*SessionFlags::IsUseTcp) collected.insert(collected.end(), local.begin(), local.end());
    }
    GrantClaimAll(std::move(collected), std::move(rewards), eventItemShown);
}

// Chooses what to grant, shows it and reports it. The return value tells whether anything was left
// to show, which the caller uses to hold the window.
bool UI_Task_Popup::GrantClaimAll(SharedList<BaseItemData> collected, SharedList<BaseItemData> rewards,
                                  bool eventItemShown) {
    if (!rewards.empty()) {
        // A list from the server replaces the local one instead of being added to it, so nothing
        // is granted twice. If it names gems and two dice and the event chest was opened, only the
        // gems remain.
        collected = std::move(rewards);
        // The event chest's dice or ticket are shown and granted by their own pop-up; the server lists them too.
        if (eventItemShown) std::erase_if(collected, IsEventChestItem);
    }
    if (!collected.empty()) {
        Manager<SessionServices>().WaitToShowRewards(collected, kRewardDelay, "gem_TaskAll");
        for (const auto& record : collected) {
            if (const auto item = std::dynamic_pointer_cast<ItemData>(record))
                Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_, "local_daily_task_reward",
                                                                  item->mCount_, true, false);
        }
    }
    UI_Manager::Refresh("Page_Play_CheckTaskTips");
    return !collected.empty();
}

// The week's tasks.

void UI_Task_Popup::RefreshWeekTaskInfo() {
    const auto groups = TaskRules::GroupWeekTasks();
    // The grouped lists are kept because the weekly claim and the choice of the opening tab read
    // them later.
    weekAchivedTaskList = groups.achieved;
    weekGoingTaskList = groups.going;
    weekGotTaskList = groups.got;
    const auto rows = groups.Rows();
    for (size_t at = 0; at < rows.size(); ++at) {
        if (at >= weekTaskItemList.size()) {
            const Handle<Node> copy = Instantiate(WeeklyTaskItem->GetNode(), WeeklyContent);
            weekTaskItemList.push_back(copy->GetComponent<WeeklyTaskItemSAComponent>());
        }
        if (const auto& row = weekTaskItemList[at]) {
            row->GetNode().SetSiblingIndex(static_cast<int>(at) + 1);
            row->InitWithData(rows[at]);
        }
    }
    for (size_t at = rows.size(); at < weekTaskItemList.size(); ++at) {
        if (weekTaskItemList[at]) weekTaskItemList[at]->GetNode().SetActive(false);
    }
    const bool done = !weekAchivedTaskList.empty();
    Badge_Weekly.SetActive(done);
    Text_Badge_Weekly->SetText(ToText(weekAchivedTaskList.size()));
    // While a claim is under way CanExit is false, so a refresh in between cannot bring the button
    // back.
    Btn_GetAll_Weekly.SetActive(done && CanExit);
    Btn_GetAll_Weekly_Off.SetActive(!done || !CanExit);
}

// Marks all finished weekly tasks and tells their rows. The server is asked later, by
// CountWeekRowDone, once every row has reported back.
void UI_Task_Popup::GetAllWeekTaskRewards() {
    Btn_GetAll_Weekly.SetActive(false);
    Btn_GetAll_Weekly_Off.SetActive(true);
    if (weekAchivedTaskList.empty()) return;
    // The window stays open until the server has answered: a claim left half done would lose the goods.
    CanExit = false;
    mWeekClaims_.clear();
    mActWeekTempCount_ = 0;
    // A copy, because the refresh events below may rebuild the member list while it is being
    // walked.
    const auto claimed = weekAchivedTaskList;
    // All claims are recorded before the first row is told. Were the two loops one, a row that
    // reports at once would find a list of one claim and send the request too early. The stored
    // result is what UndoWeeklyClaim needs to go back.
    for (const auto& task : claimed) mWeekClaims_.emplace_back(task, TaskRules::ApplyWeeklyClaim(*task));
    for (const auto& task : claimed) UI_Manager::Refresh("Completed_Weektask", ToText(task->mIndex_));
    TaskRules::SaveTasks();
}

// Reports outside a claim are ignored. With three claims the third report sends the request;
// testing for equality means a further report does not send it again.
void UI_Task_Popup::CountWeekRowDone() {
    if (mWeekClaims_.empty()) return;
    if (++mActWeekTempCount_ == static_cast<int>(mWeekClaims_.size())) GetWeekTaskRewards();
}

// The claims are copied into the callback, so a failed answer can be undone even if the window and
// its own list are gone.
void UI_Task_Popup::GetWeekTaskRewards() {
    PlaneTcpOp::DealAllWeeklyTask(
        [self = Handle<UI_Task_Popup>(this), claims = mWeekClaims_](
            bool success, const SharedList<WeekTaskInfos>& infos, std::shared_ptr<PaymentItems> goods) {
            if (!success) {
                Running<Tips>().ShowTips(Tips::kSilentTip);
                // A failed claim leaves the weekly tasks as they were.
                for (const auto& [task, advanced] : claims) TaskRules::UndoWeeklyClaim(*task, advanced);
                TaskRules::SaveTasks();
            } else {
                const SharedList<BaseItemData> rewards = RecordsOf(goods);
                if (!rewards.empty()) {
                    Manager<CollectPopUps>().ShowGotItemPop(rewards, "gem_TaskAll");
                    TrackWeekGoods(rewards, "GetWeekTaskRewards", false);
                }
                ApplyWeekInfos(infos);
            }
            if (!self) return;
            // Must come before RefreshWeekTaskInfo, which hides the claim button as long as
            // CanExit is false.
            self->CanExit = true;
            self->mWeekClaims_.clear();
            self->RefreshWeekTaskInfo();
            UI_Manager::Refresh("Page_Play_CheckTaskTips");
        });
}

// Takes back the local marks of a weekly claim that got no answer. It does not save; the caller
// does that.
void UI_Task_Popup::UnflagWeekClaims() {
    for (const auto& [task, advanced] : mWeekClaims_) TaskRules::UndoWeeklyClaim(*task, advanced);
    mWeekClaims_.clear();
}

void UI_Task_Popup::RefreshAchievementInfo() {
    const int count = TaskRules::CountClaimableAwards();
    Badge_Achievement.SetActive(count != 0);
    Text_Badge_Achievement->SetText(ToText(count));
}

// Exactly one of the two coin panels is shown. The preview has just the count, while the other
// shows the count against the goal, with a bar that stops at full when the coins exceed it.
void UI_Task_Popup::RefreshWeeCoin() {
    const bool preview = WeekCoinPreview();
    const int coins = WeekCoins();
    Panel_WeekCoin.SetActive(!preview);
    Panel_Preview.SetActive(preview);
    if (preview) {
        Text_PreviewCoin->SetText(Counts::CountText(coins));
        return;
    }
    Text_WeekCoin->SetText(Format("{0}/{1}", Counts::CountText(coins), Counts::CountText(TaskRules::kWeekCoinGoal)));
    Bar_WeekCoin->SetValue(std::min(1.f, static_cast<float>(coins) / static_cast<float>(TaskRules::kWeekCoinGoal)));
}

// Count-downs and resets.

void UI_Task_Popup::Update() {
    CountDown();
}

// Runs every frame. A stored end time is replaced only when it is unset or has passed, and a label
// is written only while time is left.
void UI_Task_Popup::CountDown() {
    const LoginState& login = Manager<LoginState>();
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    bool renewed = false;
    if (mEndTimeStamp_ == 0 || mEndTimeStamp_ <= now) {
        // True only if the login state holds a different end than the one just used up. If it
        // still has the old time, nothing counts as renewed and the reset check is not repeated
        // each frame.
        renewed = mEndTimeStamp_ != login.mDayOverTIme_;
        mEndTimeStamp_ = login.mDayOverTIme_;
    }
    if (mWeekEndTimeStamp_ == 0 || mWeekEndTimeStamp_ <= now) {
        renewed = renewed || mWeekEndTimeStamp_ != login.mWeekOverTime_;
        mWeekEndTimeStamp_ = login.mWeekOverTime_;
    }
    // Without the server connection the change of day is noticed here, so the reset has to be
    // started from this count-down.
    if (renewed && !*SessionFlags::IsUseTcp) Running<DailyReset>().CheckNewDayAndReset();
    const Calendar& calendar = Manager<Calendar>();
    std::string left;
    if (mEndTimeStamp_ > now && calendar.GetRemainingTimeStr(mEndTimeStamp_, left)) {
        Text_DayEndTime->SetText(Format(mEndTimeStr, left));
        Text_DayEndTime->GetNode().SetActive(true);
    }
    if (mWeekEndTimeStamp_ > now && calendar.GetRemainingTimeStr(mWeekEndTimeStamp_, left)) {
        // Daily and weekly labels differ: the week's time goes to whichever coin panel is showing,
        // with that label's own pattern.
        const auto& label = Panel_Preview->IsActiveSelf() ? Text_PreviewEndTime : Text_WeekEndTime;
        label->SetText(Format(Panel_Preview->IsActiveSelf() ? mPreviewEndTimeStr : mWeekEndTimeStr, left));
        label->GetNode().SetActive(true);
    }
}

// Closes this window and opens a new one on the next frame. A daily reset fetches the tasks'
// status first, a weekly one opens the window directly. The routine is started on the manager, not
// on the window that is closing.
void UI_Task_Popup::RestartAfterReset(bool askStatus) {
    // The window is made anew, on the next frame, for the new day or week.
    facets::CurrentManager().StartRoutine(
        [](bool ask) -> Routine {
            co_await NextFrame();
            if (ask)
                OpenWithStatus();
            else
                UI_Manager::GetInstance()->CreateAndAddWindowByName(NAME);
        }(askStatus),
        "ReopenTaskPopup");
    Close();
}

// Settles what a claim left open, then gives back the back key entry and the pooled icons. The
// base class comes last, since the steps before it still use the window's node and members.
void UI_Task_Popup::OnDisposed() {
    if (isGetAllDailyTaskTag && HasManager()) {
        // Gone while the points of a claim of all daily tasks flew: what the server booked is handed out all the same.
        isGetAllDailyTaskTag = false;
        // The rewards are moved into the action, which runs a frame later and uses nothing of the
        // window that is being torn down.
        BackEndGate::PushActionDelayFrame(
            [rewards = std::exchange(mClaimAllRewards_, {})] { HandOutClaimAll(rewards); }, 1);
    }
    if (!mWeekClaims_.empty() && HasManager()) {
        // Never reached while a claim-all is under way, as the window cannot close then; kept for a scene change.
        UnflagWeekClaims();
        TaskRules::SaveTasks();
    }
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    for (const auto& icon : mBubbleIcons_) {
        if (icon) icon->PoolStore();
    }
    UI_Manager::Refresh("Task_RefreshMainTaskInfo_PagePlay", "reload");
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Task_Popup, UI_WindowBase);
