/*
 * Shows one activity and lets the player start it, buy an entry with gems, or sweep it and claim
 * the sweep's rewards. InitWith takes the activity, builds the reward cells and reads the text
 * patterns; Init wires the buttons and reads the stamina cost from that activity, so the activity
 * has to be set first. Refresh works out the visible state anew from the entries left and the
 * sweep data, and runs after each change and on the listened groups. Update moves a running
 * sweep's countdown between refreshes. Answers that arrive later hold the window by a handle,
 * because it may be closed by then.
 */
#include "ui/activities/UI_Activity_Ready.h"

#include "data/Tables.h"
#include "data/items/ItemData.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/Sprite.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/modes/sweep/SweepRecords.h"
#include "game/modes/sweep/SweepRewards.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/Sweeps.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/ActivityEntries.h"
#include "game/sync/Rankings.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Activities.pb.h"
#include "tables/Activity.h"
#include "ui/modes/expedition/UI_Expedition_Difficulty.h"
#include "ui/modes/expedition/UI_Expedition_Main.h"
#include "ui/modes/sweep/UI_Sweep_Over.h"
#include "ui/modes/sweep/UI_Sweep_SelectPlane.h"
#include "ui/ranking/RankRows.h"
#include "ui/ranking/UI_Ranking.h"
#include "ui/shop/UI_Activity_BuyPlayTime.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"
#include "ui/widgets/items/RecordViews.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

// Used both to find the activity's links and to create the items, so a link's row is read as a row
// of this same table.
constexpr int kItemTable = 11;
constexpr int kNotEnoughGemsTip = 7;
constexpr int kSweepLockedTip = 99;
constexpr int kSweepFailedTip = 178;
constexpr float kRewardScale = 0.8f;

using namespace tables::Activity::row;

}  // namespace

// Normal stands for an activity without a board: Refresh then shows the description in place of
// the rank title. Id 6 gives RT_BossRush, while id 1 falls to Normal.
RankType UI_Activity_Ready::GetRankTypeByActivityID(int id) {
    switch (id) {
        case 2:
        case 3:
        case 4:
        case 7:
        case 9:
            return RankType::RT_IllegalZone;
        case 5:
            return RankType::RT_WorldBoss;
        case 6:
            return RankType::RT_BossRush;
        default:
            return RankType::Normal;
    }
}

// Refresh passes the current type as the fallback, so an activity that is not listed here leaves
// the window's sweep type as it was.
SweepType UI_Activity_Ready::SweepTypeOf(int id, SweepType fallback) {
    switch (id) {
        case Annihilation:
            return SweepType::ST_annihulate;
        case Chase:
            return SweepType::ST_chase;
        case BossRush:
            return SweepType::ST_bossRush;
        default:
            return fallback;
    }
}

void UI_Activity_Ready::DoDotLogic(int id) {
    switch (id) {
        case Annihilation:
            return analytics::TrackOwnEvent("start_Chase");
        case Chase:
            return analytics::TrackOwnEvent("start_Annihilate");
        case Zone1:
            return analytics::TrackEvent("start_Illegal");
        case WorldBoss:
            return analytics::TrackOwnEvent("start_WorldBoss");
        case BossRush:
            return analytics::TrackOwnEvent("start_BossRush");
        default:
            return;
    }
}

