/*
 * Shows one rank of the duels with its score, state and reward icons, and carries out its claim.
 * Data may arrive before or after OnStart, and InitUI draws once both have happened. The shared
 * rank record decides the state through mGotTag_, and the widgets only follow it. A claim is
 * settled on the spot or by a server reply, depending on IsUseTcp; both ways set the flag, save
 * the section, and then tell the rank window to refresh.
 */
#include "ui/widgets/cells/PvpRankRewardCell.h"

#include "data/items/BaseItemData.h"
#include "data/pvp/PvpRankScoreData.h"
#include "data/rewards/Reward.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/modes/PvpStanding.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/ServerSync.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/items/ItemShow.h"

void PvpRankRewardCell::SetData(std::shared_ptr<PvpRankScoreData> rank) {
    mData = std::move(rank);
    // Before OnStart the rank is only stored, and OnStart draws it. A cell that is reused for
    // another rank later is redrawn here.
    if (isStart) InitUI();
}

void PvpRankRewardCell::OnStart() {
    isStart = true;
    InitUI();
    Btn_Claim->OnClick.Add(this, [this] { Claim(); });
    UI_Manager::Listen(this, "PVP_GetAllRankRewards", [this] {
        // Changes only the look of a claimable cell. The flag on the record is not written here,
        // and the score compared is the one read by the last InitUI.
        if (mData && !mData->mGotTag_ && mCurScore >= mData->mNeedScore_) ChangeUIAfterGetRewards();
    });
}

void PvpRankRewardCell::InitUI() {
    if (!mData) return;
    mCurScore = Manager<PvpStanding>().mPvpRankScore_;
    RefreshTaskUI();
    RefreshTaskRewards();
}

void PvpRankRewardCell::RefreshTaskUI() {
    Text_Score->SetText(Counts::CountText(mData->mNeedScore_));
    Text_RewardTips->SetText(mData->mName_());
    const bool claimed = mData->mGotTag_;
    // With a needed score of 500, an unclaimed rank shows Btn_Claim at 500 and Btn_Unclaimed at
    // 499.
    const bool claimable = !claimed && mCurScore >= mData->mNeedScore_;
    Text_Claimed.SetActive(claimed);
    Btn_Claim.SetActive(claimable);
    Btn_Unclaimed.SetActive(!claimed && !claimable);
    Bg_Achievement_Claimed.SetActive(claimed);
    Bg_Achievement_Claim.SetActive(claimable);
}

void PvpRankRewardCell::RefreshTaskRewards() {
    ClearRewards();
    for (const Reward& reward : mData->mAwardList_) {
        const auto record = Storage::CreateBaseItem(reward.table, reward.row, reward.count);
        if (!record) continue;
        // Stored before the icon is made, so a reward whose icon fails still appears in the pop-up
        // of a local claim.
        mAwardList.push_back(record);
        const Handle<ItemShow> cell = ItemShow::CreateItemShow(record);
        if (!cell) continue;
        cell->GetNode().SetParent(RewardList, Keep::eLocal);
        if (record->mBaseItemType_ == BaseItemType::eEquipment) cell->SetClickEnable(false);
        mAwardCells.push_back(cell);
    }
}

void PvpRankRewardCell::ClearRewards() {
    for (const auto& cell : mAwardCells)
        if (cell) cell->PoolStore();
    mAwardCells.clear();
    mAwardList.clear();
}

void PvpRankRewardCell::ChangeUIAfterGetRewards() {
    Text_Claimed.SetActive(true);
    Bg_Achievement_Claimed.SetActive(true);
    // Btn_Unclaimed needs no change, since RefreshTaskUI already hid it for a claimable rank.
    Btn_Claim.SetActive(false);
    Bg_Achievement_Claim.SetActive(false);
}

void PvpRankRewardCell::Claim() {
    if (!mData || mData->mGotTag_) return;
    if (!*SessionFlags::IsUseTcp) {
        mData->mGotTag_ = true;
        SaveSection(ArchiveSection::eOtherInfo);
        Manager<ServerSync>().Sync();
        Manager<CollectPopUps>().ShowGotItemPop(mAwardList, "gem_PvpRankReward");
        ChangeUIAfterGetRewards();
        UI_Manager::Refresh("PVP_RefreshRankScoreInfo");
        return;
    }
    // The server grants the rank once; the row is marked whatever became of the cell.
    PlaneTcpOp::ClaimPvpRankReward({mData->mIndex_}, [rank = mData, cell = Handle<PvpRankRewardCell>(this)](
                                                         bool success, const RewardItems* reward) {
        // A refused or empty reply leaves the flag false, so the rank can be claimed again.
        if (!success || !reward) return;
        rank->mGotTag_ = true;
        SaveSection(ArchiveSection::eOtherInfo);
        if (const Handle<UI_GotItem> got = UI_Manager::Open<UI_GotItem>())
            got->InitWithData(BackEnd::ConvertFrom(*reward), true, false, "gem_PvpRankReward");
        // The captured record stays alive through its shared pointer, but the cell may be gone by
        // the time the reply comes.
        if (cell) cell->ChangeUIAfterGetRewards();
        UI_Manager::Refresh("PVP_RefreshRankScoreInfo");
    });
}

REGISTER_CLASS(PvpRankRewardCell, RecycleScrollerCell);
REGISTER_CLASS(PvpRankRewardScrollController, Component, scroller, cellTemplate);
