/*
 * Claims daily activity chests and hands out what they hold. A tap asks the server and its answer
 * reaches OnClaimed, while GetRewards and ClaimWithoutCell claim directly and return the goods to
 * their caller. Each route records the claim through MarkClaimed before HandOut gives either an
 * event item, which a routine shows later, or the goods of the award list. The claimed indexes are
 * kept in DailyActivity, and a cell's mGotTag_ follows them.
 */
#include "ui/menu/tasks/DailyActivityChest.h"

#include <algorithm>

#include "data/items/ItemData.h"
#include "data/tasks/RecurringTask.h"
#include "engine/core/data/Register.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/offers/ActivityCounts.h"
#include "game/payments/PaymentGranting.h"
#include "game/session/Calendar.h"
#include "game/session/DailyActivity.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/PersonFields.h"
#include "game/sync/ServerSync.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Draws.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/progress/ActivityCountSection.h"
#include "save/sections/progress/TaskSection.h"
#include "ui/activities/tasks/UI_Task_Popup.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/rewards/UI_GotItem_HaveDesc.h"

namespace {

constexpr int64_t kDayMillis = 86'400'000;
constexpr float kSingleClaimDelay = 0.3f;
constexpr float kClaimAllDelay = 0.4f;
constexpr int kEventDice = 2;
constexpr std::string_view kGemEvent = "gem_Task";

int64_t NowMillis() {
    return Calendar::GetTimeStamp(true);
}

/// Once the claim's got-items pop-up has gone, the item with its description, which grants it.
Routine ShowEventItem(std::shared_ptr<ItemData> item, float delay) {
    co_await Seconds(delay);
    if (LessonRuns()) {
        // The got-items pop-up waits for the lesson as well; it opens first, on the frame the lesson ends.
        co_await While(LessonRuns);
        co_await NextFrame();
    }
    const Handle<Node> gotItem = UI_Manager::GetInstance()->GetWindow(UI_GotItem::NAME, "PopUp");
    // Without an open pop-up there is nothing to wait for, and the item follows straight away.
    if (gotItem) co_await UntilDestroyed(gotItem);
    if (const auto window =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem_HaveDesc>(UI_GotItem_HaveDesc::NAME)) {
        window->InitWithData(std::move(item));
    }
    // Sent even when no window was created, since it answers the Task_SheilEvent that
    // GiveEventItem sends before the wait.
    UI_Manager::Refresh("Task_OpenEvent");
}

}  // namespace

void DailyActivityChest::InitWithData(std::shared_ptr<DailyExpAward> data, int index) {
    mData_ = std::move(data);
    mIndex_ = index;
    const auto& claimed = Manager<DailyActivity>().mDailyTaskRewardIndexes;
    // Worked out anew from the shared indexes, so a cell given other data does not keep its former
    // flag.
    mGotTag_ = mData_ && std::ranges::find(claimed, mData_->mIndex_) != claimed.end();
}

bool DailyActivityChest::ReadyToGet() const {
    return mData_ && !mGotTag_ && Manager<DailyActivity>().mDailyTaskActiveValue >= mData_->mNeedExp_;
}

bool DailyActivityChest::CheckEpicLottoOpen() {
    const auto& lotto = Running<TimedOffers>().mEpicLotto;
    if (!lotto) return false;
    const auto now = static_cast<uint64_t>(NowMillis());
    // The start moment counts as open and the end moment as closed.
    return lotto->starttime() <= now && now < lotto->endtime();
}

bool DailyActivityChest::CheckDiceActivityOpen() {
    const TimedOffers& offers = Running<TimedOffers>();
    // The same flag picks the dice type in GiveEventItem, so the times checked here belong to the
    // dice given there.
    const auto& dice =
        Manager<PersonFields>().mIsNewUser7Day ? offers.mNewUserDiceConfigData_ : offers.mDiceConfigData_;
    if (!dice) return false;
    const auto end = static_cast<int64_t>(dice->diceactivityendtime());
    const int64_t now = NowMillis();
    // Dice stop one day before the event ends: with an end of 864'000'000, `now` must be below
    // 777'600'000. The first test rules out an end of a day or less, such as an unset 0.
    return end > kDayMillis && now < end - kDayMillis && now >= static_cast<int64_t>(dice->diceactivitystarttime());
}