void UI_Activity_Ready::InitWith(std::shared_ptr<Activity> activity) {
    mActivity = std::move(activity);
    if (!mActivity) return;
    const int row = static_cast<int>(mActivity->activityid());
    // The patterns are read before the Refresh at the end, which formats the counts with them and
    // sets the results on the same labels.
    mRemainBuyNumberFormatStr_ = ItemLook::FormatOf(*Text_Atitvity_CanBuyTime);
    mRemainNumberFormatStr_ = Text_Atitvity_PlayTime->Pattern();
    Text_LevelName->SetText(mActivity->title());
    // The activity id doubles as the row of the activity table, so it is checked against the
    // table's size before a cell is read.
    if (row >= 0 && row < RowCount(tables::Activity::kTable)) {
        if (const auto sprite = Sprite::FindByKey(Cell(tables::Activity::Picture, row))) Bg_Activity->SetSprite(sprite);
    }
    if (ActivityReward_ItemList) {
        for (const Handle<Node>& child : ActivityReward_ItemList->Children()) child->Destroy();
        for (const DataLinkList& link : LinksTo(kItemTable, tables::Activity::kTable, row)) {
            const auto record = Storage::CreateBaseItem(kItemTable, link.row, 1);
            // A link whose record cannot be created gives an empty handle, and the reward is
            // skipped.
            const auto cell = record ? RecordViews::CreateEquipmentOrItem<ItemNormal>(record) : Handle<ItemNormal>();
            if (!cell) continue;
            cell->SetClickEnable(true);
            cell->HideCountText(true);
            cell->SetCountShow(false);
            // The reward is named under its cell: a chest's picture alone does not say which chest it is.
            Node& node = cell->GetNode();
            // The cell goes straight into the list unless there is an entry template with an
            // "Icon" node to hold it.
            Handle<Node> place = ActivityReward_ItemList;
            if (RewardEntry) {
                const Handle<Node> entry = Instantiate(*RewardEntry, ActivityReward_ItemList);
                entry->SetActive(true);
                if (const Handle<Node> name = entry->Find("Text_Name"))
                    name->GetComponent<Text>()->SetText(record->mName_());
                if (const Handle<Node> icon = entry->Find("Icon")) place = icon;
            }
            // Position and scale are set after the move, since both are relative to the new
            // parent.
            node.SetParent(*place, Keep::eLocal);
            node.SetLocalPosition(Vec3(0.f));
            node.SetLocalScale(Vec3(kRewardScale));
            // Kept so that OnDisposed can hand the cells back through PoolStore.
            mDropList.push_back(cell);
        }
    }
    mSweepStr_ = ItemLook::FormatOf(*Text_Sweep_Countdown);
    Refresh();
}

void UI_Activity_Ready::Init() {
    for (const char* group : {"RefreshActivityLevelItem", "RefreshActivities", "RefreshSweepShowUI"})
        Listen(group, [this] { Refresh(); });
    BackKeyControl::GetInstance()->registUIWindow(
        GetNode(), [this] { UI_Manager::GetInstance()->RemoveWindowByObj(Handle<Node>(&GetNode()), true); });
    // Start reads this when it decides whether the entry carries a stamina cost; without it the
    // cost passed is 0.
    mUseEnergy_ = Manager<CurrentBattle>().mIsUseEnergy_;
    // Without an activity the row is -1, which fails the range check and leaves the cost at 0.
    const int row = mActivity ? static_cast<int>(mActivity->activityid()) : -1;
    mStaminaCost_ = row >= 0 && row < RowCount(tables::Activity::kTable) ? Cell(tables::Activity::Stamina, row) : 0;
    Text_TMP_SpNum->SetText(Counts::TileCountText(mStaminaCost_));
    // Both buttons start the same entry without gems. When one is on offer, Refresh shows the one
    // that fits the energy setting.
    Btn_Activity_Start->OnClick.Add(this, [this] { Start(false); });
    Btn_Energy_Start->OnClick.Add(this, [this] { Start(false); });
    Btn_Activity_Buy_Gem->OnClick.Add(this, [this] { BuyEntry(); });
    Btn_Sweep->OnClick.Add(this, [this] { OpenSweep(); });
    Btn_Sweep_ClaimReward->OnClick.Add(this, [this] { ClaimSweep(); });
    Btn_Leaderboard->OnClick.Add(this, [this] {
        if (!mActivity) return;
        if (const auto board = UI_Manager::Open<UI_Ranking>())
            board->InitRankIndex(static_cast<int>(mActivity->activityid()));
    });
    // The close button is optional in the layout; the back key closes the window in the same way.
    if (Btn_Close)
        Btn_Close->OnClick.Add(
            this, [this] { UI_Manager::GetInstance()->RemoveWindowByObj(Handle<Node>(&GetNode()), true); });
}

