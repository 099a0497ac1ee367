/*
 * Fills a pooled view from a crystal record and answers clicks on it. InitWithData may run many
 * times on one view, so it sets the pictures, texts, count and click state anew each time. It
 * needs the level pattern that OnCreate reads, and a record that is not null, which
 * CreateCrystalFromPool checks first.
 */
#include "ui/widgets/items/ItemCrystal.h"

#include "data/equipment/CrystalData.h"
#include "engine/core/data/Register.h"
#include "engine/ui/controls/Button.h"
#include "framework/NotBuiltYet.h"
#include "framework/pools/PoolManager.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Manager.h"
#include "game/sync/EquipmentCatalogue.h"
#include "ui/widgets/items/ItemLook.h"

Handle<ItemCrystal> ItemCrystal::CreateCrystalFromPool(const std::shared_ptr<CrystalData>& record) {
    if (!record) return nullptr;
    const Handle<Node> node = FromPool(118);
    const Handle<ItemCrystal> view = node ? node->GetComponent<ItemCrystal>() : nullptr;
    if (view) view->InitWithData(record);
    return view;
}

void ItemCrystal::OnCreate() {
    mLvStr = ItemLook::FormatOf(mTextLv);
}

void ItemCrystal::InitWithData(const std::shared_ptr<CrystalData>& record) {
    mBaseData = record;
    mData = record;
    ItemLook::ShowGlyph(*mIcon, ItemLook::GlyphOf(*record));
    // Replaces the sign of the kind when a sprite comes; the icon then takes that sprite's native
    // size and its node is turned on.
    record->GetIcon(ItemLook::Into(mIcon, true, true));
    mNumTxt->SetText(Format("x{0}", record->mCount_));
    mTextLv->SetText(Format(mLvStr, record->mLevel_));
    // The frame for the quality shows at once, and the catalogue's picture takes its place if
    // there is one.
    ItemLook::ShowQualityFrame(*mBg, record->mQualityType_);
    Running<EquipmentCatalogue>().GetBackIconByType(record->mQualityType_, ItemLook::Into(mBg));
    mNumTxt.SetActive(true);
    Place();
    SetClickEnable(true);
}

void ItemCrystal::SetClickEnable(bool tag) {
    if (const auto button = GetComponent<Button>()) button->SetInteractable(tag);
    if (const auto events = GetComponent<UI_EventExtend>()) events->SetEnabled(tag);
}

void ItemCrystal::SetCountShow(bool isShow) {
    if (isShow == mIsShowCount_) return;
    mIsShowCount_ = isShow;
    mNumTxt.SetActive(isShow);
}

void ItemCrystal::HideCountText(bool isHide) {
    mNumTxt.SetActive(!isHide);
}

void ItemCrystal::PoolStore() {
    // With the record gone, the click listener, which stays on the button, returns at its first
    // check.
    mData = nullptr;
    if (const auto pool = PoolManager::GetInstance()) pool->StoreObject(GetNode(), true);
}

void ItemCrystal::OnStart() {
    if (const auto button = GetComponent<Button>()) {
        button->OnClick.Add(this, [this] {
            if (!mData) return;
            const auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_CrystalCore_Popup");
            NotBuiltYet(popup ? "UI_CrystalCore_Popup::InitWithData" : "UI_CrystalCore_Popup", AskedBy::ePlayer);
        });
    }
}

void ItemCrystal::OnDestroy() {
    ForgetInPool();
}

REGISTER_CLASS(ItemCrystal, ItemShow);
