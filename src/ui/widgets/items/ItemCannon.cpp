/*
 * Fills a pooled view from a cannon record and answers clicks on it. OnCreate has to read the
 * level label's pattern before InitWithData formats with it. The record is kept in mBaseData and
 * in mData; the click looks at mData, which PoolStore clears.
 */
#include "ui/widgets/items/ItemCannon.h"

#include "data/homeland/HomelandCannonData.h"
#include "engine/core/data/Register.h"
#include "engine/ui/controls/Button.h"
#include "framework/NotBuiltYet.h"
#include "framework/pools/PoolManager.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Manager.h"
#include "game/sync/EquipmentCatalogue.h"
#include "ui/widgets/items/ItemLook.h"

Handle<ItemCannon> ItemCannon::CreateCannonFromPool(const std::shared_ptr<HomelandCannonData>& record) {
    if (!record) return nullptr;
    const Handle<Node> node = FromPool(123);
    const Handle<ItemCannon> view = node ? node->GetComponent<ItemCannon>() : nullptr;
    if (view) view->InitWithData(record);
    return view;
}

void ItemCannon::OnCreate() {
    mLvStr = ItemLook::FormatOf(mTextLv);
}

void ItemCannon::InitWithData(const std::shared_ptr<HomelandCannonData>& record) {
    mBaseData = record;
    mData = record;
    // The sign of the kind goes on first and stays if the loader gives no sprite. The icon keeps
    // its size, since Into is asked for no native size here.
    ItemLook::ShowGlyph(*mIcon, ItemLook::GlyphOf(*record));
    record->GetIcon(ItemLook::Into(mIcon, false, true));
    mNumTxt->SetText(Format("x{0}", record->mCount_));
    mTextLv->SetText(Format(mLvStr, record->mLevel_));
    ItemLook::ShowQualityFrame(*mBg, record->mQualityType_);
    Running<EquipmentCatalogue>().GetBackIconByType(record->mQualityType_, ItemLook::Into(mBg));
    mNumTxt.SetActive(true);
    Place();
    // A former owner may have turned clicks off, as the description panel does, so each filling
    // turns them on again.
    SetClickEnable(true);
}

void ItemCannon::SetClickEnable(bool tag) {
    if (const auto button = GetComponent<Button>()) button->SetInteractable(tag);
    if (const auto events = GetComponent<UI_EventExtend>()) events->SetEnabled(tag);
}

void ItemCannon::SetCountShow(bool isShow) {
    if (isShow == mIsShowCount_) return;
    mIsShowCount_ = isShow;
    mNumTxt.SetActive(isShow);
}

void ItemCannon::HideCountText(bool isHide) {
    mNumTxt.SetActive(!isHide);
}

void ItemCannon::PoolStore() {
    mData = nullptr;
    if (const auto pool = PoolManager::GetInstance()) pool->StoreObject(GetNode(), true);
}

void ItemCannon::OnStart() {
    if (const auto button = GetComponent<Button>()) {
        // Added here and not in InitWithData, so filling the view again adds no second listener.
        button->OnClick.Add(this, [this] {
            if (!mData) return;
            const auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_HomeCannonPop");
            NotBuiltYet(popup ? "UI_HomeCannonPop::InitWithPop" : "UI_HomeCannonPop", AskedBy::ePlayer);
        });
    }
}

void ItemCannon::OnDestroy() {
    ForgetInPool();
}

REGISTER_CLASS(ItemCannon, ItemShow);
