/*
 * Lists the stage awards with the last one first, shows on a slider how far the player has come
 * and claims all reached awards in one go. InitMainTaskInfo builds the rows and finds two indexes
 * into them, one to scroll to and one for the slider. JumpToReached runs a frame later, fills in
 * indexes that were not found and scrolls, and only then lets updateTag start the work of Update.
 * The award rows are the shared StageAwards records themselves, so a claim that flags a record
 * changes the row's data too.
 */
#include "ui/activities/tasks/UI_Task_Achievement.h"

#include "data/Tables.h"
#include "data/items/ItemData.h"
#include "data/stages/StageAward.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/scroll/RecycleScroller.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/rewards/StageAwards.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/tasks/TaskRules.h"
#include "tables/StageUnlock.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/lists/AchievementScrollController.h"

namespace {

/// The stage of the award before which the hard awards' header stands, and the headers' own stages.
constexpr int kHardFirstStage = 14;
constexpr int kSimpleHeader = -10;
constexpr int kHardHeader = -11;
/// The jump leaves this many rows below the target in view.
constexpr int kRowsBelowTarget = 2;

// A header is a StageAward with only its stage set, so that headers and awards can share one list.
std::shared_ptr<StageAward> Header(int stage) {
    auto header = std::make_shared<StageAward>();
    header->mStage_ = stage;
    return header;
}

}  // namespace

