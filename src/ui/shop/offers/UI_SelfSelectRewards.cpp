/*
 * Lets the player pick one reward from a list and hands the picked index back through a callback.
 * A tap on a cell calls neither the window nor its siblings: it publishes the index as text on a
 * shared refresh group, and the window and the cells listen to that group to update the detail
 * panel and the highlights. SetData has to run before Init, which builds the cells from the stored
 * list, and InitWithData before a cell's OnStart, which does nothing without a reward.
 */
#include "ui/shop/offers/UI_SelfSelectRewards.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Counts.h"
#include "game/sync/EquipmentCatalogue.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/layout/FitToRows.h"

namespace {

// The message on this group is the index in decimal, so a tap on the third cell sends "2".
constexpr std::string_view kSelectGroup = "SelfSelectRewards_Select_Index";

}  // namespace

// Only stores its arguments; Init and RefreshSelectItem draw from them. A selectedIndex outside
// the list, such as -1, opens the window with nothing chosen.
void UI_SelfSelectRewards::SetData(SharedList<BaseItemData> list, std::string name, std::function<void(int)> callback,
                                   int selectedIndex) {
    mSelectDataList = std::move(list);
    mName = std::move(name);
    mConfirmAction = std::move(callback);
    mCurSelectedIndex = selectedIndex;
}

void UI_SelfSelectRewards::Init() {
    // An empty list ends here, before any button is wired, so the callback is not run.
    if (mSelectDataList.empty()) return Close(true);
    const auto close = offer::CloseAction(*this, offer::CloseForm::ePlain, false);
    offer::WireClose(*this, {Btn_Cancel.Get()}, nullptr, close);
    if (Btn_Confirm) {
        // The callback runs first and the close after it. The close action is captured by value
        // because the local is gone once Init returns.
        Btn_Confirm->OnClick.Add(this, [this, close] {
            if (mConfirmAction) mConfirmAction(mCurSelectedIndex);
            close();
        });
    }
    Listen(kSelectGroup, [this](const std::string& index) { RefreshSelectItem(offer::LenientPayId(index)); });
    if (SelfSelectItem && Select_ItemList) {
        // The template is switched off and stays in place as the source; its copies are switched
        // on one by one.
        SelfSelectItem.SetActive(false);
        for (int i = 0; i < static_cast<int>(mSelectDataList.size()); ++i) {
            const Handle<Node> copy = Instantiate(*SelfSelectItem, *Select_ItemList);
            copy->SetActive(true);
            if (const auto cell = copy->GetComponent<SelfSelectItemSAComponent>())
                cell->InitWithData(mSelectDataList[i], i, i == mCurSelectedIndex);
        }
        // The card ends below the last row of choices; a list that fills the box keeps it and scrolls.
        if (Select_ItemList->ChildCount() > 0)
            FitPopUpToGrid(GetNode(), *Select_ItemList->Child(0), "Scroll_View", 0.f);
    }
    RefreshSelectItem(mCurSelectedIndex);
}

