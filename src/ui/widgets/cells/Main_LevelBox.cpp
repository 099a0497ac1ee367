#include "ui/widgets/cells/Main_LevelBox.h"

#include "data/items/BaseItemData.h"
#include "data/stages/StageAward.h"
#include "engine/core/data/Register.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/PaymentGranting.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/rewards/StageAwards.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/LostAnswers.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "save/PlayerArchive.h"
#include "save/sections/progress/TaskSection.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/cells/AchievementTaskCell.h"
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
    mAwardList = RewardsOf(*mData);
    for (const auto& record : mAwardList) {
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
        if (!*SessionFlags::IsUseTcp) return OnClaimed(true, nullptr);
        PlaneTcpOp::DealChapterProgressNew(
            mData->mRewardIndex_, [self = Handle<Main_LevelBox>(this), award = mData](bool success, auto goods) {
                if (self && self->mData == award) return self->OnClaimed(success, goods);
                if (success) AwardCellBase::KeepServerClaim(*award, goods);
            });
        return;
    }
    UI_Manager::Refresh("Task_ShowRewards", ToText(m_LocalIndex));
}

void Main_LevelBox::OnClaimed(bool success, const std::shared_ptr<PaymentItems>& goods) {
    if (!success) {
        RefreshTaskUI();
        return static_cast<void>(Running<Tips>().ShowTips(Tips::kSilentTip, true));
    }
    mData->mGotTag_ = true;
    // The box's own list is filled only while its bubble shows, so the award's rewards are made afresh here.
    std::vector<std::shared_ptr<BaseItemData>> rewards;
    if (goods) rewards = PaymentGranting::TransPaymentItems(*goods);
    if (!goods) rewards = RewardsOf(*mData);
    TaskSection::SaveTaskData(CurrentArchive(), true);
    Manager<ServerSync>().Sync();
    // A box that the strip gave another award to and that was claimed again before its chest opened shows both.
    if (!mUnopened_) {
        mUnopened_.emplace();
        Manager<LostAnswers>().SetGoodsOnTheirWay(true);
    }
    mUnopened_->insert(mUnopened_->end(), rewards.begin(), rewards.end());
    CallAfter(Seconds(kOpenSeconds), [this] { OpenChest(); });
}

void Main_LevelBox::OpenChest() {
    if (!mUnopened_) return;
    // A lesson that began while the claim was on its way marks a control of the menu and lets a tap through to it
    // alone: the pop-up, over the whole screen, would take that tap instead. The chest opens once the lesson is over.
    if (LessonRuns()) {
        CallAfter(Until([] { return !LessonRuns(); }), [this] { OpenChest(); });
        return;
    }
    const std::vector<std::shared_ptr<BaseItemData>> rewards = *std::exchange(mUnopened_, std::nullopt);
    // Added below, by the pop-up as it opens or straight to storage.
    Manager<LostAnswers>().SetGoodsOnTheirWay(false);
    RefreshTaskUI();
    const auto moveOn = [place = ToText(m_LocalIndex)] {
        UI_Manager::Refresh("Task_RefreshMainTaskInfo_PagePlay", place);
        UI_Manager::Refresh("Task_RefreshMainTaskInfo");
    };
    const auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME);
    // Without the pop-up the goods are still added and the strip moves on at once, as when it closed.
    if (!popup) {
        Storage& storage = Running<Storage>();
        for (const auto& record : rewards) storage.AddBaseItemToStorage(record, false, AwardCellBase::kGemEvent);
        return moveOn();
    }
    popup->OnDestroyCallBack.Add(moveOn);
    popup->InitWithData(rewards, true, true, std::string(AwardCellBase::kGemEvent));
    AwardCellBase::ReportGrantedAward(rewards);
}

void Main_LevelBox::OnDestroy() {
    ClearRewards();
    // The page that held the box went (another page of the menu, or another scene) in the moment before the chest
    // opened: the server has paid, so the goods go to storage without the pop-up, whose strip is gone too.
    if (!mUnopened_ || !HasManager()) return;
    Storage& storage = Running<Storage>();
    for (const auto& record : *mUnopened_) storage.AddBaseItemToStorage(record, false, AwardCellBase::kGemEvent);
    mUnopened_.reset();
    Manager<LostAnswers>().SetGoodsOnTheirWay(false);
}

std::vector<std::shared_ptr<BaseItemData>> Main_LevelBox::RewardsOf(const StageAward& award) {
    std::vector<std::shared_ptr<BaseItemData>> rewards;
    for (const Reward& reward : award.mAwardList_) {
        if (auto record = Storage::CreateBaseItem(reward.table, reward.row, reward.count)) rewards.push_back(record);
    }
    return rewards;
}

REGISTER_CLASS(Main_LevelBox, Component, mChest);
