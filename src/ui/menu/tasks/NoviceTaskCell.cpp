/*
 * Holds the claim and the goods cells that the first week's task cells have in common, while
 * derived classes draw the task and wire their own buttons. A claim goes from the button to Claim,
 * which gets the goods from the task's row or from the server, and then to Claimed, which books,
 * redraws, reports and shows them. If the cell has gone or has been given another task before the
 * answer comes, the claim is booked from values captured at the tap. Item cells are reused from
 * one task to the next and go back to the pool on destruction.
 */
#include "ui/menu/tasks/NoviceTaskCell.h"

#include "data/items/ItemData.h"
#include "data/tasks/NoviceTaskData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/modes/events/NoviceTaskRecords.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ServerSync.h"
#include "game/sync/TaskBook.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "save/PlayerArchive.h"
#include "ui/menu/tasks/TaskRewards.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

constexpr std::string_view kGiftGemEvent = "NoviceTask_gift";

/// What a claim keeps, whether or not its cell is still there: the points, the gems of a paid gift, the mark.
void BookClaim(const SingleTaskData& task, int day, int taskIndex, int price) {
    TaskBook& book = Running<TaskBook>();
    // Points, gems and mark are all changed before the save and the sync, which would otherwise
    // run with only part of the claim.
    book.AddTaskIntegralCount(task.mGetScoreCount_);
    // A free claim has price 0 and must not touch the gems.
    if (price > 0) Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, price, true, kGiftGemEvent);
    // Days count from 1 in the cell and from 0 in the book, so day 1 is entry 0.
    book.SetIsGetRewardByNoviceTaskIndex(day - 1, taskIndex, true);
    NoviceTaskRecords::SaveNoviceTaskData(CurrentArchive(), true);
    Manager<ServerSync>().Sync();
}

void TrackCurrencies(const ItemData& item) {
    if (item.mItemType_ == ItemType::eGold) analytics::TrackOwnEvent("sevact_golds", "value," + ToText(item.mCount_));
    if (item.mItemType_ == ItemType::eDiamond) analytics::TrackOwnEvent("sevact_gems", "value," + ToText(item.mCount_));
}

}  // namespace

int NoviceTaskCell::GroupOf(int taskIndex) {
    if (taskIndex >= 2 && taskIndex <= 6) return 1;
    if (taskIndex >= 7 && taskIndex <= 11) return 2;
    if (taskIndex >= 12 && taskIndex <= 14) return 3;
    return 0;
}

void NoviceTaskCell::InitWithData(std::shared_ptr<SingleTaskData> task, int taskIndex, int day) {
    mSingleTaskData_ = std::move(task);
    mTaskIndex_ = taskIndex;
    mChooseDayIndex_ = day;
    // Before the start the task is only stored, and OnStart draws it; mInit is set just after that
    // first drawing.
    if (mInit) InitUI();
}

void NoviceTaskCell::OnStart() {
    InitUI();
    mInit = true;
    Btn_Claim->OnClick.Add(this, [this] {
        // Claim reads the task without checking it, so the check is made here. This button is the
        // free claim, hence price 0.
        if (mSingleTaskData_) Claim(0);
    });
    WireButtons();
}

void NoviceTaskCell::OnDestroy() {
    for (const auto& cell : mItemNormalList_)
        if (cell) cell->PoolStore();
    mItemNormalList_.clear();
}

bool NoviceTaskCell::IsClaimed() const {
    // The same shift from days counted from 1 to entries counted from 0 as in BookClaim; the two
    // must agree, or a claimed task would look open.
    return Running<TaskBook>().IsGetOneDayRewardByNoviceTaskIndex(mChooseDayIndex_ - 1, mTaskIndex_);
}

void NoviceTaskCell::ShowGoods(size_t& used, const std::shared_ptr<BaseItemData>& record) {
    const auto item = std::dynamic_pointer_cast<ItemData>(record);
    // A record that is not an item uses up no cell, so `used` stays where it was.
    if (!item) return;
    // Cells left from an earlier task are refilled before new ones are taken. They already hang
    // under Gift_Content, so only content, scale and visibility are set.
    if (used < mItemNormalList_.size()) {
        const Handle<ItemNormal>& cell = mItemNormalList_[used++];
        if (!cell) return;
        cell->GetNode().SetActive(true);
        cell->InitWithData(item);
        cell->GetNode().SetLocalScale(Vec3(kGoodsScale));
        return;
    }
    const Handle<ItemNormal> cell = ItemNormal::CreateItemFromPool(item);
    if (!cell) return;
    cell->GetNode().SetParent(*Gift_Content, Keep::eLocal);
    cell->GetNode().SetLocalScale(Vec3(kGoodsScale));
    mItemNormalList_.push_back(cell);
    // Counts the new cell as used, so that HideGoodsFrom(used) spares it. With two cells and three
    // goods, `used` goes 1, 2 and then 3.
    used = mItemNormalList_.size();
}

void NoviceTaskCell::HideGoodsFrom(size_t first) {
    // Surplus cells are hidden and kept in the list, ready for a later task with more goods.
    for (size_t i = first; i < mItemNormalList_.size(); ++i)
        if (mItemNormalList_[i]) mItemNormalList_[i]->GetNode().SetActive(false);
}

