/*
 * Draws a chest of the first week's bar and claims it, keeping no claimed flag of its own: points
 * and marks are read from TaskBook at each refresh. A tap shows the chest's contents while the
 * points fall short, opens the choice window for the choice chest, and otherwise claims, either
 * locally or through the server. Both ways mark the chest, save and sync before the goods are
 * shown. An answer from the server is carried through even when the cell has gone.
 */
#include "ui/menu/tasks/Icon_ActivityChest_NoviceSAComponent.h"

#include "data/items/ItemData.h"
#include "data/tasks/NoviceTaskData.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/modes/events/NoviceTaskRecords.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/ServerSync.h"
#include "game/sync/TaskBook.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "save/PlayerArchive.h"
#include "ui/menu/tasks/TaskRewards.h"

namespace {

/// What a claim keeps, whether or not the cell is still there to show it.
void MarkClaimed(int index) {
    // The mark goes in before the save and the sync, which would otherwise run without it.
    Running<TaskBook>().SetIsGetTaskIntegralReward(index);
    NoviceTaskRecords::SaveNoviceTaskData(CurrentArchive(), true);
    Manager<ServerSync>().Sync();
}

// Takes the list by value and moves it into the callback, so the goods stay alive however late the
// callback runs and whatever becomes of the caller's list.
void ShowGoods(SharedList<BaseItemData> rewards) {
    // The answer may come after the window has gone.
    Manager<SessionServices>().ShowRewardsAfterLesson(
        [rewards = std::move(rewards)] { task_rewards::ShowGotItems(rewards, false); });
}

}  // namespace

void Icon_ActivityChest_NoviceSAComponent::InitWithData(std::shared_ptr<TaskIntegralData> data, int index) {
    mData_ = std::move(data);
    mIndex_ = index;
}

void Icon_ActivityChest_NoviceSAComponent::OnStart() {
    if (mData_) {
        BtnBox->OnClick.Add(this, [this] { OnClick(); });
        UI_Manager::Listen(this, "RefreshIntegralUI", [this] { RefreshState(true); });
        Text_ActivityNum_Chest->Format(mData_->mIntegralCount_);
        RefreshState(false);
    }
    // This stands outside the row check: the choice chest is marked claimed even without a row,
    // and RefreshState then draws nothing.
    if (mIndex_ != kChoiceChest) return;
    // The week's window has granted the chosen piece.
    UI_Manager::Listen(this, "RefreshBoxStatus", [this] {
        // Only the mark is wanted here. Going through GetRewards would also show the row's own
        // goods.
        MarkClaimed(mIndex_);
        RefreshState(false);
    });
}

bool Icon_ActivityChest_NoviceSAComponent::IsClaimed() const {
    return Running<TaskBook>().IsGetTaskIntegralReward(mIndex_);
}

bool Icon_ActivityChest_NoviceSAComponent::IsReached() const {
    // A cell without a row is never reached. With 60 needed, 60 points are enough.
    return mData_ && Running<TaskBook>().mAllGetTaskIntegral_ >= mData_->mIntegralCount_;
}

void Icon_ActivityChest_NoviceSAComponent::RefreshState(bool transition) {
    if (!mData_) return;
    // Claimed is asked before reached, so an opened chest stays open whatever the points say.
    if (IsClaimed()) return Play(eClaimed, false);
    if (!IsReached()) return Play(eLocked, false);
    Play(eReady, transition);
}

void Icon_ActivityChest_NoviceSAComponent::Play(State state, bool transition) {
    // A repeated state is dropped, so a refresh does not start the clip again. Going from eLocked
    // to eReady with a transition plays bx2 once and then loops bx3; a second refresh finds eReady
    // and returns. Without a skeleton the state is not recorded either.
    if (state == mAnimationState_ || !mChest) return;
    mAnimationState_ = state;
    if (state == eLocked) return mChest->Play("bx1", true, 0);
    if (state == eClaimed) return mChest->Play("bx5", true, 0);
    if (!transition) return mChest->Play("bx3", true, 0);
    mChest->Play("bx2", false, 0);
    mChest->Queue("bx3", true, 0);
}