// Picks one of three layouts: a sweep under way or waiting to be claimed, free entries left, or
// entries that must be bought. Sweep data wins over the entry counts, so no new start is offered
// until that sweep is claimed.
void UI_Activity_Ready::Refresh() {
    if (!mActivity) return;
    Activity& activity = *mActivity;
    const int id = static_cast<int>(activity.activityid());
    Btn_Activity_Buy.SetActive(false);
    mSweepType_ = SweepTypeOf(id, mSweepType_);
    mSweepData_ = Running<Sweeps>().GetSweepDataByKey(static_cast<int>(mSweepType_));
    ActivityEntries& entries = Manager<ActivityEntries>();
    const uint32_t free = entries.GetActivityRemainingEnterTime(activity);
    const uint32_t buyable = entries.GetActivityRemainingBuyEnterTime(activity);
    const bool locked = !Manager<SweepRecords>().GetSweepTypeUnlockTag(mSweepType_);
    const bool energy = Manager<CurrentBattle>().mIsUseEnergy_;
    // Cleared first and set again for a running sweep alone, so the countdown stops once the sweep
    // is complete or removed.
    mIsNeedSweepTime_ = false;
    Btn_Sweep_ClaimReward.SetActive(false);
    Sweep_Countdown.SetActive(false);
    if (mSweepData_) {
        // A sweep that is present but complete shows the claim button instead of the countdown.
        const bool running = !mSweepData_->GetIsCompleteSweep();
        Text_Atitvity_PlayTime.SetActive(free > 0);
        Text_Atitvity_CanBuyTime.SetActive(free == 0);
        Btn_Activity_Start.SetActive(false);
        Btn_Energy_Start.SetActive(false);
        Btn_Activity_Buy_Gem.SetActive(false);
        Btn_Sweep.SetActive(false);
        Btn_Sweep_ClaimReward.SetActive(!running);
        Sweep_Countdown.SetActive(running);
        if (running) {
            Sweep_Countdown->SetValue(mSweepData_->GetProgressValue());
            Text_Sweep_Countdown->SetText(Format(mSweepStr_, Calendar::GetTimeStrAuto(mSweepData_->GetCompleteTime())));
            mIsNeedSweepTime_ = true;
        }
    } else if (free > 0) {
        Text_Atitvity_PlayTime.SetActive(true);
        Text_Atitvity_CanBuyTime.SetActive(false);
        Btn_Activity_Start.SetActive(!energy);
        Btn_Energy_Start.SetActive(energy);
        Btn_Activity_Buy_Gem.SetActive(false);
        Btn_Sweep.SetActive(true);
        // A locked sweep keeps its button, drawn as locked; pressing it gets the tip from
        // OpenSweep.
        button_look::ShowLocked(Btn_Sweep->GetNode(), Bg_Lock.Get(), locked);
    } else {
        Text_Atitvity_PlayTime.SetActive(false);
        Text_Atitvity_CanBuyTime.SetActive(true);
        Btn_Activity_Start.SetActive(false);
        Btn_Energy_Start.SetActive(false);
        Btn_Activity_Buy_Gem.SetActive(true);
        // With 0 free and 2 buyable entries, both the gem button and the sweep are offered. With 0
        // buyable the sweep goes, while the gem button stays and BuyEntry answers it with a tip.
        Btn_Sweep.SetActive(buyable > 0);
        if (buyable > 0) button_look::ShowLocked(Btn_Sweep->GetNode(), Bg_Lock.Get(), locked);
        Text_Buy->SetText(Counts::TileCountText(activity.diamondcount()));
    }
    Text_Activity_EndTime.SetActive(false);
    Text_Atitvity_CanBuyTime->SetText(Format(mRemainBuyNumberFormatStr_, buyable));
    Text_Atitvity_PlayTime->SetText(Format(mRemainNumberFormatStr_, free));
    // The activity's own title comes first, and the table's name stands in when it is empty. An id
    // outside the table leaves the title empty rather than reading past the rows.
    const std::string title = activity.title().empty() && id >= 0 && id < RowCount(tables::Activity::kTable)
                                  ? Cell(tables::Activity::Name, id)
                                  : activity.title();
    Text_LevelName->SetText(Localizer::Get(title));
    // The start waits for the server's clock.
    std::string left;
    // The remaining time itself is not shown here; what counts is whether it could be worked out.
    const bool timeKnown = Manager<Calendar>().GetRemainingTimeStr(activity.endtime(), left);
    Btn_Activity_Start->SetInteractable(timeKnown);
    Btn_Energy_Start->SetInteractable(timeKnown);
    Vip_Bubble.SetActive(false);
    // An activity without a board says what it is in the board's place.
    const bool ranked = GetRankTypeByActivityID(id) != RankType::Normal;
    Title_RankInfo.SetActive(ranked);
    const bool described = !ranked && id >= 0 && id < RowCount(tables::Activity::kTable);
    Text_Desc.SetActive(described);
    if (described) Text_Desc->SetText(Localizer::Get(Cell(tables::Activity::Description, id)));
    RefreshRank();
}

