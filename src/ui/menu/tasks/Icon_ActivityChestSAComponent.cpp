/*
 * Shows one chest of the daily bar as an animated skeleton, chosen from two inputs: the claimed
 * flag inherited from the base class and today's points in DailyActivity. The start hook wires the
 * tap to the inherited OnChestClick and draws the first state without the opening; later redraws
 * enter through Redraw. The state last played stays in mAnimationState_, so an opened chest is not
 * started again.
 */
#include "ui/menu/tasks/Icon_ActivityChestSAComponent.h"

#include "data/tasks/RecurringTask.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/session/DailyActivity.h"

namespace {

constexpr int kLastChest = 4;
constexpr std::string_view kGoldenSkin = "golden";

}  // namespace

void Icon_ActivityChestSAComponent::OnStart() {
    BtnBox->OnClick.Add(this, [this] { OnChestClick(); });
    if (mData_) Text_ActivityNum_Chest->Format(mData_->mNeedExp_);
    // The skin is picked once, at the start; later redraws change the clip and leave the skin
    // alone.
    if (mChest && (mIndex_ == kLastChest || (mIndex_ == kEventChest && CheckEpicLottoOpen())))
        mChest->SetSkin(std::string(kGoldenSkin));
    RefreshExpStatus(false);
}

void Icon_ActivityChestSAComponent::RefreshExpStatus(bool transition) {
    if (!mChest || !mData_) return;
    // Once open, a chest stays open.
    if (mGotTag_) {
        if (mAnimationState_ == eClaimed) return;
        mAnimationState_ = eClaimed;
        mChest->Play("bx5", true, 0);
        return;
    }
    if (mAnimationState_ == eClaimed) return;
    // Reaching the exact figure is enough: with 40 needed, 39 points keep the chest shut and 40
    // make it ready.
    if (Manager<DailyActivity>().mDailyTaskActiveValue < mData_->mNeedExp_) {
        mAnimationState_ = eLocked;
        mChest->Play("bx1", true, 0);
        return;
    }
    mAnimationState_ = eReady;
    if (transition) {
        // The opening plays once, and the looping bounce is queued behind it rather than played,
        // which would cut the opening off.
        mChest->Play("bx2", false, 0);
        mChest->Queue("bx3", true, 0);
    } else {
        mChest->Play("bx3", true, 0);
    }
}

// The tips are refreshed whether or not the claim showed its goods itself, so the argument is not
// used.
void Icon_ActivityChestSAComponent::AfterClaim(bool) {
    UI_Manager::Refresh("Page_Play_CheckTaskTips");
}

void Icon_ActivityChestSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Icon_ActivityChestSAComponent:]{}", text);
}

void Icon_ActivityChestSAComponent::ClearUIComponents() {
    // The cast picks the Handle part of a view, so the empty value replaces what the view points
    // to and not the view itself.
    const auto release = [](auto& view) { static_cast<Handle<typename std::decay_t<decltype(*view)>>&>(view) = {}; };
    release(BtnBox);
    release(Text_ActivityNum_Chest);
    release(Icon_ActivityChest_NotClaim);
    release(Icon_ActivityChest_CanClaim);
    release(Icon_ActivityChest_Claimed);
}

REGISTER_CLASS(Icon_ActivityChestSAComponent, DailyActivityChest, mChest);
