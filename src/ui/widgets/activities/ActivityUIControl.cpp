/*
 * Runs one activity's entry: it picks the scheduled activity for its configured indexes, shows
 * name, rewards, lock and marks, and opens the right page on a tap. LoadActivity chooses the
 * activity and binds the tap, Refresh redraws from the table row, and CheckActivityUnlock decides
 * the lock. Update looks again at intervals, so entries open and vanish without a message. A tap
 * passes the bundle check first, then a finished sweep's reward, and reaches the activity's page
 * last. Unlocked indexes gather in mOpenActivityIndexes, from which IsShowActivityMark answers for
 * the whole menu.
 */
#include "ui/widgets/activities/ActivityUIControl.h"

#include "data/Tables.h"
#include "data/hangar/HangarTypes.h"
#include "data/rewards/Reward.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/modes/sweep/SweepData.h"
#include "game/modes/sweep/SweepRewards.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/battle/Sweeps.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Activities.pb.h"
#include "services/bundles/AssetBundleManager.h"
#include "tables/Activity.h"
#include "ui/activities/UI_Activity_Ready.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "ui/modes/expedition/ExpeditionFlow.h"
#include "ui/modes/sweep/UI_Sweep_Over.h"
#include "ui/modes/worldboss/UI_WorldBoss.h"
#include "ui/modes/zone/UI_IllegalZone_Main.h"
#include "ui/pvp/UI_PvpMenu.h"
#include "ui/tips/UI_Tips_StartGame_Download.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"
#include "ui/widgets/items/RecordViews.h"

namespace {

constexpr int kItemTable = 11;
constexpr int kCheckFrames = 60;
constexpr int kSweepFailedTip = 178;
constexpr int64_t kDayMillis = 86'400'000;
constexpr Vec3 kRewardListPlace{0.f, -115.f, 0.f};
constexpr float kRewardScale = 0.5f;
constexpr std::string_view kRewardName = "ActivityRewardItem";

// The activities that this entry treats by name.
using namespace tables::Activity::row;
constexpr int kIllegalZone = Zone1;

int64_t Now() {
    return Calendar::GetTimeStamp(true);
}

}  // namespace

// Searches by name just for the nodes that are not set yet, so a node that is already assigned
// wins.
void ActivityUIControl::OnCreate() {
    if (!mMark) {
        for (const Handle<Node>& child : GetNode().Children()) {
            if (child->Name().starts_with("Mark")) {
                mMark = child;
                break;
            }
        }
    }
    if (!mActivityIndexes.empty()) {
        // "3:x:7" gives 3 and 7; a part that is no number is skipped.
        for (const std::string& part : Split(mActivityIndexes, ':'))
            if (const auto index = TryParse<int>(part)) mActivityIndexList.push_back(*index);
    }
    if (const Handle<Node> parent = GetNode().Parent()) {
        // The templates for the lock tip and the reward list are looked up under the parent,
        // beside this entry.
        if (!mLockTipTextUI) mLockTipTextUI = parent->Find("Bg_Lock_Tips");
        if (!mRewardListUI) mRewardListUI = parent->Find("Bg_ActivityMap_RewardList");
    }
    mBtn = GetNode().GetOrAddComponent<Button>();
    if (!mMarkSweepIcon) {
        // The loop does not stop at a match, so the last child with that name is taken.
        for (const Handle<Node>& child : GetNode().Children())
            if (child->Name().find("Mark_Sweep_") != std::string::npos) mMarkSweepIcon = child;
    }
}

void ActivityUIControl::OnStart() {
    LoadActivity();
    // The first two messages choose the activity anew, without using their text; the third redraws
    // the one already chosen.
    UI_Manager::Listen(this, "RefreshActivities", [this](const std::string& text) { LoadActivity(text); });
    UI_Manager::Listen(this, "CheckActivityItemsUnlock", [this](const std::string& text) { LoadActivity(text); });
    UI_Manager::Listen(this, "RefreshActivityLevelItem", [this] { Refresh(); });
}