void DailyActivityChest::WaitToEpicLottoRewards(std::shared_ptr<ItemData> item, float delay) {
    facets::CurrentManager().StartRoutine(ShowEventItem(std::move(item), delay), "WaitToEpicLottoRewards");
}

void DailyActivityChest::WaitToDiceActivityRewards(std::shared_ptr<ItemData> item, float delay) {
    facets::CurrentManager().StartRoutine(ShowEventItem(std::move(item), delay), "WaitToDiceActivityRewards");
}

void DailyActivityChest::OnChestClick() {
    if (!mData_) return;
    // Below the needed value a tap only asks for the chest's info, which works without TCP as
    // well.
    if (Manager<DailyActivity>().mDailyTaskActiveValue < mData_->mNeedExp_) {
        UI_Manager::Refresh("ExpRewards_Info_Pop", ToText(mData_->mIndex_));
        return;
    }
    // A chest that is claimed already or held by a claim of all sends no request.
    if (mGotTag_ || mHeldByClaimAll_ || !*SessionFlags::IsUseTcp) return;
    // The callback keeps the data alive and takes copies of the index and the dice flag, because
    // the cell may be gone or hold other data when the answer comes.
    PlaneTcpOp::DealDailyTaskProgress(mData_->mIndex_,
                                      [self = Handle<DailyActivityChest>(this), data = mData_, index = mIndex_,
                                       givesDice = GivesDice()](bool success, auto goods, int totalExp) {
                                          OnClaimed(self, *data, index, givesDice, success, goods, totalExp);
                                      });
}

void DailyActivityChest::OnClaimed(const Handle<DailyActivityChest>& self, DailyExpAward& data, int index,
                                   bool givesDice, bool success, const std::shared_ptr<PaymentItems>& goods,
                                   int totalExp) {
    if (!success) {
        Running<Tips>().ShowTips(Tips::kSilentTip);
        return;
    }
    if (goods) {
        const auto items = PaymentGranting::TransPaymentItems(*goods);
        if (!items.empty()) {
            // The server's goods overwrite the award list in the shared data, and HandOut below
            // reads them from there. An answer that yields no items leaves the list as it was.
            data.mAwardList_.clear();
            for (const auto& [table, row, count] : PaymentGranting::TransBaseItemsToTuples(items))
                data.mAwardList_.push_back({table, row, count});
        }
    }
    UI_Manager::Refresh("ExpRewards_Info_Hide");
    UI_Manager::Refresh("CheckDailyExp_Net", ToText(totalExp));
    // The server has opened the chest: it is claimed, and its goods or event item given, also when its cell has gone
    // with its window meanwhile. Only the cell's own look waits for the cell.
    MarkClaimed(data);
    if (self) {
        self->mGotTag_ = true;
        self->AfterClaim(true);
    } else {
        // With no cell there is no AfterClaim to run, so the tips are refreshed directly.
        UI_Manager::Refresh("Page_Play_CheckTaskTips");
    }
    HandOut(data, index, givesDice, true);
    if (self) self->Redraw(true);
}

