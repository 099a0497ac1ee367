/*
 * Draws the reward icons of the offer windows and opens the details that suit the clicked reward.
 * The icons put their record into the shared mItemData_, and those that call AddClick are
 * subscribed once. The record is read at the moment of the click, so an icon drawn again with
 * another reward opens the details of the new one.
 */
#include "ui/widgets/commerce/RewardIcons.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PlaneItemData.h"
#include "data/items/ItemData.h"
#include "engine/core/data/Register.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Counts.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/hangar/fleet/UI_Plane_Upgrade.h"
#include "ui/widgets/items/EquipDetails.h"
#include "ui/widgets/items/ItemLook.h"

void RewardIconBase::ShowLog(std::string_view text) const {
    Log::Info(Format("[ {0}:]{1}", Name(), text));
}

void RewardIconBase::AddClick() {
    // Once, however often the icon is drawn again, or one click would open a window for every drawing.
    if (mClickAdded_) return;
    // Set even when the node has no Button, so the component is looked for only on the first call.
    mClickAdded_ = true;
    if (const auto button = GetComponent<Button>()) button->OnClick.Add(this, [this] { OnRecordClick(); });
}

void RewardIconBase::OnRecordClick() {
    if (!mItemData_) return;
    const auto windows = UI_Manager::GetInstance();
    if (mItemData_->mBaseItemType_ == BaseItemType::eEquipment) {
        // The type tag vouches for the class here: a record tagged eEquipment must be a
        // BaseEquipmentData, because the static cast does not check it.
        return ShowEquipDetails(std::static_pointer_cast<BaseEquipmentData>(mItemData_));
    }
    if (mItemData_->mBaseItemType_ == BaseItemType::eItem) {
        if (const auto popup = windows->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName))
            popup->InitWithData(mItemData_, true);
        return;
    }
    // Planes are told by their class rather than by the tag, and a record of any other kind opens
    // nothing.
    if (const auto* plane = dynamic_cast<const PlaneItemData*>(mItemData_.get()))
        UI_Plane_Upgrade::OpenFor(plane->GetPlaneData(), true);
}

void Bg_General_ItemSAComponent::InitUI(const std::shared_ptr<BaseItemData>& record) {
    mItemData_ = record;
    ItemLook::ShowGlyph(*Icon, ItemLook::GlyphOf(*record));
    record->GetIcon(ItemLook::Into(Icon));
    if (const auto frame = GetComponent<Image>()) ItemLook::ShowRewardFrame(*frame, *record);
    Text->SetText(Counts::TileCountText(record->mCount_));
    AddClick();
}

void Bg_ItemSAComponent::Init(const std::shared_ptr<BaseItemData>& record) {
    mItemData_ = record;
    AddClick();
}

void SuperValuePopup_ItemSAComponent::InitWithItemData(const std::shared_ptr<BaseItemData>& record) {
    mItemData_ = record;
    ItemLook::ShowGlyph(*Img_Icon, ItemLook::GlyphOf(*record));
    record->GetIcon(ItemLook::Into(Img_Icon));
    // Hidden first, so that an icon used again does not keep the count of its former record; a
    // count of 2 brings it back, a count of 1 does not.
    Text_Count.SetActive(false);
    // Equipment and single items show no count.
    if (dynamic_cast<const ItemData*>(record.get()) && record->mCount_ > 1) {
        Text_Count->SetText(Counts::TileCountText(record->mCount_));
        Text_Count.SetActive(true);
    }
}

REGISTER_CLASS(RewardIconBase, Component);
REGISTER_CLASS(Bg_General_ItemSAComponent, RewardIconBase);
REGISTER_CLASS(Bg_ItemSAComponent, RewardIconBase);
REGISTER_CLASS(SuperValuePopup_ItemSAComponent, RewardIconBase);
