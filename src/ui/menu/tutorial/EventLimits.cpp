/*
 * Answers whether a pointer event may be taken, each condition comparing one object's present
 * state with a setting, and allowing the event when that object is missing.
 */
#include "ui/menu/tutorial/EventLimits.h"

#include "engine/core/base/Strings.h"
#include "engine/core/data/Register.h"

// With mActiveEnableUIEvent_ false, a hidden object gives false == false, so the event is taken.
bool UI_EventExtendLimit_GameObjectActive::IsApply() {
    return !mDestGO_ || mDestGO_->IsActiveSelf() == mActiveEnableUIEvent_;
}

bool UI_EventExtenfLimit_Selectable_Interactable::IsApply() {
    return !mSelectable_ || mSelectable_->IsInteractable() == mInteractableEnableUIEvent_;
}

void UI_EventExtendLimit_SkeletonGraphics_Animation::OnStart() {
    if (mApplyAnimationNames_.empty() || !mSC_) return;
    for (const std::string& name : Split(mApplyAnimationNames_, '|')) {
        // The set is made only when there is a name to put in it, and an unset one means no limit
        // in IsApply. Names such as "idle|wave" are split once, so changing them after OnStart has
        // no effect.
        if (!mRunningCheckSet_) mRunningCheckSet_.emplace();
        mRunningCheckSet_->insert(name);
    }
}

bool UI_EventExtendLimit_SkeletonGraphics_Animation::IsApply() {
    if (!mSC_) return true;
    const std::string playing = mSC_->CurrentClip(0);
    if (playing.empty() || !mRunningCheckSet_) return true;
    return mRunningCheckSet_->contains(playing);
}

REGISTER_CLASS(UI_EventExtendLimit_GameObjectActive, UI_EventExtendLimitBase, mDestGO_, mActiveEnableUIEvent_);
REGISTER_CLASS(UI_EventExtenfLimit_Selectable_Interactable, UI_EventExtendLimitBase, mSelectable_,
               mInteractableEnableUIEvent_);
REGISTER_CLASS(UI_EventExtendLimit_SkeletonGraphics_Animation, UI_EventExtendLimitBase, mSC_, mApplyAnimationNames_);
