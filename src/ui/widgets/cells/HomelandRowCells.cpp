/*
 * Shows the home base's guardians, cannons and platforms as cells and opens the window that suits
 * the one clicked. SetData keeps the record, finds its catalogue row by mDataIndex_ and joins the
 * two: the level comes from the record, its maximum and the picture from the row. OnStart binds
 * one click handler per cell, which reads the kept record at the time of the click and so follows
 * later refills. Guardians and platforms answer a click only when they have no position or hold
 * the selected one.
 */
#include "ui/widgets/cells/HomelandRowCells.h"

#include "data/homeland/HomelandBossData.h"
#include "data/homeland/HomelandCannonData.h"
#include "data/homeland/HomelandPlatformData.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/SpriteSheet.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/modes/homeland/HomelandAssets.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/session/Counts.h"
#include "game/session/SpriteAtlases.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "ui/homeland/UI_HomeBossUp.h"
#include "ui/homeland/UI_HomeCannonPop.h"
#include "ui/homeland/UI_HomePlatformUp.h"
#include "ui/homeland/UI_Home_BuyPlatform.h"
#include "ui/homeland/UI_Home_GetBoss.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

void ShowIcon(Image& image, const std::shared_ptr<SpriteSheet>& atlas, std::string_view path) {
    // Until the home base's atlases are loaded the laid-out sign of the kind stays.
    if (const auto sprite = atlas ? atlas->Find(IconNameOfPath(path)) : nullptr) image.SetSprite(sprite);
}

// Window must offer kName and an InitWith that takes this record; a window that fails to open is
// skipped.
template <class Window, class Record>
void Open(const std::shared_ptr<Record>& record) {
    if (const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<Window>(Window::kName))
        window->InitWith(record);
}

/// The grade marks of the platforms' qualities; quality 4 has none.
constexpr int kGrades[] = {0, 1, 2, 3, 5};

}  // namespace

std::string IconNameOfPath(std::string_view path) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // The loop runs one step past the end to close the last piece; the size test comes first, so
    // path[at] is never read there.
    for (size_t at = 0; at <= path.size(); ++at) {
        if (at == path.size() || path[at] == '/' || path[at] == '.') {
            pieces.push_back(path.substr(start, at - start));
            start = at + 1;
        }
    }
    // The piece before the last is the file name without its extension: "Icons/Boss/Golem.png"
    // splits into Icons, Boss, Golem and png and gives "Golem". The path needs an extension, since
    // "Icons/Golem" gives "Icons"; a path without separators gives an empty name.
    return pieces.size() >= 2 ? std::string(pieces[pieces.size() - 2]) : std::string();
}

// Guardians.

void RowCell_HomeBoss::OnCreate() {
    mLv_ = ItemLook::FormatOf(Lv);
}

void RowCell_HomeBoss::OnStart() {
    BossItem->OnClick.Add(this, [this] {
        if (!mHLBossData_ || !IsCanPopUpgrade()) return;
        if (mIsUnlock_) return Open<UI_HomeBossUp>(mHLBossData_);
        Open<UI_Home_GetBoss>(mHLBossData_);
    });
}

void RowCell_HomeBoss::SetData(const std::shared_ptr<HL_BossData>& record) {
    GetNode().SetActive(true);
    mHLBossData_ = record;
    const auto row = Running<HomelandCatalogue>().GetHomelandBossData(record->mDataIndex_);
    if (row) {
        RefreshIcon(row->mIconPath_);
        Lv->SetText(Format(mLv_, record->mLv_, row->mMaxLevel_));
    }
    // Positions count from 0 and are negative for a guardian on no platform: position 2 shows as
    // 3, while -1 gives 0 with PlatformId hidden.
    PlatformId.SetActive(record->mEquipPosition_ >= 0);
    PlatformNumber->SetText(ToText(record->mEquipPosition_ + 1));
    // A count of 0 means locked: the cell turns grey, and a click opens UI_Home_GetBoss rather
    // than UI_HomeBossUp.
    mIsUnlock_ = record->mCount_ >= 1;
    Bg_Gray->SetGray(!mIsUnlock_);
    Icon_Gray->SetGray(!mIsUnlock_);
}

bool RowCell_HomeBoss::IsCanPopUpgrade() const {
    // With platform 1 selected, a guardian at position 1 or at none opens its window, and one at
    // position 2 ignores the click.
    return mHLBossData_->mEquipPosition_ < 0 ||
           mHLBossData_->mEquipPosition_ == Manager<HomelandLayouts>().mCurSelectPlatformId_;
}

void RowCell_HomeBoss::RefreshIcon(std::string_view path) {
    ShowIcon(*ItemIcon, Manager<HomelandAssets>().mBossIconSA_, path);
}

// Cannons.

void RowCell_HomeCannon::OnCreate() {
    mLv_ = ItemLook::FormatOf(Lv);
}

void RowCell_HomeCannon::OnStart() {
    CannonItem->OnClick.Add(this, [this] {
        if (!mHLCannonData_) return;
        const auto popup =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_HomeCannonPop>(UI_HomeCannonPop::kName);
        if (!popup) return;
        if (isOnlyShow) return popup->InitWithPop(mHLCannonData_);
        // This form of the popup takes a placement, not a bare record, so one is made around the
        // record for each click.
        auto placement = std::make_shared<HL_CannonConfigData>();
        placement->Init(mHLCannonData_, -1);
        popup->InitWith(placement, true);
    });
}

