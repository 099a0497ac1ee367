/*
 * Fills a window about one guardian from its catalogue row and closes it again. InitWith has to
 * run before Init, because Init reads the row that InitWith looked up; without a row, Init stops
 * after wiring the controls and hiding the unlock hint. Both buttons and the back key leave
 * through CloseWindow, and OnDisposed takes the back-key entry out again.
 */
#include "ui/homeland/UI_Home_GetBoss.h"

#include "data/homeland/HomelandBossData.h"
#include "data/items/UnlockType.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/SpriteSheet.h"
#include "framework/localization/Localizer.h"
#include "framework/math/ColorExtension.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/homeland/HomelandAssets.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/session/UnlockStages.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "ui/widgets/cells/HomelandRowCells.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {
constexpr int kLevelText = 66;
}  // namespace

void UI_Home_GetBoss::InitWith(std::shared_ptr<HL_BossData> boss) {
    mData_ = std::move(boss);
    mHomelandBossData_ = mData_ ? Running<HomelandCatalogue>().GetHomelandBossData(mData_->mDataIndex_) : nullptr;
}

void UI_Home_GetBoss::Init() {
    for (const View<Button>* button : {&Btn_Close, &Btn_CostGem})
        if (*button) (*button)->OnClick.Add(this, [this] { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { CloseWindow(); });
    // The hint's text is built from a stage number, so a guardian opened in another way shows no
    // hint.
    const bool byLevel = mHomelandBossData_ && mHomelandBossData_->mUnlockType_ == UnlockType::eLevel;
    Text_How_Get.SetActive(byLevel);
    if (!mHomelandBossData_) return;
    // The guardian's frame and name in the colour of the quality that its row gives, as every window draws it.
    if (Bg_Boss) ItemLook::ShowQualityFrame(*Bg_Boss, mHomelandBossData_->mQualityType_);
    if (Text_Name) {
        Text_Name->SetText(Localizer::Get(mHomelandBossData_->mName_));
        Text_Name->SetColor(ColorExtension::GetNewColorWithIntValue(
            Running<EquipmentCatalogue>().GetQualityColorByType(mHomelandBossData_->mQualityType_)));
    }
    if (Text_Desc) Text_Desc->SetText(mHomelandBossData_->mDescribe_());
    if (Icon_Boss) {
        const auto& atlas = Manager<HomelandAssets>().mBossIconSA_;
        // With no atlas or no picture of that name, the icon keeps the sprite it already has.
        if (const auto sprite = atlas ? atlas->Find(IconNameOfPath(mHomelandBossData_->mIconPath_)) : nullptr)
            Icon_Boss->SetSprite(sprite);
    }
    if (byLevel && Text_How_Get)
        Text_How_Get->SetText(
            Format(Tips::GetShowText(kLevelText), UnlockStages::ShownStage(mHomelandBossData_->mUnlockValue_)));
}

void UI_Home_GetBoss::CloseWindow() {
    // The flag belongs to the shared CurrentBattle and outlasts this window, so it is lowered on
    // the way out.
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

void UI_Home_GetBoss::OnDisposed() {
    // This must be the node that Init registered: the callback captures this window and may not
    // outlive it.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Home_GetBoss, UI_WindowBase);