void NoviceTaskCell::RefreshUIAndCheckRedPoint() {
    Btn_Claim.SetActive(false);
    // The derived cell hides or shows its own parts before the window is told. For task 8 on day 3
    // the two messages carry 3 and group 2.
    ShowClaimed();
    UI_Manager::Refresh("RefreshNoviceDayUI", ToText(mChooseDayIndex_));
    UI_Manager::Refresh("RefreshEachGroupRedPoint", ToText(GroupOf(mTaskIndex_)));
}

void NoviceTaskCell::Claim(int price) {
    // Without the server the goods come from the task's own row and the claim is finished within
    // this call.
    if (!*SessionFlags::IsUseTcp) {
        SharedList<BaseItemData> goods;
        for (const Reward& reward : mSingleTaskData_->mRewardList_)
            if (auto record = Storage::CreateBaseItem(reward.table, reward.row, reward.count)) goods.push_back(record);
        return Claimed(goods, price, false);
    }
    PlaneTcpOp::GetNoviceTaskReward(
        mChooseDayIndex_ - 1, mTaskIndex_,
        [self = Handle<NoviceTaskCell>(this), task = mSingleTaskData_, day = mChooseDayIndex_, index = mTaskIndex_,
         price](const PlaneTcp::MaybeItems& goods) {
            // No goods means no claim: nothing is booked, no gems are taken and the button stays.
            if (!goods || goods->empty()) {
                Running<Tips>().ShowTips(Tips::kSilentTip);
                return;
            }
            // A living cell is not enough, since it may show another task by now. Claimed reads
            // the cell's fields and would then mark the wrong task, so that case takes the
            // captured values below, without redrawing the cell.
            if (self && self->mSingleTaskData_ == task) return self->Claimed(*goods, price, true);
            // The server has booked it: the week keeps it and the player gets it even when the window has gone.
            BookClaim(*task, day, index, price);
            Manager<SessionServices>().ShowRewardsAfterLesson(
                [goods = *goods] { task_rewards::ShowGotItems(goods, false); });
        });
}

void NoviceTaskCell::Claimed(const SharedList<BaseItemData>& goods, int price, bool fromServer) {
    // Booked before the redraw, so that whatever the window refreshes can already read the new
    // points and mark.
    BookClaim(*mSingleTaskData_, mChooseDayIndex_, mTaskIndex_, price);
    RefreshUIAndCheckRedPoint();
    // Server goods get the full report, while goods built locally are tracked for gold and gems
    // only.
    if (fromServer) {
        ReportGoods(goods);
    } else {
        for (const auto& record : goods)
            if (const auto item = std::dynamic_pointer_cast<ItemData>(record)) TrackCurrencies(*item);
    }
    // The cell outlives its window in the pool, and the answer may come after the window has gone.
    Manager<SessionServices>().ShowRewardsAfterLesson([goods] { task_rewards::ShowGotItems(goods, false); });
    // The gems spent are reported as a loss: a price of 30 sends "value,30" and, for a server
    // claim, a change of -30.
    if (price > 0) {
        analytics::TrackOwnEvent("sevact_welfare_gems", "value," + ToText(price));
        if (fromServer)
            Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, "newuser_7Day_pay_Gem", -price, false,
                                                              false);
    } else if (fromServer && GroupOf(mTaskIndex_) == 3) {
        // For a free gift, tasks 12 to 14, the day is refreshed once more, after the goods have
        // been passed on for showing.
        UI_Manager::Refresh("RefreshNoviceDayUI", ToText(mChooseDayIndex_));
    }
}

void NoviceTaskCell::ReportGoods(const SharedList<BaseItemData>& goods) const {
    AnalyticsEvents& events = Manager<AnalyticsEvents>();
    // Asked once for the whole list; an empty action means that this cell sends no separate event
    // for eMoreLife.
    const std::string moreLife = MoreLifeAction();
    for (const auto& record : goods) {
        const auto item = std::dynamic_pointer_cast<ItemData>(record);
        if (!item) continue;
        TrackCurrencies(*item);
        if (item->mItemType_ == ItemType::eMoreLife && !moreLife.empty())
            events.GoodsChangeByTypeDoDot(ItemType::eMoreLife, moreLife, item->mCount_, false, false);
        if (item->mItemType_ == ItemType::eDiscountsCard_Discount) analytics::TrackEvent("get_privileges_instruction");
        if (item->mItemType_ == ItemType::eHonorCard_Discount) analytics::TrackEvent("get_privileges_unique");
    }
    // A second pass, so the general event of each item follows all the special ones. An eMoreLife
    // item with an action is therefore reported under both names.
    for (const auto& record : goods) {
        if (const auto item = std::dynamic_pointer_cast<ItemData>(record))
            events.GoodsChangeByTypeDoDot(item->mItemType_, "newuser_7Day_get_Goods", item->mCount_, false, false);
    }
}

REGISTER_CLASS(NoviceTaskCell, Component);