void RowCell_HomeCannon::SetData(const std::shared_ptr<HL_CannonData>& record) {
    GetNode().SetActive(true);
    mHLCannonData_ = record;
    const auto row = Running<HomelandCatalogue>().GetHomelandCannonData(record->mDataIndex_);
    if (!row) return;
    RefreshIcon(row->mIconPath_);
    ItemLook::ShowQualityFrame(*BgIcon, row->mQualityType_);
    Running<EquipmentCatalogue>().GetBackIconByType(row->mQualityType_, ItemLook::Into(BgIcon));
    Energy->SetText(Counts::CountText(row->mEnergyLimit_));
    Lv->SetText(Format(mLv_, record->mLv_, row->mMaxLevel_));
}

void RowCell_HomeCannon::RefreshIcon(std::string_view path) {
    ShowIcon(*ItemIcon, Manager<SpriteAtlases>().mBatteryIconSA_, path);
}

// Platforms.

void RowCell_HomePlatform::OnCreate() {
    mEquipIndexStr_ = ItemLook::FormatOf(PT_Index);
    mLvStr_ = ItemLook::FormatOf(PT_Level);
}

void RowCell_HomePlatform::OnStart() {
    PlatformItem->OnClick.Add(this, [this] {
        if (!mHLPlatformData_ || !IsCanPopUpgrade()) return;
        if (mIsUnlcok_) return Open<UI_HomePlatformUp>(mHLPlatformData_);
        const auto window =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Home_BuyPlatform>(UI_Home_BuyPlatform::kName);
        if (!window) return;
        window->InitWith(mHLPlatformData_);
        // Once bought, the list jumps to the row of the platform.
        window->OnDestroyCallBack.Add([itemId = mHLPlatformData_->mItemId_, row = mIndex_ / 2] {
            // Item id and row are copied when the window opens, as the cell may show another
            // platform by the time it closes. Index 5 lies in row 2 (5 / 2), two platforms to a
            // row. The callback can run when the managers are gone, so HasManager is asked first.
            if (HasManager() && Manager<HomelandStock>().GetHLPlatformDataById(itemId))
                UI_Manager::Refresh("PlatformJumpTo", ToText(row));
        });
    });
}

void RowCell_HomePlatform::SetData(const std::shared_ptr<HL_PlatformData>& record, int index) {
    GetNode().SetActive(true);
    mHLPlatformData_ = record;
    mIndex_ = index;
    const auto row = Running<HomelandCatalogue>().GetHomelandPlatformData(record->mDataIndex_);
    if (!row) return;
    const View<Node>* grades[] = {&PT_C, &PT_B, &PT_A, &PT_S, &PT_SS};
    // At most one mark lights: quality 3 shows PT_S and 5 shows PT_SS.
    for (int i = 0; i < 5; ++i) grades[i]->SetActive(static_cast<int>(row->mQualityType_) == kGrades[i]);
    PT_Selected.SetActive(record->mEquipPosition_ >= 0);
    if (record->mEquipPosition_ >= 0) PT_Index->SetText(Format(mEquipIndexStr_, record->mEquipPosition_ + 1));
    PT_Level->SetText(Format(mLvStr_, record->mLv_, row->mMaxLevel_));
    RefreshIcon(row->mIconPath_);
    PT_Energy->SetText(Counts::CountText(row->mEnergyLimit_));
    mIsUnlcok_ = record->mCount_ > 0;
    Bg_Lock.SetActive(!mIsUnlcok_);
    // The name is shown only on iOS, for the platforms that its store sells; this build is for no such store.
    Name.SetActive(false);
}

bool RowCell_HomePlatform::IsCanPopUpgrade() const {
    return mHLPlatformData_->mEquipPosition_ < 0 ||
           mHLPlatformData_->mEquipPosition_ == Manager<HomelandLayouts>().mCurSelectPlatformId_;
}

void RowCell_HomePlatform::RefreshIcon(std::string_view path) {
    if (path.empty()) return;
    const Handle<Node> prefab = Assets::LoadPrefab(path);
    if (!prefab) return;
    // Emptied only once the new prefab is at hand, so a path that fails to load keeps the model in
    // place; without this step, models would pile up in a refilled cell.
    for (const Handle<Node>& child : PlatformAreaObj->Children()) child->Destroy();
    const Handle<Node> model = Instantiate(*prefab, PlatformAreaObj);
    model->SetLocalPosition(Vec3(0.f));
}

REGISTER_CLASS(RowCell_HomeBoss, Component);
// isOnlyShow is registered with the class; it picks between the two forms of the popup in OnStart.
REGISTER_CLASS(RowCell_HomeCannon, Component, isOnlyShow);
REGISTER_CLASS(RowCell_HomePlatform, Component);
REGISTER_CLASS(ItemRow_HomeBoss, RecycleScrollerCell, rowCells);
REGISTER_CLASS(ItemRow_HomeCannon, RecycleScrollerCell, rowCells);
REGISTER_CLASS(ItemRow_HomePlatform, RecycleScrollerCell, rowCells);