// Takes the player's own row on the board if there is one, then a best score kept apart from the
// board, and otherwise shows dashes.
void UI_Activity_Ready::RefreshRank() {
    if (!mActivity) return;
    const int id = static_cast<int>(mActivity->activityid());
    const Rankings& rankings = Running<Rankings>();
    if (const auto* own = rankings.GetSelfRankInfo(id)) {
        Text_RankNum->SetText(std::to_string(own->mRank_));
        Score->SetText(Counts::CountText(own->mHighestScore_));
    } else if (const Rankings::ExRankData best = rankings.GetExRankData(id); best.mHighestScore_ != 0) {
        Text_RankNum->SetText(ranking::BeyondTheBoard());
        Score->SetText(Counts::CountText(best.mHighestScore_));
    } else {
        Text_RankNum->SetText("-");
        Score->SetText("-");
    }
}

// The start buttons pass false; BuyEntry passes true once the player has agreed to pay.
void UI_Activity_Ready::Start(bool useGems) {
    if (!mActivity) return;
    const int id = static_cast<int>(mActivity->activityid());
    // Checked before anything is entered, so a player short of gems gets a tip and the window
    // stays as it is.
    if (useGems && Running<Wallet>().DiamondCount() < static_cast<int>(mActivity->diamondcount())) {
        Running<Tips>().ShowTips(kNotEnoughGemsTip);
        return;
    }
    if (id == Expedition) return OpenExpedition();
    // The commit below may run after the window has closed, so it holds a handle rather than
    // relying on this.
    const Handle<UI_Activity_Ready> window(this);
    mEnter_.Enter(useGems,
                  {.activity = mActivity,
                   .extraIndex = -1,
                   .stamina = mUseEnergy_ ? mStaminaCost_ : 0,
                   .waitSeconds = kWaitToBattleSeconds,
                   .commit = [window, id] {
                       DoDotLogic(id);
                       Manager<CurrentBattle>().SetCurrentActivityModeType(id, true);
                       // The event and the battle's mode are set with or without the window; what
                       // follows needs it open.
                       if (!window) return;
                       // Refresh must come before the buttons are disabled: it sets the start
                       // buttons' interactable state itself, and in the other order it could
                       // enable them again for a second press.
                       window->Refresh();
                       for (const View<Button>* button :
                            {&window->Btn_Activity_Start, &window->Btn_Energy_Start, &window->Btn_Activity_Buy_Gem})
                           if (*button) (*button)->SetInteractable(false);
                   }});
}

void UI_Activity_Ready::OpenExpedition() {
    // The expedition takes no entry here: its map opens, or its difficulties first.
    if (Manager<ActivityEntries>().GetActivityRemainingEnterTime(*mActivity) == 0) {
        Running<Tips>().ShowTips(ActivityEnter::kNoEntriesTip);
        return;
    }
    // This path does not pass through mEnter_, so it does for itself what the commit in Start does
    // for the other activities.
    DoDotLogic(Expedition);
    Manager<CurrentBattle>().SetCurrentActivityModeType(Expedition, true);
    // -1 means that no difficulty is chosen yet, so the choice opens before the map.
    if (Manager<ExpeditionRun>().mCurrentDifficult_ == -1) {
        if (const auto choice = UI_Manager::Open<UI_Expedition_Difficulty>())
            choice->SetActivityEndTime(mActivity->endtime());
    } else if (const auto map = UI_Manager::Open<UI_Expedition_Main>()) {
        map->SetActivityEndTime(mActivity->endtime(), false);
    }
    Refresh();
}