void ActivityUIControl::LoadActivity(const std::string&) {
    // Without configured indexes there is no activity, and the entry hides itself just as when the
    // schedule has none for them.
    mActivity = mActivityIndexList.empty()
                    ? nullptr
                    : Running<ActivitySchedule>().GetActivityByActivityIndexes(mActivityIndexList);
    if (!mActivity) {
        GetNode().SetActive(false);
        return;
    }
    GetNode().SetActive(true);
    mActivityIndex = static_cast<int>(mActivity->activityid());
    // This method runs again on each refresh message; without the removal, one tap would call
    // OnClick several times.
    mBtn->OnClick.RemoveOwner(this);
    mBtn->OnClick.Add(this, [this] { OnClick(); });
    Refresh();
}

// Clones the template on first use and returns the same clone afterwards, or null when there is no
// template.
Handle<Node> ActivityUIControl::RewardList() {
    if (!mRewardList && mRewardListUI) {
        mRewardList = Instantiate(*mRewardListUI, GetNode());
        mRewardList->SetActive(true);
        mRewardList->SetLocalPosition(kRewardListPlace);
    }
    return mRewardList;
}

void ActivityUIControl::Refresh() {
    if (!mActivity || !GetNode().IsActive()) return;
    // The activity id doubles as the row in the Activity table, for the unlock cells and the
    // reward links.
    const int row = mActivityIndex;
    mUnlockValue_ = Cell(tables::Activity::UnlockStage, row);
    mUnlockType_ = static_cast<ActivityUnlockType>(Cell(tables::Activity::Unlock, row));
    if (mNameText) mNameText->SetText(mActivity->title());
    mIsHaveReward = false;
    if (const Handle<Node> list = RewardList()) {
        for (const Handle<Node>& child : list->Children())
            if (child->Name() == kRewardName) child->Destroy();
        for (const DataLinkList& link : LinksTo(kItemTable, tables::Activity::kTable, row)) {
            // Set for the link itself, so it is true even when no view can be made for the reward.
            mIsHaveReward = true;
            const auto record = Storage::CreateBaseItem(kItemTable, link.row, 1);
            const auto view = record ? RecordViews::CreateEquipmentOrItem<ItemNormal>(record) : Handle<ItemNormal>();
            if (!view) continue;
            view->SetClickEnable(false);
            view->HideCountText(true);
            Node& node = view->GetNode();
            node.SetName(std::string(kRewardName));
            node.SetParent(list, Keep::eLocal);
            node.SetLocalPosition(Vec3(0.f));
            node.SetLocalScale(Vec3(kRewardScale));
        }
    }
    // The hiding below is undone by SetUnlock, which CheckActivityUnlock calls once the page has
    // been opened.
    if (Manager<TutorialFlags>().mActivityMenuOpenTag_) return CheckActivityUnlock(true);
    // Until the activities page has been opened, an entry shows nothing of itself and counts as open.
    if (mNameText) mNameText->GetNode().SetActive(false);
    if (mLockIcon) mLockIcon->SetActive(false);
    if (mUnlockIcon) mUnlockIcon->SetActive(false);
    if (mRewardList) mRewardList->SetActive(false);
    mIsUnlock = true;
    if (mMark) mMark->SetActive(false);
}

// Builds the tip on first use. Both patterns are read from the template, whose texts are never
// filled in, so they keep their placeholders; a missing label gives an empty pattern.
Handle<Node> ActivityUIControl::LockTip() {
    if (!mLockTipText && mLockTipTextUI) {
        const auto format = [&](std::string_view name) {
            const Handle<Node> label = mLockTipTextUI->FindDescendant(name);
            return label ? ItemLook::FormatOf(label->GetComponent<Text>()) : std::string();
        };
        mUnlockStr_ = format("Text_Lock_Tips");
        mOpenStr_ = format("Text_Lock_Tips2");
        mLockTipText = Instantiate(*mLockTipTextUI, GetNode());
        mLockTipText->SetLocalPosition(Vec3(0.f));
    }
    return mLockTipText;
}

void ActivityUIControl::ShowLockTip(bool show) {
    if (show) {
        if (const Handle<Node> tip = LockTip()) tip->SetActive(true);
    } else if (mLockTipText && mLockTipText->IsActiveSelf()) {
        mLockTipText->SetActive(false);
    }
}

