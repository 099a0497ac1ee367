/*
 * Implements the tile shared by crystal cores and homeland cannons, as a template over the
 * record's class. Each concrete view passes its template number to CreateFromPool, which takes a
 * node and fills it through InitWithData; a click then reaches the view's own OpenDetails.
 * OnCreate has to run before the first fill, because it saves the level format that each fill
 * uses.
 */
#include "ui/widgets/items/LevelledItem.h"

#include "data/equipment/CrystalData.h"
#include "data/homeland/HomelandCannonData.h"
#include "engine/core/data/Register.h"
#include "engine/ui/controls/Button.h"
#include "framework/pools/PoolManager.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/session/Counts.h"
#include "game/sync/EquipmentCatalogue.h"
#include "tables/Cannon.h"
#include "ui/hangar/crystal/UI_CrystalCore_Popup.h"
#include "ui/homeland/UI_HomeCannonPop.h"
#include "ui/widgets/items/ItemLook.h"

namespace {
// Registry numbers of the templates. Each must lead to a prototype that carries the matching view,
// or GetComponent finds none and creation returns null.
constexpr int kCrystalTemplate = 118;
constexpr int kCannonTemplate = 123;
}  // namespace

template <class Record>
template <class View>
Handle<View> LevelledItem<Record>::CreateFromPool(int templateIndex, const std::shared_ptr<Record>& record) {
    if (!record) return nullptr;
    const Handle<Node> node = FromPool(templateIndex);
    const Handle<View> view = node ? node->GetComponent<View>() : nullptr;
    if (view) view->InitWithData(record);
    return view;
}

template <class Record>
void LevelledItem<Record>::OnCreate() {
    // Taken before a fill overwrites the label: with a format like "Lv {0}", reading it after a
    // level 5 record would give "Lv 5", with no placeholder left for the next record.
    mLvStr = ItemLook::FormatOf(mTextLv);
}

template <class Record>
void LevelledItem<Record>::InitWithData(const std::shared_ptr<Record>& record) {
    this->mBaseData = record;
    mData = record;
    ItemLook::ShowGlyph(*mIcon, ItemLook::GlyphOf(*record));
    record->GetIcon(ItemLook::Into(mIcon, PictureAtNativeSize(), true));
    mNumTxt->SetText(Counts::TileCountText(record->mCount_));
    mTextLv->SetText(Format(mLvStr, record->mLevel_));
    ItemLook::ShowQualityFrame(*mBg, record->mQualityType_);
    // Aims at the same image as the line above, so the quality frame stands there until this
    // picture arrives.
    Running<EquipmentCatalogue>().GetBackIconByType(record->mQualityType_, ItemLook::Into(mBg));
    mNumTxt.SetActive(true);
    this->Place();
    SetClickEnable(true);
}

template <class Record>
void LevelledItem<Record>::SetClickEnable(bool tag) {
    if (const auto button = this->template GetComponent<Button>()) button->SetInteractable(tag);
    if (const auto events = this->template GetComponent<UI_EventExtend>()) events->SetEnabled(tag);
}

template <class Record>
void LevelledItem<Record>::SetCountShow(bool isShow) {
    if (isShow == mIsShowCount_) return;
    mIsShowCount_ = isShow;
    mNumTxt.SetActive(isShow);
}

template <class Record>
void LevelledItem<Record>::HideCountText(bool isHide) {
    mNumTxt.SetActive(!isHide);
}

template <class Record>
void LevelledItem<Record>::PoolStore() {
    mData = nullptr;
    if (const auto pool = PoolManager::GetInstance()) pool->StoreObject(this->GetNode(), true);
}

template <class Record>
void LevelledItem<Record>::OnStart() {
    if (const auto button = this->template GetComponent<Button>()) {
        // The record is tested at click time, since the handler stays on the button while
        // PoolStore clears mData.
        button->OnClick.Add(this, [this] {
            if (mData) OpenDetails();
        });
    }
}

// The member bodies are in this source file, so other files can link only against the
// instantiations made here; a further record class needs its own line.
template class LevelledItem<CrystalData>;
template class LevelledItem<HomelandCannonData>;

Handle<ItemCrystal> ItemCrystal::CreateCrystalFromPool(const std::shared_ptr<CrystalData>& record) {
    return CreateFromPool<ItemCrystal>(kCrystalTemplate, record);
}

void ItemCrystal::OpenDetails() {
    if (const auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_CrystalCore_Popup>(
            UI_CrystalCore_Popup::kName, UILayer::kPopUp))
        popup->InitWithData(mData, true, -1);
}

Handle<ItemCannon> ItemCannon::CreateCannonFromPool(const std::shared_ptr<HomelandCannonData>& record) {
    return CreateFromPool<ItemCannon>(kCannonTemplate, record);
}

void ItemCannon::OpenDetails() {
    const auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_HomeCannonPop>(UI_HomeCannonPop::kName);
    if (!popup || !mData) return;
    // The popup takes an HL_CannonData, so one is built from the tile's index, level and count.
    auto cannon = std::make_shared<HL_CannonData>();
    cannon->InitData(tables::Cannon::kNumber, mData->mIndex_, mData->mLevel_, mData->mCount_);
    popup->InitWithPop(cannon);
}

REGISTER_CLASS(ItemCrystal, ItemShow);
REGISTER_CLASS(ItemCannon, ItemShow);
