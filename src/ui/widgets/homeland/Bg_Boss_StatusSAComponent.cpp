/*
 * Fills one bonus row from its data and the boss's level. OnCreate has to run before RefreshUI,
 * which writes over the label that holds the level format.
 */
#include "ui/widgets/homeland/Bg_Boss_StatusSAComponent.h"

#include "data/homeland/HomelandBossData.h"
#include "engine/core/data/Register.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// A bonus reached from this level on is the last of the list, and has no line under it.
constexpr int kLastBonusLevel = 80;

}  // namespace

void Bg_Boss_StatusSAComponent::OnCreate() {
    mLvStr_ = ItemLook::FormatOf(Text_UnlockLevel.Get());
}

void Bg_Boss_StatusSAComponent::RefreshUI(const HomelandBossUpgradeAttributeData& data, int lv) {
    // A level equal to the target counts as reached: level 20 opens a bonus of target 20.
    const bool reached = lv >= data.mTargetLv_;
    Bg_Type.SetActive(data.mIsAll_);
    using Kind = HomelandBossUpgradeAttributeData::HLBossUpgradeAttributeDataType;
    // Only the two emitter kinds count as guns; another kind that is not for all shows neither
    // Bg_Type nor Icon_Guns.
    const bool guns = data.mType_ == Kind::mEmitterUp || data.mType_ == Kind::mEmitterHunt;
    Icon_Guns.SetActive(!data.mIsAll_ && guns);
    Text_status->SetText(data.mDescribe_());
    Bg_Get.SetActive(reached);
    Icon_Get.SetActive(reached);
    Icon_Locked.SetActive(!reached);
    Text_UnlockLevel->SetText(Format(mLvStr_, data.mTargetLv_));
    Split.SetActive(data.mTargetLv_ < kLastBonusLevel);
}

REGISTER_CLASS(Bg_Boss_StatusSAComponent, Component);
REGISTER_CLASS(Text_TMP_StatsDesc_Home_AtkSAComponent, Component);
REGISTER_CLASS(Text_TMP_StatsDesc_Home_HpSAComponent, Component);
