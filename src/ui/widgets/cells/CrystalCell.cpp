/*
 * Draws crystals in grid cells and fuse slots and passes clicks on to the crystal windows. The
 * cells and the slots paint through DrawCrystal and then add what is their own: a level text,
 * forge marks or a used flag. A click in the fuse grid asks the UI_CrystalCore window to add or
 * remove the crystal. The cells write nothing to the record; they read its forge state again when
 * "UpdateCrystalForgeItemsUIState" is raised.
 */
#include "ui/widgets/cells/CrystalCell.h"

#include "data/equipment/CrystalData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/sync/EquipmentCatalogue.h"
#include "ui/hangar/crystal/UI_CrystalCore.h"
#include "ui/hangar/crystal/UI_CrystalCore_Popup.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kSelected = 1;
constexpr int kLocked = 2;
/// Three alike fuse into one of the next level.
constexpr int kFusable = 3;
constexpr float kFlySeconds = 0.3f;

void DrawCrystal(const CrystalData& crystal, const Handle<Image>& frame, const Handle<Image>& icon) {
    // Hide switches this same node off, so a reused cell or slot would stay blank if drawing did
    // not switch it on again.
    frame->GetNode().SetActive(true);
    ItemLook::ShowGlyph(*icon, ItemLook::GlyphOf(crystal));
    crystal.GetIcon(ItemLook::Into(icon, true));
    ItemLook::ShowQualityFrame(*frame, crystal.mQualityType_);
    Running<EquipmentCatalogue>().GetBackIconByType(crystal.mQualityType_, ItemLook::Into(frame));
}

}  // namespace

void CrystalCell::OnCreate() {
    // The pattern is taken from the label at creation, before SetData writes a finished level into
    // that same label.
    mLvStr = ItemLook::FormatOf(mTextLv);
}

void CrystalCell::OnStart() {
    mClick->OnClick.Add(this, [this] { OnClick(); });
}

void CrystalCell::SetData(const std::shared_ptr<CrystalData>& record) {
    mData = record;
    DrawCrystal(*record, ImgBg, ImgIcon);
    mTextLv->SetText(Format(mLvStr, record->mLevel_));
}

void CrystalCell::Hide() {
    ImgBg.SetActive(false);
}

void CrystalCell::OnClick() {
    if (!mData) return;
    if (const auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_CrystalCore_Popup>(
            UI_CrystalCore_Popup::kName, UILayer::kPopUp))
        popup->InitWithData(mData, false, -1);
}

void CrystalForgeCell::SetData(const std::shared_ptr<CrystalData>& record) {
    CrystalCell::SetData(record);
    TipsObj.SetActive(record->mForgeSameCount_ >= kFusable);
    SetForgeState(record->mForgeState_);
}

void CrystalForgeCell::SetForgeState(int state) {
    // The state is kept as well as shown, because OnClick decides by it. A value other than 1 or
    // 2, such as the initial 0, shows neither mark, and a click then adds the crystal.
    mForgeState = state;
    LockedObj.SetActive(state == kLocked);
    SelectedObj.SetActive(state == kSelected);
}

void CrystalForgeCell::OnStart() {
    CrystalCell::OnStart();
    UI_Manager::Listen(this, "UpdateCrystalForgeItemsUIState", [this] {
        if (mData) SetForgeState(mData->mForgeState_);
    });
}

void CrystalForgeCell::OnClick() {
    if (!mData || mForgeState == kLocked) return;
    const auto window = UI_Manager::GetInstance()->GetWindow<UI_CrystalCore>(UI_CrystalCore::kName, UILayer::kPopUp);
    if (!window) return;
    if (mForgeState == kSelected) {
        window->RemoveItemFromForge(mData);
    } else {
        window->AddItemToForge(mData, GetNode().Position());
    }
}

void CrystalForgeItem::OnStart() {
    mClick->OnClick.Add(this, [this] {
        if (!CrystalCore || !mData) return;
        if (const auto window = CrystalCore->GetComponent<UI_CrystalCore>()) window->RemoveItemFromForge(mData);
    });
}

void CrystalForgeItem::SetData(const std::shared_ptr<CrystalData>& record) {
    mData = record;
    mUseTag = true;
    DrawCrystal(*record, ImgBg, ImgIcon);
}

void CrystalForgeItem::Hide() {
    // The record stays in mData after this, so IsUsed, not GetData, tells whether the slot is
    // filled.
    mUseTag = false;
    ImgBg.SetActive(false);
}

void CrystalForgeItem::DoFlyAction(Vec3 worldPosition) {
    mClick->SetInteractable(false);
    Node& frame = ImgBg->GetNode();
    // The resting place must be read before the frame is moved to the start of the flight, since
    // it is the target of the tween.
    const Vec3 end = frame.LocalPosition();
    frame.SetPosition(worldPosition);
    mFly_.Kill();
    mFly_ = Tween(this).MoveLocal(frame, end, kFlySeconds).SetEase(Ease::eInOutSine).OnComplete([this] {
        mClick->SetInteractable(true);
    });
}

REGISTER_CLASS(CrystalCell, Component);
REGISTER_CLASS(CrystalForgeCell, CrystalCell);
REGISTER_CLASS(CrystalRow, RecycleScrollerCell, Cells);
REGISTER_CLASS(CrystalForgeRow, RecycleScrollerCell, Cells);
REGISTER_CLASS(CrystalForgeItem, Component, CrystalCore);
