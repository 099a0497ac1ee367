/*
 * Draws the rows of the award lists and carries out their claims. The scroller's rows take a
 * StageAward through SetData, which draws at once only after OnStart, since the text formats are
 * read there. AwardCellBase builds the looks and reward cells, while its two subclasses choose the
 * server request and what is refreshed afterwards. A claim runs from the button through Claim to
 * OnClaimed, which tags the award, saves it, grants the goods in the pop-up and changes the look.
 * The lock and difficulty rows only display their data.
 */
#include "ui/widgets/cells/AchievementTaskCell.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/stages/StageAward.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/payments/PaymentGranting.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "save/PlayerArchive.h"
#include "save/sections/progress/TaskSection.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

// The award's mGotTag_ must be set before this call, so that the saved and synced task data
// already holds the claim.
void SaveClaimedAward() {
    TaskSection::SaveTaskData(CurrentArchive(), true);
    Manager<ServerSync>().Sync();
}

}  // namespace

// The shared award row.

void AwardCellBase::SetData(std::shared_ptr<StageAward> award) {
    mData = std::move(award);
    if (isStart) InitUI();
}

void AwardCellBase::OnStart() {
    isStart = true;
    // The format has to be taken before InitUI, which needs it and writes the filled-in text to
    // the same control.
    Text_RewardTips_str = ItemLook::FormatOf(Text_RewardTips);
    InitUI();
    Btn_Claim->OnClick.Add(this, [this] { Claim(); });
    UI_Manager::Listen(this, "Task_GetAllAchievement", [this] {
        // Changes the look alone, for a row that is reached, still untagged and has no feature
        // index (-1); it neither tags the award nor grants anything.
        if (mData && !mData->mGotTag_ && mData->mLockIndex_ == -1 && IsReached()) ChangeUIAfterGetRewards();
    });
}

bool AwardCellBase::IsReached() const {
    // With stage 3 and wave 5 achieved, an award at stage 2, wave 20 is reached and so is one at
    // stage 3, wave 5, but stage 3, wave 6 is not. Needs mData to be set.
    return mData->mStage_ < mAchievedStage || (mData->mStage_ == mAchievedStage && mAchievedWave >= mData->mWave_);
}

void AwardCellBase::InitUI() {
    if (!mData) return;
    // IsReached compares against these copies, so they are taken before the redraw; later progress
    // shows only after another InitUI.
    mAchievedStage = Running<PlayerProgress>().mAchieveStage_;
    mAchievedWave = Running<PlayerProgress>().mAchieveWave_;
    RefreshTaskUI();
    RefreshTaskRewards();
}

void AwardCellBase::RefreshTaskUI() {
    // Stages count from zero in the data and from one on screen: mStage_ 2 is shown as 3, while
    // the wave is shown as it is.
    Text_RewardTips->SetText(Format(Text_RewardTips_str, mData->mStage_ + 1, mData->mWave_));
    const bool claimed = mData->mGotTag_;
    // Being claimed outranks being reached, so exactly one of the claimed text, the claim button
    // and the unclaimed look is active.
    const bool claimable = !claimed && IsReached();
    Text_Claimed.SetActive(claimed);
    Btn_Claim.SetActive(claimable);
    Btn_Unclaimed.SetActive(!claimed && !claimable);
    Bg_Achievement_Claimed.SetActive(claimed);
    Bg_Achievement_Claim.SetActive(claimable);
}

void AwardCellBase::RefreshTaskRewards() {
    ClearRewards();
    for (const Reward& reward : mData->mAwardList_) {
        const auto record = Storage::CreateBaseItem(reward.table, reward.row, reward.count);
        if (!record) continue;
        // Kept before a cell is made, because GrantInPopUp hands out this list: a reward for which
        // no cell can be had is still granted.
        mAwardList.push_back(record);
        if (record->mBaseItemType_ == BaseItemType::eEquipment) {
            const auto cell = ItemEquip::CreateItemEquipFromPool(std::dynamic_pointer_cast<BaseEquipmentData>(record));
            if (!cell) continue;
            cell->GetNode().SetParent(RewardList, Keep::eLocal);
            cell->SetClickEnable(false);
            mAwardEquipList.push_back(cell);
        } else if (record->mBaseItemType_ == BaseItemType::eItem) {
            const auto cell = ItemNormal::CreateItemFromPool(std::dynamic_pointer_cast<ItemData>(record));
            if (!cell) continue;
            cell->GetNode().SetParent(RewardList, Keep::eLocal);
            mAwardItemList.push_back(cell);
        }
    }
}

