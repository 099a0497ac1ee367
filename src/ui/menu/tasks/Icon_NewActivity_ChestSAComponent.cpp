/*
 * Draws one chest of the activity bar: the points it needs, the glow, mark and tick, and small
 * pictures of its rewards. The state is worked out afresh at each redraw from the inherited
 * claimed flag and today's points, while the preview is built once at the start from pooled cells,
 * which go back to the pool on destruction. A tap is left to the inherited OnChestClick.
 */
#include "ui/menu/tasks/Icon_NewActivity_ChestSAComponent.h"

#include "data/items/ItemData.h"
#include "data/tasks/RecurringTask.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/session/DailyActivity.h"
#include "game/state/Storage.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

constexpr float kPreviewScale = 0.5f;
constexpr int kDiceRow = 74;
constexpr int kDiceCount = 2;
constexpr int kTicketRow = 24;

}  // namespace

void Icon_NewActivity_ChestSAComponent::OnStart() {
    BtnBox->OnClick.Add(this, [this] { OnChestClick(); });
    if (mData_) Text_NewActivity_Chest->Format(mData_->mNeedExp_);
    RefreshExpStatus();
    ShowPreview();
}

void Icon_NewActivity_ChestSAComponent::OnDestroy() {
    // The cells are borrowed from the pool and must go back to it; a handle may have emptied in
    // the meantime, hence the check.
    for (const auto& cell : mPreview_)
        if (cell) cell->PoolStore();
    mPreview_.clear();
}

void Icon_NewActivity_ChestSAComponent::RefreshExpStatus() {
    const bool reached = mData_ && Manager<DailyActivity>().mDailyTaskActiveValue >= mData_->mNeedExp_;
    // Claimed wins over reached. With 60 points needed and 60 earned, glow and mark show until the
    // claim, and only the tick after it. Without a row the chest is never ready.
    const bool ready = !mGotTag_ && reached;
    Img_Glow.SetActive(ready);
    Icon_Got.SetActive(mGotTag_);
    Mark_Hint_Claim_TotalReward.SetActive(ready);
}

void Icon_NewActivity_ChestSAComponent::AfterClaim(bool popGotUI) {
    // When the claim does not show its goods, the caller does that, and the refresh of the task
    // list is left out here too.
    if (popGotUI) UI_Manager::Refresh("Task_RefreshDailyTaskInfo");
}

void Icon_NewActivity_ChestSAComponent::ShowPreview() {
    if (!mData_) return;
    // The preview names the board game first, while the claim gives the epic ticket first.
    const bool dice = mIndex_ == kEventChest && CheckDiceActivityOpen();
    const bool ticket = mIndex_ == kEventChest && !dice && CheckEpicLottoOpen();
    for (size_t i = 0; i < mData_->mAwardList_.size(); ++i) {
        Reward reward = mData_->mAwardList_[i];
        // The reward keeps its table, and only row and count are replaced: {t, 5, 10} becomes {t,
        // 74, 2}. The ticket below works the same way with a count of one.
        if (dice) reward = {reward.table, kDiceRow, kDiceCount};
        if (ticket) reward = {reward.table, kTicketRow, 1};
        const auto item =
            std::dynamic_pointer_cast<ItemData>(Storage::CreateBaseItem(reward.table, reward.row, reward.count));
        if (!item) continue;
        RewardPos_0.SetActive(true);
        const Handle<ItemNormal> cell = ItemNormal::CreateItemFromPool(item);
        if (!cell) continue;
        // The preview is for looking at only, so it shows no count, not even for the two dice, and
        // takes no tap.
        cell->SetCountShow(false);
        // The first reward goes under RewardPos_1 and later ones under RewardPos_0. Place and
        // scale are set anew, since a pooled cell may have been used elsewhere.
        cell->GetNode().SetParent(i == 0 ? *RewardPos_1 : *RewardPos_0, Keep::eLocal);
        cell->GetNode().SetLocalPosition(Vec3(0.f));
        cell->GetNode().SetLocalScale(Vec3(kPreviewScale));
        cell->SetClickEnable(false);
        mPreview_.push_back(cell);
    }
}

void Icon_NewActivity_ChestSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Icon_NewActivity_ChestSAComponent:]{}", text);
}

void Icon_NewActivity_ChestSAComponent::ClearUIComponents() {
    // Only the views are emptied; the preview cells stay listed until OnDestroy returns them.
    const auto release = [](auto& view) { static_cast<Handle<typename std::decay_t<decltype(*view)>>&>(view) = {}; };
    release(BtnBox);
    release(Img_Glow);
    release(Icon_Got);
    release(Mark_Hint_Claim_TotalReward);
    release(RewardPos_0);
    release(RewardPos_1);
    release(Text_NewActivity_Chest);
}

REGISTER_CLASS(Icon_NewActivity_ChestSAComponent, DailyActivityChest);