void Icon_ActivityChest_NoviceSAComponent::OnClick() {
    // A tap on a chest still out of reach only asks for the info pop-up, with the chest's index as
    // text.
    if (!IsReached()) {
        UI_Manager::Refresh("ExpRewards_Info_Pop", ToText(mIndex_));
        return;
    }
    if (IsClaimed()) return;
    UI_Manager::Refresh("ExpRewards_Info_Hide");
    // Nothing is marked at this point: the mark follows when "RefreshBoxStatus" arrives, so
    // closing the choice without choosing leaves the chest claimable.
    if (mIndex_ == kChoiceChest) {
        UI_Manager::Refresh("ShowChooseEpicEquipUI");
        return;
    }
    if (!*SessionFlags::IsUseTcp) {
        // Without the server the null list makes GetRewards build the goods from the row.
        GetRewards(nullptr);
        RefreshState(false);
        return;
    }
    PlaneTcpOp::OpenNoviceTaskBox(mIndex_, nullptr,
                                  [self = Handle<Icon_ActivityChest_NoviceSAComponent>(this),
                                   index = mIndex_](const PlaneTcp::MaybeItems& goods) {
                                      // An answer without goods leaves the chest unmarked, so it
                                      // can be tapped again.
                                      if (!goods || goods->empty()) {
                                          Running<Tips>().ShowTips(Tips::kSilentTip);
                                          return;
                                      }
                                      // The server has booked the chest: it is kept and shown even when the window has
                                      // gone.
                                      if (!self) {
                                          MarkClaimed(index);
                                          return ShowGoods(*goods);
                                      }
                                      // The pointer is good only during this call; ShowGoods takes
                                      // its own copy of the list.
                                      self->GetRewards(&*goods);
                                      self->RefreshState(false);
                                  });
}

void Icon_ActivityChest_NoviceSAComponent::GetRewards(const SharedList<BaseItemData>* rewards) {
    // Comes before the row check, so the claim is kept even when there turns out to be nothing to
    // show.
    MarkClaimed(mIndex_);
    if (rewards) return ShowGoods(*rewards);
    if (!mData_) return;
    SharedList<BaseItemData> own;
    for (const Reward& reward : mData_->mRewardList_) {
        const auto record = Storage::CreateBaseItem(reward.table, reward.row, reward.count);
        // A reward that yields no record is left out, and the rest are still given.
        if (!record) continue;
        own.push_back(record);
        const auto item = std::dynamic_pointer_cast<ItemData>(record);
        // A record of another kind stays among the goods and is only left out of the tracking
        // below. Server goods have returned earlier and do not pass here. 200 gold sends
        // "value,200".
        if (!item) continue;
        if (item->mItemType_ == ItemType::eGold)
            analytics::TrackOwnEvent("sevact_golds", "value," + ToText(item->mCount_));
        if (item->mItemType_ == ItemType::eDiamond)
            analytics::TrackOwnEvent("sevact_gems", "value," + ToText(item->mCount_));
    }
    ShowGoods(std::move(own));
}

void Icon_ActivityChest_NoviceSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Icon_ActivityChest_NoviceSAComponent:]{}", text);
}

void Icon_ActivityChest_NoviceSAComponent::ClearUIComponents() {
    const auto release = [](auto& view) { static_cast<Handle<typename std::decay_t<decltype(*view)>>&>(view) = {}; };
    // Empties the two views declared by this class's controls; the skeleton's handle is left as it
    // is.
    release(BtnBox);
    release(Text_ActivityNum_Chest);
}

REGISTER_CLASS(Icon_ActivityChest_NoviceSAComponent, Component, mChest);
