/*
 * Lists the stage awards in reverse table order, with a lock row before an award that stands at an
 * unlock point, and claims all earned ones together. BuildList stores the player's furthest stage
 * and wave, and the earned checks and the claim go by those stored values. With TCP on, a claim
 * passes through the server and its answer reaches Claimed; otherwise Claimed runs at once.
 * Claimed marks the shared award records, saves them and then shows the goods.
 */
#include "ui/menu/tasks/Bg_Road_HonorSAComponent.h"

#include "data/Tables.h"
#include "data/items/ItemData.h"
#include "data/stages/StageAward.h"
#include "engine/core/data/Register.h"
#include "engine/ui/scroll/RecycleScroller.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/payments/PaymentGranting.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/rewards/StageAwards.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "save/PlayerArchive.h"
#include "save/sections/progress/TaskSection.h"
#include "tables/StageUnlock.h"
#include "ui/menu/tasks/TaskRewards.h"
#include "ui/widgets/lists/AchievementScrollController.h"

namespace {

/// The target shows as the third row.
constexpr int kRowsAboveTarget = 2;
constexpr std::string_view kGemEvent = "gem_TaskAll";

}  // namespace

void Bg_Road_HonorSAComponent::OnStart() {
    Btn_ClaimAll_Road_Honor->OnClick.Add(this, [this] { ClaimAll(); });
    UI_Manager::Listen(this, "Task_RefreshMainTaskInfo", [this] {
        RefreshClaimAll();
        UI_Manager::Refresh("Page_Play_CheckMainTaskTips");
    });
    // The order matters: BuildList matches awards against the lock points, and RefreshClaimAll
    // needs the stage and wave that BuildList stores.
    LoadLockPoints();
    BuildList();
    RefreshClaimAll();
}

void Bg_Road_HonorSAComponent::OnEnable() {
    analytics::TrackEvent("show_pathway");
}

void Bg_Road_HonorSAComponent::LoadLockPoints() {
    mLockItemDataList.clear();
    // The table's stage is lowered by one to match the stage of the awards: a row with stage 3 and
    // wave 10 is kept as (2, 10).
    for (int row = 0; row < RowCount(tables::StageUnlock::kTable); ++row)
        mLockItemDataList.emplace_back(Cell(tables::StageUnlock::Stage, row) - 1, Cell(tables::StageUnlock::Wave, row));
}

bool Bg_Road_HonorSAComponent::IsEarned(const StageAward& award) const {
    return Earned(award, mAchievedStage, mAchievedWave);
}

bool Bg_Road_HonorSAComponent::Earned(const StageAward& award, int stage, int wave) {
    // Waves count only within the same stage. At stage 3, wave 20, the awards at (2, 50) and (3,
    // 20) are earned, and the one at (3, 21) is not.
    return award.mStage_ < stage || (award.mStage_ == stage && award.mWave_ <= wave);
}

void Bg_Road_HonorSAComponent::BuildList() {
    auto& list = *mAchievementDataList;
    list.clear();
    mAchievedStage = Running<PlayerProgress>().mAchieveStage_;
    mAchievedWave = Running<PlayerProgress>().mAchieveWave_;
    const auto& awards = Running<StageAwards>().GetStageAwardList();
    for (auto award = awards.rbegin(); award != awards.rend(); ++award) {
        for (size_t point = 0; point < mLockItemDataList.size(); ++point) {
            if (mLockItemDataList[point] != std::pair{(*award)->mStage_, (*award)->mWave_}) continue;
            // The lock row is a separate record made from the same award index, with mLockIndex_
            // naming its unlock point. Pushed before the award, it shows above it.
            auto lock = std::make_shared<StageAward>();
            lock->Init((*award)->mIndex_);
            lock->mLockIndex_ = static_cast<int>(point);
            list.push_back(lock);
        }
        // The first earned award met sets the scroll target, and each later one that is still
        // unclaimed replaces it. The target therefore ends on the unclaimed award nearest the
        // start of the table, or on the furthest earned one when all are claimed. The size is read
        // after the lock rows and before the push, so it is the award's own row.
        if (IsEarned(**award) && (!(*award)->mGotTag_ || mAutoScrollIndex < 0))
            mAutoScrollIndex = static_cast<int>(list.size());
        list.push_back(*award);
    }
    if (Panel_Achievement) Panel_Achievement->SetData(mAchievementDataList);
    CallAfter(NextFrame(), [this] {
        // With nothing earned the last row becomes the target. A target of 5 jumps to row 3, which
        // leaves two rows above it, while targets 0 to 2 need no jump.
        if (mAutoScrollIndex < 0) mAutoScrollIndex = static_cast<int>(mAchievementDataList->size()) - 1;
        if (mAutoScrollIndex > kRowsAboveTarget && Achievement_RewardList)
            Achievement_RewardList->JumpToDataIndex(mAutoScrollIndex - kRowsAboveTarget);
    });
}