// The tip has two labels, one for the opening time and one for the stage. This method and
// SetlockStr each show their own and hide the other.
void ActivityUIControl::SetOpenTimeStr(const std::string& time) {
    const Handle<Node> tip = LockTip();
    if (!tip) return;
    const Handle<Node> open = tip->FindDescendant("Text_Lock_Tips2");
    const Handle<Node> stage = tip->FindDescendant("Text_Lock_Tips");
    if (open) {
        open->SetActive(true);
        open->GetComponent<Text>()->SetText(Format(mOpenStr_, time));
    }
    if (stage) stage->SetActive(false);
}

void ActivityUIControl::SetlockStr(const std::string& stageText) {
    const Handle<Node> tip = LockTip();
    if (!tip) return;
    const Handle<Node> open = tip->FindDescendant("Text_Lock_Tips2");
    const Handle<Node> stage = tip->FindDescendant("Text_Lock_Tips");
    if (stage) {
        stage->SetActive(true);
        stage->GetComponent<Text>()->SetText(Format(mUnlockStr_, stageText));
    }
    if (open) open->SetActive(false);
}

// Decides the lock from the start time first and the player's stage second, so an activity that
// has not begun shows its countdown even when the stage is too low as well. isInit is true for a
// redraw and false for the check from Update.
void ActivityUIControl::CheckActivityUnlock(bool isInit) {
    if (!mActivity) return;
    const int64_t now = Now();
    if (now < static_cast<int64_t>(mActivity->starttime())) {
        mIsUnlock = false;
        ShowLockTip(true);
        std::string left;
        Calendar::GetRemainingTimeStr(static_cast<uint64_t>(now), mActivity->starttime(), left);
        SetOpenTimeStr(left);
    } else if (mUnlockType_ != ActivityUnlockType::eLevel) {
        ShowLockTip(false);
        mIsUnlock = true;
    } else if (Running<PlayerProgress>().mAchieveStage_ < mUnlockValue_) {
        mIsUnlock = false;
        ShowLockTip(true);
        SetlockStr(std::to_string(UnlockStages::ShownStage(mUnlockValue_)));
    } else {
        mIsUnlock = true;
        ShowLockTip(false);
    }
    // An activity that has ended overrides the results above: it is hidden and counts as unlocked,
    // which leaves Update with the end check alone.
    if (static_cast<int64_t>(mActivity->endtime()) < now) {
        mIsUnlock = true;
        GetNode().SetActive(false);
    }
    SetUnlock(mIsUnlock);
    auto& status = *mActivityOpenStatus;
    const auto known = status.find(mActivity->id());
    // Needs an earlier record of the activity as locked, so one that is open when first seen
    // raises no hint.
    const bool newlyUnlocked = known != status.end() && !known->second && mIsUnlock;
    if (newlyUnlocked) *IsShowNewUnlockMark = true;
    // Recorded before the hint message goes out, so the same unlock is not found new again.
    status[mActivity->id()] = mIsUnlock;
    // Update passes false just while the entry is locked, so an unlock found on that path has
    // happened now.
    if (mIsUnlock && !isInit) {
        *IsShowNewUnlockMark = true;
        UI_Manager::Refresh("RefreshActivityUnlockHint");
    } else if (newlyUnlocked) {
        UI_Manager::Refresh("RefreshActivityUnlockHint");
    }
}

void ActivityUIControl::SetUnlock(bool isUnlock) {
    if (mLockIcon) mLockIcon->SetActive(!isUnlock);
    if (mUnlockIcon) mUnlockIcon->SetActive(isUnlock);
    // Shows the name again after Refresh has hidden it for a menu not opened yet.
    if (mNameText) mNameText->GetNode().SetActive(true);
    // An unlocked entry without reward links keeps its list hidden.
    if (mRewardList) mRewardList->SetActive(isUnlock && mIsHaveReward);
    ShowMarks(isUnlock);
    // Nothing here takes an index out again; IsShowActivityMark skips those whose activity is
    // gone.
    if (isUnlock) mOpenActivityIndexes->insert(mActivityIndex);
}

