/*
 * Fills the handbook's pictures, both the cells of its lists and the pair in the description box.
 * A list cell keeps its record, ownership and window from Init and hands them back through
 * ShowItemDesc when tapped, with its own rectangle as the place to open beside. List cells draw
 * first and set the lock from ownership afterwards, while the description pictures keep it off.
 */
#include "ui/hangar/handbook/HandbookCells.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/skills/StageSkill.h"
#include "engine/core/data/Register.h"
#include "ui/hangar/handbook/UI_Handbook.h"
#include "ui/widgets/items/ItemLook.h"

void Handbook_Desc_Equip_ItemSAComponent::Draw(const BaseEquipmentData& data) {
    ItemLook::EquipmentPicture picture;
    picture.icon = Icon_Item;
    picture.back = SrcType;
    picture.typeBack = Bg_EquipType;
    picture.type = Icon_EquipType;
    picture.suitBack = Bg_SuitType;
    picture.suit = Icon_SuitType;
    picture.Draw(data);
}

void Handbook_Desc_Equip_ItemSAComponent::Init(const std::shared_ptr<BaseEquipmentData>& data, bool) {
    if (!data) return;
    Draw(*data);
    Bg_Lock.SetActive(false);
}

void Handbook_Equip_ItemSAComponent::Init(const std::shared_ptr<BaseEquipmentData>& data, bool isOwned,
                                          Handle<UI_Handbook> window) {
    mData = data;
    mIsOwned = isOwned;
    mWindow = window;
    // The members are set before this test, so a null record also replaces an earlier one, though
    // the picture and the lock stay as they were.
    if (!data) return;
    Draw(*data);
    Bg_Lock.SetActive(!isOwned);
}

void Handbook_Equip_ItemSAComponent::OnStart() {
    // The members are read at the tap, so this may be hooked up before Init has filled them.
    mButton->OnClick.Add(this, [this] {
        if (mWindow) mWindow->ShowItemDesc(mData, mIsOwned, GetComponent<UiRect>());
    });
}

void Handbook_Desc_Skill_ItemSAComponent::Init(const std::shared_ptr<StageSkill>& data, bool isOwned) {
    if (!data) return;
    ItemLook::ShowGlyph(*Icon_Skill, "Icons/Glyphs[Skill]");
    data->GetIcon(ItemLook::Into(Icon_Skill));
    Bg_SkillPlus.SetActive(data->IsImproved());
    Bg_Lock.SetActive(false);
}

void Handbook_Skill_ItemSAComponent::Init(const std::shared_ptr<StageSkill>& data, bool isOwned,
                                          Handle<UI_Handbook> window) {
    mData = data;
    mIsOwned = isOwned;
    mWindow = window;
    // The base switches the lock off, so the lock has to be set after this call.
    Handbook_Desc_Skill_ItemSAComponent::Init(data, isOwned);
    Bg_Lock.SetActive(!isOwned);
}

void Handbook_Skill_ItemSAComponent::OnStart() {
    mButton->OnClick.Add(this, [this] {
        if (mWindow) mWindow->ShowItemDesc(mData, mIsOwned, GetComponent<UiRect>());
    });
}

REGISTER_CLASS(Handbook_Desc_Equip_ItemSAComponent, Component);
REGISTER_CLASS(Handbook_Equip_ItemSAComponent, Handbook_Desc_Equip_ItemSAComponent);
REGISTER_CLASS(Handbook_Desc_Skill_ItemSAComponent, Component);
REGISTER_CLASS(Handbook_Skill_ItemSAComponent, Handbook_Desc_Skill_ItemSAComponent);