bool DailyActivityChest::GiveEventItem(int index, bool givesDice, float delay) {
    // Only the chest at kEventChest can give an event item. The lottery is tested first, so when
    // both events run the player gets one ticket and no dice. A true result tells HandOut to leave
    // out the ordinary goods.
    if (index != kEventChest) return false;
    if (CheckEpicLottoOpen()) {
        UI_Manager::Refresh("Task_SheilEvent");
        WaitToEpicLottoRewards(ItemData::Create(ItemType::eLottoTicket, 1), delay);
        return true;
    }
    if (!givesDice || !CheckDiceActivityOpen()) return false;
    UI_Manager::Refresh("Task_SheilEvent");
    const bool novice = Manager<PersonFields>().mIsNewUser7Day;
    WaitToDiceActivityRewards(ItemData::Create(novice ? ItemType::eNewUserDice : ItemType::eDice, kEventDice), delay);
    ActivityCounts& counts = Manager<ActivityCounts>();
    int& claims = novice ? counts.mTrackDiceGetDay_New : counts.mTrackDiceGetDay;
    // Raised before the save and the report, so both carry the new number: a counter at 2 is
    // stored and sent as 3.
    ++claims;
    ActivityCountSection::SaveActivtyCountTrack(CurrentArchive(), true);
    analytics::TrackEvent(novice ? "Newflight_activity" : "Flight_activity",
                          "text,Flight_Task,value," + ToText(claims));
    return true;
}

void DailyActivityChest::MarkClaimed(const DailyExpAward& data) {
    auto& claimed = Manager<DailyActivity>().mDailyTaskRewardIndexes;
    // An index is added once however often its chest is marked; the save and the sync follow on
    // each call, the save first.
    if (std::ranges::find(claimed, data.mIndex_) == claimed.end()) claimed.push_back(data.mIndex_);
    TaskSection::SaveTaskData(CurrentArchive(), true);
    Manager<ServerSync>().Sync();
}

SharedList<BaseItemData> DailyActivityChest::ClaimWithoutCell(const DailyExpAward& data, int index, bool givesDice) {
    // Does the shared part of GetRewards and leaves out the cell's flag and AfterClaim. No pop-up
    // is asked for, so showing the returned goods is up to the caller.
    MarkClaimed(data);
    return HandOut(data, index, givesDice, false);
}

SharedList<BaseItemData> DailyActivityChest::GetRewards(bool popGotUI) {
    // The cell needs its data set, which ReadyToGet tests. Calling this again would hand the goods
    // out again, as nothing here looks at the flag.
    mGotTag_ = true;
    MarkClaimed(*mData_);
    AfterClaim(popGotUI);
    return HandOut(*mData_, mIndex_, GivesDice(), popGotUI);
}

SharedList<BaseItemData> DailyActivityChest::HandOut(const DailyExpAward& data, int index, bool givesDice,
                                                     bool popGotUI) {
    // An event item takes the place of the whole award list, so an empty result does not mean that
    // nothing was given. It waits 0.3 seconds after a single claim and 0.4 when the caller shows
    // the goods.
    if (GiveEventItem(index, givesDice, popGotUI ? kSingleClaimDelay : kClaimAllDelay)) return {};
    SharedList<BaseItemData> rewards;
    for (const Reward& reward : data.mAwardList_) {
        // A reward for which no record can be made is dropped, and the others are still given.
        if (auto record = Storage::CreateBaseItem(reward.table, reward.row, reward.count)) rewards.push_back(record);
    }
    if (rewards.empty()) return rewards;
    if (popGotUI) {
        Manager<SessionServices>().WaitToShowRewards(rewards, kSingleClaimDelay, std::string(kGemEvent));
        // The task window's go-tos wait for the pop-up, which would open over the page that one leads to.
        if (const auto window = UI_Manager::Find<UI_Task_Popup>()) window->HoldForRewards(kSingleClaimDelay);
    }
    for (const auto& record : rewards) {
        const auto item = std::dynamic_pointer_cast<ItemData>(record);
        // Other kinds of record stay in the returned list and are only left out of the analytics.
        if (!item) continue;
        if (item->mItemType_ == ItemType::eDiamond)
            analytics::TrackOwnEvent("daliy_gems", "value," + ToText(item->mCount_));
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_, "local_daily_task_reward", item->mCount_,
                                                          true, false);
    }
    return rewards;
}

REGISTER_CLASS(DailyActivityChest, Component);
