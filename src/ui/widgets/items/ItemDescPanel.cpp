/*
 * Shows one record in a panel. InitInfo chooses by the record's base type how to fill the kind and
 * the description, and puts a new item or equipment view at Item_Pos. DescribeEquipment adds
 * cloned text lines for extra skills, which Close destroys when it hides the panel. The view
 * itself lives on until InitInfo is called with another record.
 */
#include "ui/widgets/items/ItemDescPanel.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "engine/core/data/Register.h"
#include "engine/ui/graphics/Graphic.h"
#include "framework/windows/UI_Base.h"
#include "game/session/Counts.h"
#include "game/sync/Tips.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

// The numbered texts of the kinds and values.
constexpr int kHpLine = 0;
constexpr int kAttackLine = 1;
constexpr int kWingmanAttackLine = 3;
constexpr int kEquipmentKind = 68;
constexpr int kItemKind = 69;
constexpr int kCurrencyKind = 70;
constexpr int kSkillKind = 71;

}  // namespace

void Panel_Item_DescSAComponent::OnStart() {
    SrcType->OnClick.Add(this, [this] { Close(); });
}

void Panel_Item_DescSAComponent::Close() {
    GetNode().SetActive(false);
    for (const auto& line : mTextList)
        if (line) line->Destroy();
    // The handles are dropped with their nodes, so the next Close does not meet them again.
    mTextList.clear();
}

void Panel_Item_DescSAComponent::Place(ItemShow& view) {
    view.GetNode().SetParent(Item_Pos, Keep::eLocal);
    view.GetNode().SetLocalPosition(Vec3(0.f));
    view.SetClickEnable(false);
    // Besides the view's own button, its pictures stop catching touches too, so a tap on them is
    // left to the panel.
    for (const auto& graphic : view.GetNode().GetComponentsInChildren<Graphic>()) graphic->SetHitTarget(false);
}

void Panel_Item_DescSAComponent::InitInfo(const std::shared_ptr<BaseItemData>& record) {
    GetNode().SetActive(true);
    if (const auto enter = Bg_Item_Desc->GetComponent<UI_Base>()) enter->RunEnterAction(false);
    if (!record) return;
    // The old views are destroyed and not stored in the pool: Place has turned off the hit targets
    // of their graphics, and ItemEquip::InitWithData does not turn those on again.
    if (item) item->GetNode().Destroy();
    if (equipment) equipment->GetNode().Destroy();
    item = {};
    equipment = {};
    switch (record->mBaseItemType_) {
        case BaseItemType::eItem: {
            IconSkill.SetActive(false);
            // The base type is only a tag, so the cast decides whether a view can be made; if it
            // fails, the texts are still written.
            if (const auto plain = std::dynamic_pointer_cast<ItemData>(record)) {
                item = ItemNormal::CreateItemFromPool(plain);
                if (item) Place(*item);
            }
            // Gold and diamonds are told apart from other items by their data index and get text
            // 70 as their kind; the rest get 69.
            const bool currency = record->mDataIndex_ == static_cast<int>(ItemType::eGold) ||
                                  record->mDataIndex_ == static_cast<int>(ItemType::eDiamond);
            Text_Type->SetText(Tips::GetShowText(currency ? kCurrencyKind : kItemKind));
            Text_Desc->SetText(record->mDescription_());
            break;
        }
        case BaseItemType::eEquipment:
            IconSkill.SetActive(false);
            if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(record)) {
                equipment = ItemEquip::CreateItemEquipFromPool(piece);
                if (equipment) Place(*equipment);
            }
            Text_Type->SetText(Tips::GetShowText(kEquipmentKind));
            DescribeEquipment(*record);
            break;
        case BaseItemType::eSkill:
            IconSkill.SetActive(true);
            record->GetIcon(ItemLook::Into(IconSkill));
            Text_Type->SetText(Tips::GetShowText(kSkillKind));
            Text_Desc->SetText(record->mDescription_());
            break;
        default:
            break;
    }
    Text_Name->SetText(record->mName_());
}

void Panel_Item_DescSAComponent::DescribeEquipment(const BaseItemData& record) {
    const auto* piece = dynamic_cast<const BaseEquipmentData*>(&record);
    if (!piece) return;
    using Addition = BaseEquipmentData::AdditionType;
    // Wingmen are tested first, so a wingman gets text 3 even if its addition type is attack,
    // which would give text 1 to other pieces.
    if (piece->mGoodType_ == GoodType::eWingman) {
        Text_Desc->SetText(Format(Tips::GetShowText(kWingmanAttackLine), Counts::CountText(piece->GetAtkValue(0.f))));
    } else if (piece->GetAdditionType() == Addition::eAtk) {
        Text_Desc->SetText(Format(Tips::GetShowText(kAttackLine), Counts::CountText(piece->GetAtkValue(0.f))));
    } else if (piece->GetAdditionType() == Addition::eHp) {
        Text_Desc->SetText(Format(Tips::GetShowText(kHpLine), Counts::CountText(piece->GetHpValue(0.f))));
    }
    Node& line = Text_Desc->GetNode();
    for (const auto& skill : piece->mExtraSkillList_) {
        // The label itself keeps the main value, and each extra skill gets a copy beside it under
        // the same parent. Two skills add two lines, both remembered in mTextList for Close.
        const Handle<Node> copy = Instantiate(line, line.Parent());
        copy->GetComponent<engine::Text>()->SetText(skill.GetFormatDes());
        mTextList.push_back(copy);
    }
}

REGISTER_CLASS(Panel_Item_DescSAComponent, Component);
