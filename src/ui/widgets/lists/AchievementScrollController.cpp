/*
 * Two list delegates turn a shared vector of awards into rows, with height and template chosen by
 * the signs of the award's fields. OnStart hooks the delegate to the scroller, SetData stores the
 * list and reloads, and the scroller asks back for the count, sizes and cells by index. Size and
 * cell must sort an index into the same kind, or a row is given another kind's height.
 */
#include "ui/widgets/lists/AchievementScrollController.h"

#include "data/stages/StageAward.h"
#include "engine/core/data/Register.h"
#include "ui/widgets/cells/AchievementTaskCell.h"

namespace {

constexpr float kDifficultyHeight = 140.f;
constexpr float kTaskHeight = 190.f;
constexpr float kLockHeight = 200.f;
constexpr float kLockHeightNew = 172.f;

bool IsSeparator(const StageAward& award) {
    return award.mStage_ < 0;
}

// A negative lock index is an award, zero or more an announcement. Where separators can occur,
// IsSeparator has to be asked first, as this test does not look at the stage.
bool IsAward(const StageAward& award) {
    return award.mLockIndex_ < 0;
}

// The scroller may hand back a cell that showed another row before, so the name and the data are
// both written on each call. The template is cast to Cell first, which lets SetData be called on
// the row's own type.
template <class Cell>
Handle<RecycleScrollerCell> Fill(RecycleScroller& scroller, const Handle<RecycleScrollerCell>& cellTemplate,
                                 int dataIndex, const std::shared_ptr<StageAward>& award) {
    const Handle<Cell> cell = scroller.GetCellView<Cell>(cellTemplate.As<Cell>());
    cell->GetNode().SetName(Format("Cell_{0}", dataIndex));
    cell->SetData(award);
    return cell;
}

}  // namespace

void AchievementScrollController::OnStart() {
    if (scroller) scroller->SetDelegate(this);
}

void AchievementScrollController::SetData(std::shared_ptr<Awards> list) {
    _data = std::move(list);
    if (scroller) scroller->ReloadData(0.f);
}

// A null list counts as zero rows. The size and cell methods read the list unchecked and rely on
// that.
int AchievementScrollController::GetNumberOfCells(RecycleScroller&) {
    return _data ? static_cast<int>(_data->size()) : 0;
}

// A stage of -1 gives 140 whatever the lock index; with a stage of 0 or more, a lock index of -1
// gives 190 and one of 3 gives 200.
float AchievementScrollController::GetCellViewSize(RecycleScroller&, int dataIndex) {
    const StageAward& award = *(*_data)[dataIndex];
    if (IsSeparator(award)) return kDifficultyHeight;
    return IsAward(award) ? kTaskHeight : kLockHeight;
}

Handle<RecycleScrollerCell> AchievementScrollController::GetCellView(RecycleScroller& list, int dataIndex, int) {
    const auto& award = (*_data)[dataIndex];
    if (IsSeparator(*award)) return Fill<AchievementDifctCell>(list, difctCellTemplate, dataIndex, award);
    if (IsAward(*award)) return Fill<AchievementTaskCell>(list, taskCellTemplate, dataIndex, award);
    return Fill<AchievementLockCell>(list, lockCellTemplate, dataIndex, award);
}

void AchievementScrollControllerNew::OnStart() {
    if (scroller) scroller->SetDelegate(this);
}

void AchievementScrollControllerNew::SetData(std::shared_ptr<Awards> list) {
    _data = std::move(list);
    if (scroller) scroller->ReloadData(0.f);
}

int AchievementScrollControllerNew::GetNumberOfCells(RecycleScroller&) {
    return _data ? static_cast<int>(_data->size()) : 0;
}

// No separator test here: a record with a negative stage is still sized by its lock index alone,
// 190 or 172.
float AchievementScrollControllerNew::GetCellViewSize(RecycleScroller&, int dataIndex) {
    return IsAward(*(*_data)[dataIndex]) ? kTaskHeight : kLockHeightNew;
}

Handle<RecycleScrollerCell> AchievementScrollControllerNew::GetCellView(RecycleScroller& list, int dataIndex, int) {
    const auto& award = (*_data)[dataIndex];
    if (IsAward(*award)) return Fill<AchievementTaskCellNew>(list, taskCellTemplate, dataIndex, award);
    return Fill<AchievementLockCellNew>(list, lockCellTemplate, dataIndex, award);
}

REGISTER_CLASS(AchievementScrollController, Component, scroller, difctCellTemplate, taskCellTemplate, lockCellTemplate);
REGISTER_CLASS(AchievementScrollControllerNew, Component, scroller, taskCellTemplate, lockCellTemplate);