// Spends nothing itself: it opens the offer, and a yes leads to Start with gems, where the balance
// is checked.
void UI_Activity_Ready::BuyEntry() {
    if (!mActivity) return;
    if (Manager<ActivityEntries>().GetActivityRemainingBuyEnterTime(*mActivity) == 0) {
        Running<Tips>().ShowTips(ActivityEnter::kNoEntriesTip);
        return;
    }
    const auto offer = UI_Manager::Open<UI_Activity_BuyPlayTime>();
    if (!offer) return;
    // The answer comes from another window, and this one may be gone by then.
    offer->InitByActivity(mActivity, [window = Handle<UI_Activity_Ready>(this)](bool sure) {
        if (sure && window) window->Start(true);
    });
}

// The lock is checked again here because Refresh changes the button's look but leaves it able to
// be pressed.
void UI_Activity_Ready::OpenSweep() {
    if (!Manager<SweepRecords>().GetSweepTypeUnlockTag(mSweepType_)) {
        Running<Tips>().ShowTips(kSweepLockedTip);
        return;
    }
    const auto sweep = UI_Manager::Open<UI_Sweep_SelectPlane>();
    if (!sweep || !mActivity) return;
    // A server id that is no number gives the window nothing to sweep for.
    if (const auto id = TryParse<int>(mActivity->id())) {
        sweep->SetSweepType(mSweepType_, 0);
        sweep->SetActivityID(mActivity, *id);
    }
}

void UI_Activity_Ready::ClaimSweep() {
    const int key = static_cast<int>(mSweepType_);
    // Read afresh by key rather than from mSweepData_, so a sweep already removed gives nothing to
    // claim and a second press ends here.
    const auto sweep = Running<Sweeps>().GetSweepDataByKey(key);
    if (!sweep) return;
    // Without TCP the rewards are handled within this call, and the sweep can be removed at once.
    // With it, removal waits for the reply.
    if (!*SessionFlags::IsUseTcp) {
        SweepRewards::GetSweepRewardsByType(mSweepType_, static_cast<PlaneType>(sweep->mUsePlaneIndex), 0);
        Running<Sweeps>().RemoveSweepData(key);
        return Refresh();
    }
    // Key and type are captured by value, so the reply can still show the rewards and remove the
    // right sweep after the window has closed.
    PlaneTcpOp::GetSweepReward(mSweepType_, 0,
                               [key, type = mSweepType_, window = Handle<UI_Activity_Ready>(this)](
                                   std::optional<SharedList<BaseItemData>> rewards, int exp) {
                                   // No answer and an empty list are treated alike: both show the
                                   // failure tip.
                                   if (rewards && !rewards->empty()) {
                                       UI_Sweep_Over::Show(type, std::move(*rewards), exp, 0, 1);
                                   } else {
                                       Running<Tips>().ShowTips(kSweepFailedTip);
                                   }
                                   // Refused or not, the sweep is over.
                                   Running<Sweeps>().RemoveSweepData(key);
                                   // Runs after the removal, so Refresh no longer finds the sweep
                                   // and goes back to the entry buttons.
                                   if (window) window->Refresh();
                               });
}

// Between full refreshes it updates just the bar and its text. On completion it calls Refresh,
// which swaps the countdown for the claim button and clears the flag, so later ticks return at the
// first test.
void UI_Activity_Ready::CheckSweepTime() {
    if (!mIsNeedSweepTime_ || !mSweepData_) return;
    if (mSweepData_->GetIsCompleteSweep()) return Refresh();
    Sweep_Countdown->SetValue(mSweepData_->GetProgressValue());
    Text_Sweep_Countdown->SetText(Format(mSweepStr_, Calendar::GetTimeStrAuto(mSweepData_->GetCompleteTime())));
}

void UI_Activity_Ready::Update() {
    timeInterval += Time::Delta();
    if (timeInterval <= 1.f) return;
    // Takes one second off instead of resetting to zero, so the excess carries over: 1.02 leaves
    // 0.02. After a long frame of 3.5 seconds, 2.5 remain and the next frames catch up with one
    // check each.
    timeInterval -= 1.f;
    CheckSweepTime();
}

void UI_Activity_Ready::OnDisposed() {
    for (const Handle<ItemNormal>& cell : mDropList) {
        // A cell may have been destroyed already, which its handle shows.
        if (cell) cell->PoolStore();
    }
    // Undoes the registration made in Init. The control is tested because it may no longer exist
    // when the window is disposed of.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Activity_Ready, UI_WindowBase);