// Redraws the detail panel for an index and makes it the one that Confirm will report.
void UI_SelfSelectRewards::RefreshSelectItem(int index) {
    mCurSelectedIndex = index;
    // The range is tested before the subscript, and a null entry counts as no choice. With three
    // rewards, 0 to 2 can be chosen, while -1 and 3 bring up the disabled Confirm button and
    // ImgAdd.
    const bool chosen = index >= 0 && index < static_cast<int>(mSelectDataList.size()) && mSelectDataList[index];
    Btn_Confirm.SetActive(chosen);
    Btn_Confirm_Dis.SetActive(!chosen);
    ImgAdd.SetActive(!chosen);
    Text_Name.SetActive(chosen);
    Text_Desc.SetActive(chosen);
    if (!chosen) {
        // The icons and the count are bound beneath these two images, so hiding the parents hides
        // them as well.
        ImgItem.SetActive(false);
        ImgEquip.SetActive(false);
        return;
    }
    const auto& reward = mSelectDataList[index];
    if (reward->mBaseItemType_ == BaseItemType::eItem) {
        ImgItem.SetActive(true);
        ImgEquip.SetActive(false);
        if (Icon_Item) {
            ItemLook::ShowGlyph(*Icon_Item, ItemLook::GlyphOf(*reward));
            reward->GetIcon(ItemLook::Into(Icon_Item));
        }
        if (Text_Num) Text_Num->SetText(Counts::TileCountText(reward->mCount_));
    } else if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(reward)) {
        ImgItem.SetActive(false);
        ImgEquip.SetActive(true);
        if (Icon_Equip) {
            ItemLook::ShowGlyph(*Icon_Equip, ItemLook::GlyphOf(*piece));
            piece->GetIcon(ItemLook::Into(Icon_Equip));
        }
        if (ImgEquip)
            Running<EquipmentCatalogue>().GetBackIconByType(piece->mQualityTypeIncludeSuit_(),
                                                            ItemLook::Into(ImgEquip));
    }
    if (Text_Name) Text_Name->SetText(reward->mName_());
    if (Text_Desc) Text_Desc->SetText(reward->mDescription_());
}

void SelfSelectItemSAComponent::InitWithData(std::shared_ptr<BaseItemData> reward, int index, bool isSelected) {
    mData = std::move(reward);
    mIndex = index;
    mSelectedTag = isSelected;
}

// Wires the tap and the group, then draws the reward as an item or as a piece of equipment.
void SelfSelectItemSAComponent::OnStart() {
    if (!mData) return;
    // The tap does not touch the highlight itself. The listener below sets it in the tapped cell
    // and clears it in the others, so a tap on index 2 gives true in cell 2 and false elsewhere.
    if (SrcType) SrcType->OnClick.Add(this, [this] { UI_Manager::Refresh(kSelectGroup, std::to_string(mIndex)); });
    UI_Manager::Listen(this, kSelectGroup, [this](const std::string& index) {
        mSelectedTag = offer::LenientPayId(index) == mIndex;
        Bg_Selected.SetActive(mSelectedTag);
    });
    if (mData->mBaseItemType_ == BaseItemType::eItem) {
        ImgEquip.SetActive(false);
        EquipTypeShadow.SetActive(false);
        ImgItem.SetActive(true);
        if (Icon_Item) {
            ItemLook::ShowGlyph(*Icon_Item, ItemLook::GlyphOf(*mData));
            mData->GetIcon(ItemLook::Into(Icon_Item));
        }
        if (Text_Num) Text_Num->SetText(Counts::TileCountText(mData->mCount_));
    } else if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(mData)) {
        ImgEquip.SetActive(true);
        EquipTypeShadow.SetActive(true);
        ImgItem.SetActive(false);
        const EquipmentCatalogue& looks = Running<EquipmentCatalogue>();
        if (ImgEquip) looks.GetBackIconByType(piece->mQualityTypeIncludeSuit_(), ItemLook::Into(ImgEquip));
        if (Bg_EquipType) looks.GetTypeBackIconByType(piece->mQualityTypeIncludeSuit_(), ItemLook::Into(Bg_EquipType));
        if (Icon_EquipType) looks.GetTypeIconByType(piece->mGoodType_, ItemLook::Into(Icon_EquipType));
        if (Icon_Equip) {
            ItemLook::ShowGlyph(*Icon_Equip, ItemLook::GlyphOf(*piece));
            piece->GetIcon(ItemLook::Into(Icon_Equip));
        }
        // This count is bound outside ImgItem, so hiding that image does not hide it; it is
        // emptied instead.
        if (Text_Num) Text_Num->SetText({});
    }
    Bg_Selected.SetActive(mSelectedTag);
}

void SelfSelectItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ SelfSelectItemSAComponent:]{0}", text);
}

REGISTER_CLASS(UI_SelfSelectRewards, OfferWindow);
REGISTER_CLASS(SelfSelectItemSAComponent, Component);