// Cells go back to their pools before the handles are dropped. This runs ahead of each rebuild, so
// that a recycled row does not pile up the rewards of its former award, and again on destruction.
void AwardCellBase::ClearRewards() {
    for (const auto& cell : mAwardItemList)
        if (cell) cell->PoolStore();
    for (const auto& cell : mAwardEquipList)
        if (cell) cell->PoolStore();
    mAwardItemList.clear();
    mAwardEquipList.clear();
    mAwardList.clear();
}

// Btn_Unclaimed is left alone, since a row that could be claimed already has it hidden.
void AwardCellBase::ChangeUIAfterGetRewards() {
    Text_Claimed.SetActive(true);
    Bg_Achievement_Claimed.SetActive(true);
    Btn_Claim.SetActive(false);
    Bg_Achievement_Claim.SetActive(false);
}

void AwardCellBase::GrantInPopUp() {
    // Without the pop-up the goods are still added, but nothing is reported.
    if (Manager<CollectPopUps>().ShowGotItemPop(mAwardList, std::string(kGemEvent))) ReportGrantedAward(mAwardList);
}

void AwardCellBase::ReportGrantedAward(const std::vector<std::shared_ptr<BaseItemData>>& goods) {
    for (const auto& record : goods) {
        // Equipment is not counted. Diamonds are reported twice over, once as their own event and
        // once as a change of goods like other items.
        if (record->mBaseItemType_ != BaseItemType::eItem) continue;
        const auto& item = static_cast<const ItemData&>(*record);
        if (item.mItemType_ == ItemType::eDiamond)
            analytics::TrackOwnEvent("campaign_gems", Format("value,{0}", item.mCount_));
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item.mItemType_, "local_main_task_reward", item.mCount_,
                                                          false, false);
    }
}

void AwardCellBase::KeepServerClaim(StageAward& award, const std::shared_ptr<PaymentItems>& goods) {
    award.mGotTag_ = true;
    SaveClaimedAward();
    if (goods)
        Manager<CollectPopUps>().ShowGotItemPop(PaymentGranting::TransPaymentItems(*goods), std::string(kGemEvent));
}

// The main task.

void AchievementTaskCell::RefreshTaskUI() {
    Text_LevelNum->SetText(Format("{0}-{1}", mData->mStage_ + 1, mData->mWave_));
    AwardCellBase::RefreshTaskUI();
    Bg_Complete.SetActive(mData->mGotTag_ || IsReached());
}

void AchievementTaskCell::Claim() {
    // The server has a request for the claim: the claim goes through it, so that the ledger pays what the device
    // shows and a second claim is refused. A claim made while the link is being made anew waits for it: granted on
    // the device then, the award would be paid again by a claim of all awards that the server answers.
    if (*SessionFlags::IsUseTcp) {
        PlaneTcpOp::DealChapterProgress(
            mData->mRewardIndex_, [self = Handle<AchievementTaskCell>(this), award = mData](bool success, auto goods) {
                // The answer may come when the row is destroyed or recycled for another award. The
                // handle and the comparison detect both, and the captured award then lets
                // KeepServerClaim finish without the row.
                if (self && self->mData == award) return self->OnClaimed(success, goods);
                if (success) KeepServerClaim(*award, goods);
            });
        return;
    }
    // With no goods from a server, OnClaimed grants the list that RefreshTaskRewards built from
    // the award's own data.
    OnClaimed(true, nullptr);
}

