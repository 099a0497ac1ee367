/*
 * Draws the rewards of a custom gift, both as cells to choose from and as the slot that shows the
 * choice. The type index of the reward picks the way: planes go through the shared DrawPlane,
 * while items and other records are first created from their type and row. A cell then hangs a
 * ready item view under itself, whereas the slot fills its own pictures. A click hands the cell's
 * record to the parent as a CustomGiftChooser, and SetMaskUIShow and SetShowUIState are there to
 * show the new choice.
 */
#include "ui/widgets/commerce/CustomGiftChoices.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "data/shop/NewComerSign.h"
#include "engine/core/data/Register.h"
#include "engine/ui/graphics/Graphic.h"
#include "game/session/Counts.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/sync/EquipmentCatalogue.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"
#include "ui/widgets/items/RecordViews.h"

namespace {

// These two values of mRewardTypeIndex_ get branches of their own; the rest go through
// BaseItemData::CreateBaseItem.
constexpr int kPlaneTable = 1;
constexpr int kItemTable = 11;

/// No part of the view takes a touch: the cell's own button does.
void StopHits(Node& view) {
    for (const auto& graphic : view.GetComponentsInChildren<Graphic>()) graphic->SetHitTarget(false);
}

}  // namespace

// The background is turned on only after the row is found. The callers hide PlaneBg first, so a
// plane that is lacking, or present with a null entry, leaves it hidden.
bool CustomGiftChoiceBase::DrawPlane(int row) {
    const auto& planes = Running<Roster>().mAllPlaneDataDic_;
    const auto found = planes.find(row);
    if (found == planes.end() || !found->second) return false;
    const PlayerPlaneData& plane = *found->second;
    PlaneBg.SetActive(true);
    PlaneBg->SetEnabled(true);
    plane.GetUnLockedIcon(ItemLook::Into(PlaneIcon, true));
    plane.GetQualityBgImg(ItemLook::Into(Bg_PlaneType));
    plane.GetQualityIcon(ItemLook::Into(Icon_PlaneType));
    return true;
}

// The choice must not be null here, unlike in the slot, where null stands for an empty one.
void CustomGiftChoiceCell::InitUIInfo(const std::shared_ptr<NewComerSign>& choice, bool chosen,
                                      Handle<Component> parent) {
    mData_ = choice;
    mParent_ = parent;
    PlaneBg.SetActive(false);
    if (choice->mRewardTypeIndex_ == kPlaneTable) {
        DrawPlane(choice->mRewardDataIndex_);
    } else if (choice->mRewardTypeIndex_ == kItemTable) {
        // The count goes into the record itself, so the item view needs no text from this cell. If
        // the result is not an ItemData, no view is placed.
        const auto record = std::dynamic_pointer_cast<ItemData>(
            Storage::CreateBaseItem(kItemTable, choice->mRewardDataIndex_, choice->mRewardCount_));
        if (const auto view = record ? ItemNormal::CreateItemFromPool(record) : Handle<ItemNormal>()) {
            view->SetClickEnable(false);
            Place(view->GetNode());
        }
    } else if (const auto record =
                   BaseItemData::CreateBaseItem<BaseItemData>(choice->mRewardTypeIndex_, choice->mRewardDataIndex_)) {
        // The record is asked for as an ItemNormal first, and as an ItemEquip only when that gives
        // nothing.
        if (const auto item = RecordViews::CreateEquipmentOrItem<ItemNormal>(record)) {
            item->SetClickEnable(false);
            Place(item->GetNode());
        } else if (const auto piece = RecordViews::CreateEquipmentOrItem<ItemEquip>(record)) {
            piece->SetClickEnable(false);
            // A count of 5 turns the level text into "X 5"; without the flag the view's text is
            // left alone.
            if (mLvOfCount_) piece->SetLvText(Format("X {0}", choice->mRewardCount_));
            Place(piece->GetNode());
        }
    }
    Img_mask.SetActive(chosen);
}

void CustomGiftChoiceCell::Place(Node& view) {
    // Since the parent change keeps the local values, any offset or scale the view had before
    // would carry over; setting them to 0 and 1 puts it squarely in its holder.
    view.SetParent(Item_Choose, Keep::eLocal);
    view.SetLocalPosition(Vec3(0.f));
    view.SetLocalScale(Vec3(1.f));
    StopHits(view);
}

