/*
 * Draws two kinds of choice cell and reports a tap as a UI refresh event that carries the cell's
 * index as text. InitWithData only stores its arguments; OnStart does the drawing and the click
 * wiring, so the data has to be set before the cell starts. A cell that starts without data stays
 * undrawn and does not answer taps.
 */
#include "ui/shop/offers/EquipChoiceCells.h"

#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/sync/EquipmentCatalogue.h"
#include "ui/shop/offers/OfferWindow.h"
#include "ui/widgets/items/ItemLook.h"

void EquipSeItemSAComponent::InitWithData(std::shared_ptr<BaseEquipmentData> data, int index) {
    mData = std::move(data);
    mIndex = index;
}

void EquipSeItemSAComponent::OnStart() {
    if (!mData) return;
    if (EquipIcon) {
        ItemLook::ShowGlyph(*EquipIcon, ItemLook::GlyphOf(*mData));
        mData->GetIcon(ItemLook::Into(EquipIcon));
    }
    if (Background) {
        Running<EquipmentCatalogue>().GetBackIconByType(mData->mQualityType_, ItemLook::Into(Background));
        // The request may leave the sprite empty at first, so a routine repeats it frame by frame.
        if (!Background->GetSprite()) StartRoutine(WaitForBackground());
    }
    if (SrcType)
        SrcType->OnClick.Add(this, [this] { UI_Manager::Refresh("FirstPayGift_SelectEquip", std::to_string(mIndex)); });
}

Routine EquipSeItemSAComponent::WaitForBackground() {
    co_await NextFrame();
    while (Background && !Background->GetSprite()) {
        Running<EquipmentCatalogue>().GetBackIconByType(mData->mQualityType_, ItemLook::Into(Background));
        // Checked straight after the request, so a sprite that is set at once ends the loop
        // without another frame's wait.
        if (Background && Background->GetSprite()) break;
        co_await NextFrame();
    }
}

void LuckyEquipItemSAComponent::InitWithData(std::shared_ptr<BaseItemData> data, int index, bool isReplace) {
    mData = std::move(data);
    mIndex = index;
    mReplaceTag = isReplace;
}

void LuckyEquipItemSAComponent::OnStart() {
    if (!mData) return;
    if (EquipIcon) {
        ItemLook::ShowGlyph(*EquipIcon, ItemLook::GlyphOf(*mData));
        mData->GetIcon(ItemLook::Into(EquipIcon));
    }
    if (mData->mBaseItemType_ == BaseItemType::eEquipment && SrcType) {
        // The quality is read from the equipment type, so a failed cast leaves the background as
        // it was.
        if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(mData))
            Running<EquipmentCatalogue>().GetBackIconByType(piece->mQualityType_, ItemLook::Into(SrcType));
    }
    if (Button_) {
        Button_->OnClick.Add(this, [this] {
            // The tag and index are read at the tap, so a later InitWithData also changes what is
            // sent.
            UI_Manager::Refresh(mReplaceTag ? kSelectReplaceEvent : kSelectEvent, std::to_string(mIndex));
        });
    }
}

void LuckyEquipItemSAComponent::ShowEquipInfo() const {
    offer::OpenRewardDetail(mData);
}

void LuckyEquipItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ LuckyEquipItemSAComponent:]{0}", text);
}

REGISTER_CLASS(EquipSeItemSAComponent, Component);
REGISTER_CLASS(LuckyEquipItemSAComponent, Component);