void ActivityUIControl::ShowMarks(bool unlocked) {
    if (!mActivity) return;
    const bool dot = Running<ActivitySchedule>().CheckIsShowActivityMark(*mActivity);
    // The last day begins when less than 86,400,000 ms are left before the end; it is considered
    // for WorldBoss alone.
    const bool lastDay = mActivityIndex == WorldBoss && static_cast<int64_t>(mActivity->endtime()) - kDayMillis < Now();
    const bool sweeping = IsHaveSweeping();
    // Set before the return below, so an entry without a mark still shows its sweep icon.
    if (mMarkSweepIcon) mMarkSweepIcon->SetActive(sweeping);
    if (!mMark) return;
    // A reminder from the schedule or a finished sweep lights the mark, while a lock, a running
    // sweep or the last day puts it out.
    bool show = unlocked && (dot || GetSweepIsComplete()) && !sweeping && !lastDay;
    if (mActivityIndex == Expedition && CheckExpeditionModeIsOver()) show = false;
    mMark->SetActive(show);
}

void ActivityUIControl::CheckActivityEnd() {
    if (mActivity && static_cast<int64_t>(mActivity->endtime()) < Now()) GetNode().SetActive(false);
}

void ActivityUIControl::Update() {
    // Looks once in 60 frames. The frame count is global, so the entries do their check in the
    // same frame.
    if (!mActivity || Time::FrameCount() % kCheckFrames != 0) return;
    if (mIsUnlock) {
        CheckActivityEnd();
    } else {
        CheckActivityUnlock(false);
    }
    if (Manager<TutorialFlags>().mActivityMenuOpenTag_) ShowMarks(mIsUnlock);
}

// Maps the activity to the key under which its sweep is stored. Those not named here get ST_none.
int ActivityUIControl::SweepKey() const {
    switch (mActivityIndex) {
        case Annihilation:
            return static_cast<int>(SweepType::ST_annihulate);
        case Chase:
            return static_cast<int>(SweepType::ST_chase);
        case kIllegalZone:
            return static_cast<int>(SweepType::ST_illegalZone);
        case BossRush:
            return static_cast<int>(SweepType::ST_bossRush);
        default:
            return static_cast<int>(SweepType::ST_none);
    }
}

// False without a sweep record, as is GetSweepIsComplete; with a record, exactly one of the two is
// true.
bool ActivityUIControl::IsHaveSweeping() const {
    const auto sweep = Running<Sweeps>().GetSweepDataByKey(SweepKey());
    return sweep && !sweep->GetIsCompleteSweep();
}

bool ActivityUIControl::GetSweepIsComplete() const {
    const auto sweep = Running<Sweeps>().GetSweepDataByKey(SweepKey());
    return sweep && sweep->GetIsCompleteSweep();
}

// One unfinished difficulty is enough for false. An empty record gives true, which hides the mark.
bool ActivityUIControl::CheckExpeditionModeIsOver() {
    for (const auto& [difficulty, done] : Manager<ExpeditionRun>().mdiffDifficultDic_)
        if (!done) return false;
    return true;
}

// Returns true when the continuation has already run, and false when it waits behind the download
// prompt.
bool ActivityUIControl::CheckActivityBundle(int id, std::function<void()> continuation) {
    const auto bundles = AssetBundleManager::GetInstance();
    std::vector<std::string> missing;
    if (id == BossRush) {
        if (bundles) missing = bundles->BundleOfBossRushStage(0);
    } else if (id == 0 || id == 1 || id == 2 || id == 4 || id == 5 || id == 7 || id == 9 || id == 11) {
        if (bundles) missing = bundles->BundleOfActivityStage(id);
    }
    if (missing.empty()) {
        continuation();
        return true;
    }
    // The list and the action must be in place before the window is created, since its Init reads
    // the list.
    UI_Tips_StartGame_Download::bundleNames = std::move(missing);
    UI_Tips_StartGame_Download::StageIndex = UI_Tips_StartGame_Download::kActivityStage;
    UI_Tips_StartGame_Download::ContinueAction = [continuation = std::move(continuation)](bool arrived) {
        if (arrived) continuation();
    };
    UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_Tips_StartGame_Download::NAME, UILayer::kPopUp);
    return false;
}