void Bg_Road_HonorSAComponent::RefreshClaimAll() {
    bool due = false;
    for (const auto& award : Running<StageAwards>().GetStageAwardList())
        if (award && !award->mGotTag_ && IsEarned(*award)) due = true;
    Btn_ClaimAll_Road_Honor->GetNode().SetActive(due);
    Btn_UnableClaim_Road_Honor.SetActive(!due);
}

void Bg_Road_HonorSAComponent::ClaimAll() {
    const Handle<Bg_Road_HonorSAComponent> self(this);
    // Without TCP the claim succeeds at once with no bits and no paid goods, so Claimed works from
    // the local awards alone.
    if (!*SessionFlags::IsUseTcp) return Claimed(self, mAchievedStage, mAchievedWave, true, {}, nullptr);
    PlaneTcpOp::DealAllChapterProgressNew(
        [self, stage = mAchievedStage, wave = mAchievedWave](bool success, const std::string& bits, auto goods) {
            Claimed(self, stage, wave, success, bits, goods);
        });
}

SharedList<BaseItemData> Bg_Road_HonorSAComponent::MergedGoods(const std::vector<std::shared_ptr<StageAward>>& awards) {
    std::vector<Reward> merged;
    for (const auto& award : awards) {
        for (const Reward& reward : award->mAwardList_) {
            // Table and row together identify an item: 5 and then 10 of the same pair become one
            // entry of 15.
            const auto same = std::ranges::find_if(
                merged, [&](const Reward& kept) { return kept.table == reward.table && kept.row == reward.row; });
            if (same != merged.end())
                same->count += reward.count;
            else
                merged.push_back(reward);
        }
    }
    SharedList<BaseItemData> goods;
    for (const Reward& reward : merged)
        if (auto record = Storage::CreateBaseItem(reward.table, reward.row, reward.count)) goods.push_back(record);
    return goods;
}

void Bg_Road_HonorSAComponent::Claimed(const Handle<Bg_Road_HonorSAComponent>& self, int stage, int wave, bool success,
                                       const std::string& bits, const std::shared_ptr<PaymentItems>& paid) {
    if (!success) {
        Running<Tips>().ShowTips(Tips::kSilentTip);
        return;
    }
    UI_Manager::Refresh("Task_GetAllAchievement");
    auto& awards = Running<StageAwards>().GetStageAwardList();
    // Each character stands for the award at the same place in the table's order. Bits of another
    // length, such as the empty ones of a claim without TCP, leave the flags as they are. An award
    // flagged here is not collected below, so its goods can then come only from `paid`.
    if (bits.size() == awards.size()) {
        for (size_t i = 0; i < awards.size(); ++i) awards[i]->mGotTag_ = bits[i] == '1';
    }
    std::vector<std::shared_ptr<StageAward>> claimed;
    for (const auto& award : awards) {
        if (award->mGotTag_ || !Earned(*award, stage, wave)) continue;
        // Marking the award as it is collected keeps a repeated call from paying it twice, and has
        // to come before the save.
        award->mGotTag_ = true;
        claimed.push_back(award);
    }
    TaskSection::SaveTaskData(CurrentArchive(), true);
    SharedList<BaseItemData> goods = MergedGoods(claimed);
    // Goods sent by the server replace the merged local ones completely and are not added to them.
    if (paid) goods = PaymentGranting::TransPaymentItems(*paid);
    if (!goods.empty()) {
        for (const auto& record : goods) {
            const auto item = std::dynamic_pointer_cast<ItemData>(record);
            // A record that is not an ItemData still shows in the pop-up but is not reported to
            // analytics.
            if (!item) continue;
            if (item->mItemType_ == ItemType::eDiamond) {
                analytics::TrackOwnEvent("campaign_gems", "value," + ToText(item->mCount_));
                analytics::TrackOwnEvent("pathway_gems", "value," + ToText(item->mCount_));
            }
            Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_, "local_main_task_reward", item->mCount_,
                                                              false, false);
        }
        task_rewards::ShowGotItems(goods, true, std::string(kGemEvent));
        UI_Manager::Refresh("Task_RefreshMainTaskInfo");
    }
    UI_Manager::Refresh("Page_Play_CheckMainTaskTips");
    // Everything above works on shared state and runs without the component; only its two buttons
    // need it alive.
    if (!self) return;
    self->Btn_ClaimAll_Road_Honor->GetNode().SetActive(false);
    self->Btn_UnableClaim_Road_Honor.SetActive(true);
}

REGISTER_CLASS(Bg_Road_HonorSAComponent, Component);
