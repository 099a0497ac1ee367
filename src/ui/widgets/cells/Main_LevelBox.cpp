#include "ui/widgets/cells/Main_LevelBox.h"

#include "data/items/BaseItemData.h"
#include "data/stages/StageAward.h"
#include "engine/core/data/Register.h"
#include "framework/NotBuiltYet.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/rewards/StageAwards.h"
#include "game/sync/ServerSync.h"
#include "save/PlayerArchive.h"
#include "save/sections/progress/TaskSection.h"
#include "ui/widgets/items/ItemShow.h"

namespace {

/// The last place of the strip that shows a box's state; past it the boxes are still far off.
constexpr int kLastNearPlace = 2;
constexpr int kFirstPlace = 0;
constexpr int kLastPlace = 3;
constexpr float kRewardScale = 0.8f;
constexpr float kBubbleSeconds = 3.f;
constexpr float kOpenSeconds = 0.6f;

}  // namespace

void Main_LevelBox::SetData(int awardIndex, int localIndax) {
    if (awardIndex == -1) {
        mData = std::make_shared<StageAward>();
        mData->mRewardIndex_ = -1;
        mdata_index = -1;
        PlayChest("stand3");
    } else {
        mData = Running<StageAwards>().GetStageAwardList().at(awardIndex);
        mdata_index = awardIndex;
    }
    m_LocalIndex = localIndax;
    InitUI();
}

void Main_LevelBox::ChangeIndex(int localIndex) {
    m_LocalIndex = localIndex;
    InitUI();
}

void Main_LevelBox::OnStart() {
    InitUI();
    clickBtn->OnClick.Add(this, [this] { OnClick(); });
    UI_Manager::Listen(this, "Task_GetAllAchievement", [this] {
        if (mData && !mData->mGotTag_ && mData->mLockIndex_ == -1 && IsReached()) RefreshTaskUI();
    });
}

void Main_LevelBox::InitUI() {
    Box_Reward.SetActive(false);
    Front_left.SetActive(m_LocalIndex == kFirstPlace);
    Rear_left.SetActive(m_LocalIndex == kLastPlace);
    Middle_left.SetActive(m_LocalIndex != kFirstPlace && m_LocalIndex != kLastPlace);
    if (mData) RefreshTaskUI();
}

bool Main_LevelBox::IsReached() const {
    const PlayerProgress& progress = Running<PlayerProgress>();
    return mData->mStage_ < progress.mAchieveStage_ ||
           (mData->mStage_ == progress.mAchieveStage_ && progress.mAchieveWave_ >= mData->mWave_);
}

void Main_LevelBox::RefreshTaskUI() {
    Text_Level->SetText(Format("{0}-{1}", mData->mStage_ + 1, mData->mWave_));
    const bool near = m_LocalIndex <= kLastNearPlace;
    if (mData->mGotTag_ && near) {
        PlayChest("stand2");
    } else if (IsReached() && near) {
        PlayChest("stand1");
    } else {
        PlayChest("stand3");
    }
}

void Main_LevelBox::PlayChest(std::string_view animation) {
    mChestAnimation_ = animation;
    if (mChest && mChest->HasClip(animation)) mChest->Play(animation, true, 0);
}

std::string_view Main_LevelBox::ChestAnimation() const {
    return mChestAnimation_;
}

void Main_LevelBox::RefreshTaskRewards() {
    if (!mData) return;
    ClearRewards();
    Box_Reward.SetActive(true);
    Bg_Icon.SetActive(true);
    for (const Reward& reward : mData->mAwardList_) {
        const auto record = Storage::CreateBaseItem(reward.table, reward.row, reward.count);
        if (!record) continue;
        mAwardList.push_back(record);
        const Handle<ItemShow> cell = ItemShow::CreateItemShow(record);
        if (!cell) continue;
        cell->GetNode().SetParent(Box_Reward, Keep::eLocal);
        cell->GetNode().SetLocalScale({kRewardScale, kRewardScale, 0.f});
        mAwardCells.push_back(cell);
    }
    Bg_Icon.SetActive(false);
    CallAfter(Seconds(kBubbleSeconds), [this] {
        Box_Reward.SetActive(false);
        ClearRewards();
    });
}

void Main_LevelBox::ClearRewards() {
    for (const auto& cell : mAwardCells)
        if (cell) cell->PoolStore();
    mAwardCells.clear();
    mAwardList.clear();
}

void Main_LevelBox::OnClick() {
    if (IsPlaceholder() || !mData) return;
    if (!mData->mGotTag_ && IsReached()) {
        if (!*SessionFlags::IsUseTcp) return OnClaimed(true);
        return NotBuiltYet("PlaneTcpOp::DealChapterProgressNew", AskedBy::ePlayer);
    }
    UI_Manager::Refresh("Task_ShowRewards", ToText(m_LocalIndex));
}

void Main_LevelBox::OnClaimed(bool success) {
    if (!success) {
        RefreshTaskUI();
        return NotBuiltYet("GameRunningData::ShowTips", AskedBy::ePlayer);
    }
    mData->mGotTag_ = true;
    TaskSection::SaveTaskData(CurrentArchive(), true);
    Manager<ServerSync>().Sync();
    CallAfter(Seconds(kOpenSeconds), [this] {
        RefreshTaskUI();
        const auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_GotItem");
        NotBuiltYet(popup ? "UI_GotItem::InitWithData" : "UI_GotItem");
        // Without the pop-up the strip moves on at once, as it would when the pop-up closed.
        UI_Manager::Refresh("Task_RefreshMainTaskInfo_PagePlay", ToText(m_LocalIndex));
        UI_Manager::Refresh("Task_RefreshMainTaskInfo");
    });
}

REGISTER_CLASS(Main_LevelBox, Component, mChest);
