/*
 * Draws an ability row as open or locked by comparing the level with the ability's mActiveLv_, and
 * animates the change when that level is crossed. InitWithData must run before OnStart, which
 * leaves a row without an ability untouched. CheckLevel then takes each new level, and the two
 * subclasses differ in which Roster bonuses MarkDirty flags.
 */
#include "ui/hangar/fleet/AbilityRows.h"

#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "game/state/Roster.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr float kLockedAlpha = 0.75f;
constexpr float kOpenSeconds = 0.3f;

}  // namespace

void AbilityRow::InitWithData(const ExtraAB& ability, int level) {
    mAbility = ability;
    mHasAbility = true;
    mLastLv = mLevel = level;
}

void AbilityRow::OnStart() {
    if (!mHasAbility) return;
    const bool open = mLevel >= mAbility.mActiveLv_;
    Bg_Type.SetActive(mAbility.mEffectAllTag_);
    Text_status->SetText(Format(mAbility.mDescription_(), mAbility.mABValue_));
    if (const auto group = Status->GetComponent<CanvasGroup>()) group->SetAlpha(open ? 1.f : kLockedAlpha);
    Bg_Get.SetActive(open);
    Icon_Get.SetActive(open);
    Icon_Locked.SetActive(!open);
    Text_UnlockLevel->SetText(Format(ItemLook::FormatOf(*Text_UnlockLevel), mAbility.mActiveLv_));
}

void AbilityRow::CheckLevel(int level) {
    mLevel = level;
    // Comparing with the last level makes the opening play on the crossing alone: with mActiveLv_
    // 5, going from 4 to 5 or from 4 to 7 plays it, going from 5 to 6 does not.
    if (mHasAbility && mLastLv < mAbility.mActiveLv_ && level >= mAbility.mActiveLv_) {
        MarkDirty();
        PlayOpening();
    }
    mLastLv = level;
}

void AbilityRow::PlayOpening() {
    const Handle<Node> locked = *Icon_Locked;
    const Handle<Node> icon = *Icon_Get;
    const Handle<Image> back = *Bg_Get;
    Tween(this)
        .Append(Tween(this).Scale(locked, 0.f, kOpenSeconds).SetEase(Ease::eInBack))
        .AppendCallback([this, back, icon] {
            // Runs once the lock has shrunk. The backing starts clear and the icon at scale 0, so
            // that the two tweens that follow start from nothing.
            if (const auto group = Status->GetComponent<CanvasGroup>()) group->SetAlpha(1.f);
            back->GetNode().SetActive(true);
            back->SetAlpha(0.f);
            icon->SetActive(true);
            icon->SetLocalScale(Vec3(0.f));
        })
        .Append(Tween(this).Fade(back, 1.f, kOpenSeconds))
        .Join(Tween(this).Scale(icon, 1.f, kOpenSeconds).SetEase(Ease::eOutBack));
}

void Bg_StatusSAComponent::MarkDirty() const {
    Running<Roster>().SetPlaneAbUpdateDirty();
}

void Bg_Pilot_StatusSAComponent::MarkDirty() const {
    Running<Roster>().SetPilotAbUpdateDirty();
}

REGISTER_CLASS(AbilityRow, Component);
REGISTER_CLASS(Bg_StatusSAComponent, AbilityRow);
REGISTER_CLASS(Bg_Pilot_StatusSAComponent, AbilityRow);
