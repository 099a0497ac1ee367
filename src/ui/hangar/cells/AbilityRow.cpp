/*
 * Draws one ability row from its data and a level, either locked or open, and plays the change
 * when a later level crosses the ability's own. InitWithData has to come before the start, which
 * draws the row once; without data the row stays as it was laid out.
 */
#include "ui/hangar/cells/AbilityRow.h"

#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "ui/widgets/items/ItemLook.h"

void AbilityRow::InitWithData(const ExtraAB& data, int level) {
    mData = data;
    mLastLv = mLevel = level;
}

void AbilityRow::OnStart() {
    if (!mData) return;
    const ExtraAB& ability = *mData;
    const bool open = mLevel >= ability.mActiveLv_;
    Bg_Type.SetActive(ability.mEffectAllTag_);
    Text_status->SetText(Format(ability.mDescription_(), ability.mABValue_));
    if (!open) Status->SetAlpha(kLockedAlpha);
    Bg_Get.SetActive(open);
    Icon_Get.SetActive(open);
    Icon_Locked.SetActive(!open);
    Text_UnlockLevel->SetText(Format(ItemLook::FormatOf(Text_UnlockLevel), ability.mActiveLv_));
}

void AbilityRow::CheckLevel(int level) {
    mLevel = level;
    // The show needs a crossing: with an opening level of 20, going from 19 to 20 plays it, and 20
    // to 21 does not, as mLastLv is then 20 already.
    if (mData && mLastLv < mData->mActiveLv_ && level >= mData->mActiveLv_) {
        MarkDirty();
        PlayUnlock();
    }
    mLastLv = level;
}

void AbilityRow::PlayUnlock() {
    const Handle<Node> lock = Icon_Locked;
    const Handle<Node> got = Icon_Get;
    Tween(this)
        .Append(Tween(this).Scale(lock, 0.f, kOpenSeconds).SetEase(Ease::eInBack))
        .AppendCallback([this] {
            // Alpha 0 and scale 0 are set before the tweens below, which bring both pictures up
            // from nothing.
            Status->SetAlpha(1.f);
            Bg_Get.SetActive(true);
            Bg_Get->SetAlpha(0.f);
            Icon_Get.SetActive(true);
            Icon_Get->SetLocalScale(Vec3(0.f));
        })
        .Append(Tween(this).Fade(Handle<Graphic>(Bg_Get), 1.f, kOpenSeconds))
        .Join(Tween(this).Scale(got, 1.f, kOpenSeconds).SetEase(Ease::eOutBack));
}

REGISTER_CLASS(AbilityRow, Component);
