/*
 * Paints an evolution recipe: the goal piece, its two materials and the mark that both are there.
 * Painting needs a record and a started cell, and runs when the later of the two arrives. The
 * greys follow the record's make tags and are applied from three sides: InitUI on an active cell,
 * OnEnable, and the callback that delivers a picture.
 */
#include "ui/widgets/cells/EvolutionCell.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/EquipmentRecipes.h"
#include "engine/core/data/Register.h"
#include "framework/ui/display/UI_Gray.h"
#include "framework/windows/UI_Manager.h"
#include "game/sync/EquipmentCatalogue.h"
#include "ui/widgets/items/EquipDetails.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

void SetGray(const Handle<Image>& image, bool gray) {
    if (image) image->GetNode().GetOrAddComponent<UI_Gray>()->SetGray(gray, true);
}

}  // namespace

void EvolutionCell::OnCreate() {
    // The pattern of the first label serves both materials, and is read before DrawMaterial
    // overwrites it.
    lvStr = ItemLook::FormatOf(EquipLv_1);
}

void EvolutionCell::SetData(const std::shared_ptr<EvolutionData>& recipe) {
    mData = recipe;
    if (isStart) InitUI();
}

void EvolutionCell::OnStart() {
    isStart = true;
    InitUI();
    Btn_Make_Evolution->OnClick.Add(this, [this] {
        if (mData) UI_Manager::Refresh("Evolution_Todo", std::to_string(mData->mListIndex_));
    });
    Btn_Goal_Info->OnClick.Add(this, [this] {
        if (mData) ShowEquipDetails(mData->mGoalEquip);
    });
}

void EvolutionCell::InitUI() {
    if (!mData) return;
    if (mData->mGoalEquip) {
        Text_Name_Evolution->SetText(mData->mGoalEquip->mName_());
        // The goal tile is taken from the pool once and then only given new data, so a recycled
        // cell does not stack a second tile on the first.
        if (!mGoalEquip) {
            mGoalEquip = ItemEquip::CreateItemEquipFromPool(mData->mGoalEquip);
            if (mGoalEquip) {
                mGoalEquip->GetNode().SetParent(Equip_Ultimate_Pos, Keep::eLocal);
                mGoalEquip->GetNode().SetLocalPosition(Vec3(0.f));
            }
        } else {
            mGoalEquip->InitWithData(mData->mGoalEquip);
        }
        // The tile takes no click of its own; Btn_Goal_Info opens the details.
        if (mGoalEquip) mGoalEquip->SetClickEnable(false);
    }
    if (mData->mMtEquip1)
        DrawMaterial(*mData->mMtEquip1, {EquipLv_1, EquipBg_1, EquipTypeBg_1, EquipTypeIcon_1, EquipIcon_1}, true);
    if (mData->mMtEquip2)
        DrawMaterial(*mData->mMtEquip2, {EquipLv_2, EquipBg_2, EquipTypeBg_2, EquipTypeIcon_2, EquipIcon_2}, false);
    Mark_EvolutionMake.SetActive(mData->mMakeTag1 && mData->mMakeTag2);
    // An inactive cell leaves its greys to OnEnable, which reads the tags of the record bound by
    // then.
    if (GetNode().IsActive()) {
        ApplyGrays();
    } else {
        WaitToCheckGray = true;
    }
}

// The flag first tells the picture callback which of the two materials to grey.
void EvolutionCell::DrawMaterial(const BaseEquipmentData& piece, const Material& views, bool first) {
    views.level->SetText(Format(lvStr, piece.mLv_));
    const auto& catalogue = Running<EquipmentCatalogue>();
    const QualityType quality = piece.mQualityTypeIncludeSuit_();
    ItemLook::ShowQualityFrame(*views.back, quality);
    catalogue.GetBackIconByType(quality, ItemLook::Into(views.back));
    catalogue.GetTypeBackIconByType(quality, ItemLook::Into(views.typeBack));
    ItemLook::ShowGlyph(*views.type, ItemLook::GlyphOf(piece));
    catalogue.GetTypeIconByType(piece.mGoodType_, ItemLook::Into(views.type));
    ItemLook::ShowGlyph(*views.icon, ItemLook::GlyphOf(piece));
    // The picture arrives later; its grey must follow it, since a new sprite comes in colour.
    piece.GetIcon([self = Handle<EvolutionCell>(this), icon = views.icon, first](std::shared_ptr<Sprite> sprite) {
        if (!icon || !sprite) return;
        icon->SetSprite(std::move(sprite));
        // An inactive cell takes the picture but not the grey, which OnEnable brings. The handle
        // is tested because the cell may be gone when the picture arrives.
        if (!self || !self->mData || !self->GetNode().IsActive()) return;
        first ? self->SetEquipGray1(!self->mData->mMakeTag1) : self->SetEquipGray2(!self->mData->mMakeTag2);
    });
}

void EvolutionCell::OnEnable() {
    // The cell can be enabled before it has a record, and ApplyGrays reads mData without a check.
    if (!mData) return;
    WaitToCheckGray = false;
    ApplyGrays();
}

void EvolutionCell::ApplyGrays() {
    SetEquipGray1(!mData->mMakeTag1);
    SetEquipGray2(!mData->mMakeTag2);
}

void EvolutionCell::SetEquipGray1(bool gray) {
    SetGray(EquipBg_1, gray);
    SetGray(EquipIcon_1, gray);
    SetGray(EquipTypeBg_1, gray);
}

void EvolutionCell::SetEquipGray2(bool gray) {
    SetGray(EquipBg_2, gray);
    SetGray(EquipIcon_2, gray);
    SetGray(EquipTypeBg_2, gray);
}

void EvolutionCell::OnDestroy() {
    // The goal tile is borrowed, so it returns to the pool when the cell goes.
    if (mGoalEquip) mGoalEquip->PoolStore();
}

REGISTER_CLASS(EvolutionCell, RecycleScrollerCell);