void UI_Task_Achievement::Init() {
    Btn_Back->OnClick.Add(this, [this] { Close(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Close(); });
    Btn_ClaimAll->OnClick.Add(this, [this] {
        GetAllRewards();
        Btn_ClaimAll->GetNode().SetActive(false);
        UI_Manager::Refresh("Page_Play_CheckMainTaskTips");
    });
    Listen("Task_RefreshMainTaskInfo", [this] {
        CheckClaimAllBtn();
        UI_Manager::Refresh("Page_Play_CheckMainTaskTips");
    });
    // The unlock pairs must be loaded before the rows are built, since InitMainTaskInfo compares
    // each award with them.
    LoadLockItemList();
    InitMainTaskInfo();
    CheckClaimAllBtn();
    // Read once; Update measures the slider between these two heights from then on.
    PosY_Top = Mark_Top->Position().y;
    PosY_Bottom = Mark_Bottom->Position().y;
    analytics::TrackEvent("show_pathway");
}

void UI_Task_Achievement::LoadLockItemList() {
    mLockItemDataList.clear();
    // Stages are stored one lower than in the table, to match the stages of the awards: a table
    // row with stage 5 and wave 10 becomes the pair (4, 10).
    for (int row = 0; row < RowCount(tables::StageUnlock::kTable); ++row)
        mLockItemDataList.emplace_back(Cell(tables::StageUnlock::Stage, row) - 1, Cell(tables::StageUnlock::Wave, row));
}

bool UI_Task_Achievement::IsReached(const StageAward& award) const {
    // The wave counts only on the achieved stage. With stage 4 and wave 10 achieved, an award at
    // (3, 50) or (4, 10) is reached, while (4, 11) and (5, 1) are not.
    return award.mStage_ < mAchievedStage || (award.mStage_ == mAchievedStage && mAchievedWave >= award.mWave_);
}

void UI_Task_Achievement::InitMainTaskInfo() {
    mAchievedStage = Running<PlayerProgress>().mAchieveStage_;
    mAchievedWave = Running<PlayerProgress>().mAchieveWave_;
    // In both indexes -1 means not found; JumpToReached replaces it.
    mAchievedIndex = -1;
    mAutoScrollIndex = -1;
    auto& rows = *mAchievementDataList;
    rows.clear();
    const auto& awards = Running<StageAwards>().mStageAwardList_;
    bool hardHeaderAdded = false;
    for (auto it = awards.rbegin(); it != awards.rend(); ++it) {
        const auto& award = *it;
        if (!award) continue;
        // The walk goes backwards, so this is the last award of that stage, and the header lands
        // directly in front of it. The flag keeps the stage's other awards from adding a second
        // header.
        if (!hardHeaderAdded && award->mStage_ == kHardFirstStage) {
            rows.push_back(Header(kHardHeader));
            hardHeaderAdded = true;
        }
        for (int picture = 0; picture < static_cast<int>(mLockItemDataList.size()); ++picture) {
            if (mLockItemDataList[static_cast<size_t>(picture)] != std::pair(award->mStage_, award->mWave_)) continue;
            // An unlock gets a record of its own, set up from the same award index, so that the
            // picture's number is not written into the shared award. Its row stands just before
            // the award's.
            auto unlock = std::make_shared<StageAward>();
            unlock->Init(award->mIndex_);
            unlock->mLockIndex_ = picture;
            rows.push_back(unlock);
        }
        // Taken after any header and unlock rows have been added, so it points at the award
        // itself.
        const int position = static_cast<int>(rows.size());
        rows.push_back(award);
        if (IsReached(*award)) {
            // The first reached award sets the target, and each later unclaimed one moves it on.
            // If rows 3, 4 and 5 are reached and 4 and 5 are unclaimed, the target ends at 5; if
            // all are claimed, it stays at 3. The achieved index is 3 in both cases.
            if (!award->mGotTag_ || mAutoScrollIndex == -1) mAutoScrollIndex = position;
            if (mAchievedIndex == -1) mAchievedIndex = position;
        }
    }
    if (!awards.empty()) rows.push_back(Header(kSimpleHeader));
    List->SetData(mAchievementDataList);
    StartRoutine(JumpToReached());
}

Routine UI_Task_Achievement::JumpToReached() {
    co_await NextFrame();
    const int count = static_cast<int>(mAchievementDataList->size());
    // With nothing reached the target is the last row. An empty list gives -1, which the next test
    // keeps from being used for a jump.
    if (mAutoScrollIndex == -1) mAutoScrollIndex = count - 1;
    // A target of 10 jumps to row 8. Targets 0 to 2 need no jump, and the test also keeps the
    // index from going negative.
    if (mAutoScrollIndex > kRowsBelowTarget) {
        if (const auto scroller = List->GetNode().GetComponent<RecycleScroller>())
            scroller->JumpToDataIndex(mAutoScrollIndex - kRowsBelowTarget);
    }
    // One past the last row, so Update finds it below the visible rows and sets the slider to its
    // bottom.
    if (mAchievedIndex == -1) mAchievedIndex = count;
    updateTag = true;
}

void UI_Task_Achievement::Update() {
    if (!updateTag) return;
    const auto scroller = List->GetNode().GetComponent<RecycleScroller>();
    // Marks at the same height would make the division at the end divide by zero.
    if (!scroller || PosY_Top == PosY_Bottom) return;
    float height = 0.f;
    // Rows with a lower index stand higher. An achieved row scrolled off the top therefore gives a
    // full slider, and one below the view an empty one.
    if (mAchievedIndex < scroller->StartDataIndex()) {
        height = PosY_Top;
    } else if (mAchievedIndex > scroller->EndDataIndex()) {
        height = PosY_Bottom;
    } else {
        const auto cell = scroller->GetCellViewAtDataIndex(mAchievedIndex);
        // The lower and the higher mark are sorted with min and max because std::clamp requires
        // its bounds in order.
        height = std::clamp(cell ? cell->GetNode().Position().y : 0.f, std::min(PosY_Bottom, PosY_Top),
                            std::max(PosY_Bottom, PosY_Top));
    }
    // Maps the height to 0 to 1: with marks at 100 and 300, a cell at 150 gives 0.25.
    Slider_Progress->SetValue((height - PosY_Bottom) / (PosY_Top - PosY_Bottom));
}

void UI_Task_Achievement::CheckClaimAllBtn() {
    Btn_ClaimAll->GetNode().SetActive(TaskRules::CountClaimableAwards() > 0);
}

void UI_Task_Achievement::GetAllRewards() {
    UI_Manager::Refresh("Task_GetAllAchievement");
    std::vector<std::shared_ptr<BaseItemData>> collected;
    for (const auto& award : Running<StageAwards>().mStageAwardList_) {
        if (!award || award->mGotTag_ || !TaskRules::IsAwardReached(*award)) continue;
        // Flagged before its goods are gathered, so a second press skips this award and cannot
        // grant it again.
        award->mGotTag_ = true;
        for (const Reward& reward : award->mAwardList_) {
            // Goods of the same table and row are merged into one record: awards of 20 and 30 of
            // one item show as a single 50.
            const auto same = std::ranges::find_if(collected, [&](const std::shared_ptr<BaseItemData>& record) {
                return record->mDataTypeIndex_ == reward.table && record->mDataIndex_ == reward.row;
            });
            if (same != collected.end()) {
                (*same)->mCount_ += reward.count;
            } else if (auto record = Storage::CreateBaseItem(reward.table, reward.row, reward.count)) {
                collected.push_back(std::move(record));
            }
        }
    }
    // Saved before the early return below, so the flags are kept even when the awards brought no
    // goods.
    TaskRules::SaveTasks();
    if (collected.empty()) return;
    for (const auto& record : collected) {
        const auto item = std::dynamic_pointer_cast<ItemData>(record);
        // Equipment is left out of these reports but stays in the collected list for the pop-up.
        if (!item) continue;
        if (item->mItemType_ == ItemType::eDiamond) {
            analytics::TrackOwnEvent("campaign_gems", Format("value,{0}", item->mCount_));
            analytics::TrackOwnEvent("pathway_gems", Format("value,{0}", item->mCount_));
        }
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(item->mItemType_, "local_main_task_reward", item->mCount_,
                                                          false, false);
    }
    Manager<CollectPopUps>().ShowGotItemPop(collected, "gem_TaskAll");
}

void UI_Task_Achievement::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Task_Achievement, UI_WindowBase);