void CustomGiftChoiceCell::OnStart() {
    // The exchange sets the flag and returns its old value, so the first start subscribes and a
    // repeated one leaves, and one click never calls OnClick twice.
    if (std::exchange(mClickAdded_, true)) return;
    SrcType->OnClick.Add(this, [this] { OnClick(); });
}

void CustomGiftChoiceCell::OnClick() {
    // A click on the chosen reward changes nothing.
    if (!mData_ || Img_mask->GetNode().IsActiveSelf()) return;
    // A parent that is null or no CustomGiftChooser makes the cast fail, and the click then does
    // nothing.
    if (auto* owner = dynamic_cast<CustomGiftChooser*>(mParent_.Get())) owner->RefreshMaskUIAndSelectUI(mData_);
}

void CustomGiftChoiceCell::SetMaskUIShow(const std::shared_ptr<NewComerSign>& choice) {
    Img_mask.SetActive(choice == mData_);
}

void Item_Selected_CustomSAComponent::InitUIInfo(const std::shared_ptr<NewComerSign>& choice, int index, bool chosen,
                                                 Handle<Component> parent) {
    mIndex_ = index;
    mParent_ = parent;
    Img_Box.SetActive(chosen);
    SetShowUIState(choice);
}

// The slot is redrawn in place and the former choice may have been of another kind, so the empty,
// plane and item branches each set ImgEquip, Icon_Item and PlaneBg, including those they do not
// use.
void Item_Selected_CustomSAComponent::SetShowUIState(const std::shared_ptr<NewComerSign>& choice) {
    if (!choice) {
        ImgEquip.SetActive(false);
        Icon_Item.SetActive(false);
        PlaneBg.SetActive(false);
        Icon_Add.SetActive(true);
        return;
    }
    mIsHaveData_ = true;
    Icon_Add.SetActive(false);
    if (choice->mRewardTypeIndex_ == kPlaneTable) {
        ImgEquip.SetActive(false);
        Icon_Item.SetActive(false);
        PlaneBg.SetActive(false);
        DrawPlane(choice->mRewardDataIndex_);
        return;
    }
    if (choice->mRewardTypeIndex_ == kItemTable) {
        ImgEquip.SetActive(false);
        Icon_Item.SetActive(true);
        PlaneBg.SetActive(false);
        if (const auto record = Storage::CreateBaseItem(kItemTable, choice->mRewardDataIndex_, choice->mRewardCount_)) {
            ItemLook::ShowGlyph(*Icon_Item, ItemLook::GlyphOf(*record));
            record->GetIcon(ItemLook::Into(Icon_Item));
            Text_Num->SetText(Counts::TileCountText(record->mCount_));
        }
        return;
    }
    const auto record =
        BaseItemData::CreateBaseItem<BaseItemData>(choice->mRewardTypeIndex_, choice->mRewardDataIndex_);
    if (!record) return;
    const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(record);
    // Only equipment has a frame behind its icon; for other records the cast gives null and the
    // frame is hidden.
    ImgEquip.SetActive(piece != nullptr);
    if (piece) {
        // The frame of the piece's own quality, without its suit.
        ItemLook::ShowQualityFrame(*ImgEquip, piece->mQualityType_);
        Running<EquipmentCatalogue>().GetBackIconByType(piece->mQualityType_, ItemLook::Into(ImgEquip));
    }
    Icon_Item.SetActive(true);
    ItemLook::ShowGlyph(*Icon_Item, ItemLook::GlyphOf(*record));
    record->GetIcon(ItemLook::Into(Icon_Item));
    PlaneBg.SetActive(false);
    // The count of an item shown earlier must not stay beside this record, which was created
    // without a count.
    Text_Num->SetText({});
}

REGISTER_CLASS(CustomGiftChoiceBase, Component);
REGISTER_CLASS(CustomGiftChoiceCell, CustomGiftChoiceBase);
REGISTER_CLASS(Mask_SelectedSAComponent, CustomGiftChoiceCell);
REGISTER_CLASS(Mask_Selected_ExSAComponent, CustomGiftChoiceCell);
REGISTER_CLASS(Item_Selected_CustomSAComponent, CustomGiftChoiceBase);
