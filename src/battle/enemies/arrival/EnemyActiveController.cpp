/*
 * Hides the results of a group at creation and subscribes to its triggers' deaths; DoCheckLogic
 * counts them down and shows the results when none is left. Update shows further enemies by time,
 * on a clock of its own.
 */
#include "battle/enemies/arrival/EnemyActiveController.h"

#include "battle/enemies/Enemy.h"
#include "engine/core/data/Register.h"

namespace {

void SetActive(const std::vector<Handle<Enemy>>& enemies, bool active) {
    for (const Handle<Enemy>& enemy : enemies) {
        if (enemy) enemy->GetNode().SetActive(active);
    }
}

}  // namespace

void EnemyActiveController::OnCreate() {
    for (int index = 0; index < std::ssize(mData_); ++index) {
        const EAC_Data& group = mData_[index];
        // Pushed in the order of mData_, so one index serves both lists.
        mActiveRecordDic_.push_back(static_cast<int>(group.mTrigges_.size()));
        SetActive(group.mResults_, false);
        for (const Handle<Enemy>& trigger : group.mTrigges_) {
            trigger->OnDead.Add(this, [this, index](Handle<Node>) { DoCheckLogic(index); });
        }
    }
}

void EnemyActiveController::DoCheckLogic(int index) {
    if (--mActiveRecordDic_.at(index) <= 0) SetActive(mData_[index].mResults_, true);
}

void EnemyActiveController::Update() {
    mTimer_ += Time::Delta();
    for (auto entry = mTimeActiveRecordDic_.begin(); entry != mTimeActiveRecordDic_.end();) {
        // A negative time never comes due; a due entry is erased, so it is shown once.
        if (entry->first >= 0.f && entry->first < mTimer_) {
            SetActive(entry->second, true);
            entry = mTimeActiveRecordDic_.erase(entry);
        } else {
            ++entry;
        }
    }
}

REGISTER_RECORD(EnemyActiveController::EAC_Data, mTrigges_, mResults_);
REGISTER_CLASS(EnemyActiveController, Component, mData_, mTimeActiveRecordDic_);