void AchievementTaskCell::OnClaimed(bool success, const std::shared_ptr<PaymentItems>& goods) {
    if (!success) return static_cast<void>(Running<Tips>().ShowTips(Tips::kSilentTip, true));
    // The tag comes first because the save, the sync and the refreshes below must all find the
    // award claimed. A refused claim has returned by now with only a tip, leaving the row
    // claimable.
    mData->mGotTag_ = true;
    if (goods) mAwardList = PaymentGranting::TransPaymentItems(*goods);
    SaveClaimedAward();
    GrantInPopUp();
    ChangeUIAfterGetRewards();
    UI_Manager::Refresh("Task_RefreshMainTaskInfo_PagePlay", "reload");
    UI_Manager::Refresh("Task_RefreshMainTaskInfo");
    UI_Manager::Refresh("Page_Play_CheckTaskTips");
}

// The honour road.

void AchievementTaskCellNew::Claim() {
    if (!*SessionFlags::IsUseTcp) return OnClaimed(true, nullptr);
    PlaneTcpOp::DealChapterProgressNew(
        mData->mRewardIndex_, [self = Handle<AchievementTaskCellNew>(this), award = mData](bool success, auto goods) {
            if (self && self->mData == award) return self->OnClaimed(success, goods);
            if (success) KeepServerClaim(*award, goods);
        });
}

// Follows the same order as the main task's claim, but sends just one refresh event at the end.
void AchievementTaskCellNew::OnClaimed(bool success, const std::shared_ptr<PaymentItems>& goods) {
    if (!success) return static_cast<void>(Running<Tips>().ShowTips(Tips::kSilentTip, true));
    mData->mGotTag_ = true;
    if (goods) mAwardList = PaymentGranting::TransPaymentItems(*goods);
    SaveClaimedAward();
    GrantInPopUp();
    ChangeUIAfterGetRewards();
    UI_Manager::Refresh("Task_RefreshMainTaskInfo");
}

// The rows that announce and that divide.

void AchievementLockCell::SetData(std::shared_ptr<StageAward> award) {
    mData = std::move(award);
    if (isStart) InitUI();
}

void AchievementLockCell::OnStart() {
    isStart = true;
    LockTitle_str = ItemLook::FormatOf(LockTitle);
    InitUI();
}

void AchievementLockCell::InitUI() {
    if (!mData) return;
    // The first feature comes with the first stage's first wave, whatever the row says.
    const bool first = mData->mLockIndex_ == 0;
    // Index 0 fills in 2 and 1. A row with index 3, stage 4 and wave 10 fills in 5 and 10.
    LockTitle->SetText(Format(LockTitle_str, first ? 2 : mData->mStage_ + 1, first ? 1 : mData->mWave_));
    // At most one object is shown; an index outside the list hides them all, and empty slots are
    // skipped.
    for (int i = 0; i < static_cast<int>(LockItemList.size()); ++i)
        if (LockItemList[i]) LockItemList[i]->SetActive(i == mData->mLockIndex_);
}

void AchievementDifctCell::SetData(std::shared_ptr<StageAward> award) {
    mData = std::move(award);
    if (isStart) InitUI();
}

void AchievementDifctCell::OnStart() {
    isStart = true;
    InitUI();
}

void AchievementDifctCell::InitUI() {
    if (!mData) return;
    // In these rows mStage_ holds a negative marker, not a stage: -11 shows Obj_Hard alone, and a
    // value other than the three constants shows none.
    Obj_Simple.SetActive(mData->mStage_ == kSimple);
    Obj_Hard.SetActive(mData->mStage_ == kHard);
    Obj_Hell.SetActive(mData->mStage_ == kHell);
}

REGISTER_CLASS(AwardCellBase, RecycleScrollerCell);
REGISTER_CLASS(AchievementTaskCell, AwardCellBase);
REGISTER_CLASS(AchievementTaskCellNew, AwardCellBase);
REGISTER_CLASS(AchievementLockCell, RecycleScrollerCell, LockItemList);
REGISTER_CLASS(AchievementLockCellNew, AchievementLockCell);
REGISTER_CLASS(AchievementDifctCell, RecycleScrollerCell);