// Returns true when a finished sweep has used up the tap, whatever the server answers later; false
// lets Open go on to the page.
bool ActivityUIControl::GetSweepReward() {
    const int key = SweepKey();
    const auto sweep = Running<Sweeps>().GetSweepDataByKey(key);
    if (!sweep || !sweep->GetIsCompleteSweep()) return false;
    if (!*SessionFlags::IsUseTcp) {
        // Without the TCP connection the reward is granted here at once, and the record is removed
        // after its values have been read.
        SweepRewards::GetSweepRewardsByType(sweep->mSweepType, static_cast<PlaneType>(sweep->mUsePlaneIndex),
                                            sweep->mCurLevel);
        Running<Sweeps>().RemoveSweepData(key);
        return true;
    }
    PlaneTcpOp::GetSweepReward(sweep->mSweepType, sweep->mCurLevel,
                               [key, type = sweep->mSweepType, level = sweep->mCurLevel](
                                   std::optional<SharedList<BaseItemData>> rewards, int exp) {
                                   // No answer and an empty list are treated alike: the tip is
                                   // shown in place of the reward window.
                                   if (rewards && !rewards->empty()) {
                                       UI_Sweep_Over::Show(type, std::move(*rewards), exp, level, 1);
                                   } else {
                                       Running<Tips>().ShowTips(kSweepFailedTip);
                                   }
                                   // Refused or not, the sweep is over here, so that the next tap opens the activity.
                                   Running<Sweeps>().RemoveSweepData(key);
                               });
    return true;
}

void ActivityUIControl::OnClick() {
    if (!mIsUnlock || !mActivity) return;
    // The continuation may wait for a long download, so it holds a handle and does nothing if the
    // entry has gone by then.
    CheckActivityBundle(static_cast<int>(mActivity->activityid()), [entry = Handle<ActivityUIControl>(this)] {
        if (entry) entry->Open();
    });
}

void ActivityUIControl::Open() {
    // Collecting a finished sweep takes the whole tap; the next one opens the page.
    if (GetSweepReward()) return;
    UI_Manager::GetInstance()->ResetWindowsSortingOder(1);
    switch (static_cast<int>(mActivity->activityid())) {
        case kIllegalZone:
            if (const auto zone = UI_Manager::Open<UI_IllegalZone_Main>()) zone->InitWithData(mActivity);
            return;
        case WorldBoss:
            if (const auto boss = UI_Manager::Open<UI_WorldBoss>()) boss->OnInit(mActivity);
            return;
        case Expedition:
            return expedition::Open(mActivity->endtime());
        case Duel:
            UI_Manager::Open<UI_PvpMenu>();
            return;
        // Opens no page of its own: the mode is set first, then the state moves to eReadyPlay,
        // with the loading curtain on top.
        case HitBall: {
            CurrentBattle& battle = Manager<CurrentBattle>();
            battle.SetCurrentActivityModeType(HitBall, true);
            battle.SetGameState(GameState::eReadyPlay);
            if (const auto curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
            return;
        }
        // Activities without a case of their own share the ready window, which is given the
        // activity to show.
        default:
            if (const auto ready = UI_Manager::Open<UI_Activity_Ready>()) ready->InitWith(mActivity);
            return;
    }
}

// True as soon as one unlocked activity has a reminder. An index that the schedule no longer knows
// is passed over, and without the managers the answer is false.
bool ActivityUIControl::IsShowActivityMark() {
    if (!HasManager()) return false;
    const auto& schedule = Running<ActivitySchedule>();
    for (const int index : *mOpenActivityIndexes) {
        const auto activity = schedule.GetActivityByActivityIndex(index);
        if (activity && schedule.CheckIsShowActivityMark(*activity)) return true;
    }
    return false;
}

REGISTER_CLASS(ActivityUIControl, Component, mActivityIndexes, mLockIcon, mUnlockIcon, mNameText, mMark, mMarkSweepIcon,
               mLockTipTextUI, mRewardListUI);
