/*
 * Fills a notice with up to two unlocked things, a platform and a boss, from the level and the two
 * table rows that InitWith stores. Init reads them once, so InitWith has to come first: the fields
 * default to row 0, which Init would take as a real row for both parts. The boss icon is set by
 * the RefreshIcon routine, and the confirm button and the back key share one closing action.
 */
#include "ui/homeland/UI_Home_Unlock.h"

#include "data/homeland/HomelandBossData.h"
#include "data/homeland/HomelandPlatformData.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/SpriteSheet.h"
#include "framework/localization/Localizer.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/homeland/HomelandAssets.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "tables/Platform.h"
#include "ui/widgets/cells/HomelandRowCells.h"
#include "ui/widgets/homeland/Platform_ViewSAComponent.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// The key itself where it has no text.
std::string NameOf(const std::string& key) {
    const std::string text = Localizer::Get(key);
    return text.empty() ? key : text;
}

}  // namespace

void UI_Home_Unlock::InitWith(int level, int platformIndex, int bossIndex) {
    mLevel_ = level;
    mPlatformDataIndex_ = platformIndex;
    mBossDataIndex_ = bossIndex;
}

void UI_Home_Unlock::Init() {
    Text->SetText(Format(Text->Pattern(), mLevel_));
    // Both parts start hidden, so rows (3, -1) show the platform alone and (-1, -1) leave just the
    // level text.
    Bg_Unlock_Boss.SetActive(false);
    Bg_Unlock_Platform.SetActive(false);
    HomelandCatalogue& kinds = Running<HomelandCatalogue>();
    if (mPlatformDataIndex_ >= 0) {
        Bg_Unlock_Platform.SetActive(true);
        auto platform = std::make_shared<HL_PlatformData>();
        platform->InitData(tables::Platform::kNumber, mPlatformDataIndex_, 1, -1, 1);
        if (const auto view = Platform_View ? Platform_View->GetComponent<Platform_ViewSAComponent>() : nullptr)
            view->SetData(platform, true);
        if (const auto row = kinds.GetHomelandPlatformData(mPlatformDataIndex_))
            Text_Desc_2->SetText(NameOf(row->mName_));
    }
    if (mBossDataIndex_ >= 0) {
        Bg_Unlock_Boss.SetActive(true);
        if (const auto row = kinds.GetHomelandBossData(mBossDataIndex_)) {
            if (Bg_Boss_Frame) ItemLook::ShowQualityFrame(*Bg_Boss_Frame, row->mQualityType_);
            StartRoutine(RefreshIcon(row->mIconPath_), "RefreshIcon");
            Text_Desc_1->SetText(NameOf(row->mName_));
        }
    }
    // The back key control keeps this action as well as the button, so it holds a handle that
    // tests false once the window is gone.
    const Handle<UI_Home_Unlock> self(this);
    const auto close = [self] {
        if (!self) return;
        Manager<CurrentBattle>().IsClickResponse = false;
        self->Close();
    };
    Btn_Confirm->OnClick.Add(this, close);
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), close);
}

Routine UI_Home_Unlock::RefreshIcon(std::string path) {
    // Outside the homeland its icons are not loaded yet.
    if (!Manager<HomelandAssets>().mBossIconSA_) Manager<HomelandAssets>().SetHomelandBundleContainer();
    const auto& atlas = Manager<HomelandAssets>().mBossIconSA_;
    // Without an atlas the icon gets a null sprite, and the routine still ends normally.
    Icon_Boss->SetSprite(atlas ? atlas->Find(IconNameOfPath(path)) : nullptr);
    co_await NextFrame();
}

void UI_Home_Unlock::OnDisposed() {
    // Undoes the registration made in Init, while the node that identifies it still exists.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Home_Unlock, UI_WindowBase);
