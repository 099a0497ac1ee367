/*
 * Fills a pooled equipment view and decides what a click on it does. An owner calls InitWithData
 * first and sets the state badge, the click flags, the chat field and the crystal badge after it,
 * because InitWithData resets them. OnClick tries the modes in a fixed order: the chat link, then
 * the description, then the equipment popup. All of them act on mData, which PoolStore clears.
 */
#include "ui/widgets/items/ItemEquip.h"

#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/hangar/UI_Material_Popup.h"

#include <nlohmann/json.hpp>

#include "chat/VTChatManager.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/CrystalInlaidData.h"
#include "engine/core/data/Register.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/InputField.h"
#include "framework/pools/PoolManager.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Manager.h"
#include "game/state/equipment/WornEquipment.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/text/EmojiText.h"

Handle<ItemEquip> ItemEquip::CreateItemEquipFromPool(const std::shared_ptr<BaseEquipmentData>& record) {
    if (!record) return nullptr;
    const Handle<Node> node = FromPool("Item_Equip");
    const Handle<ItemEquip> view = node ? node->GetComponent<ItemEquip>() : nullptr;
    if (view) view->InitWithData(record);
    return view;
}

void ItemEquip::OnCreate() {
    // Kept from the start because SetLevel and SetLvText replace the label's text.
    lvStr = ItemLook::FormatOf(mLvTxt);
}

void ItemEquip::InitWithData(const std::shared_ptr<BaseEquipmentData>& record) {
    mBaseData = record;
    mData = record;
    // Without a record the pictures and the level are left alone, but the resets below still run.
    if (record) {
        SetLevel(record->mLv_);
        // Undoes ShowCrystalCore from an earlier use of the view, which hides the slot's mark and
        // turns on a badge.
        mTypeIcon.SetActive(true);
        for (const auto& badge : mCrystalCoreLevelList)
            if (badge) badge->SetActive(false);
        ItemLook::EquipmentPicture{mBackIcon,     mTypeBackIcon, mTypeIcon, mSuitTypeBackIcon,
                                   mSuitTypeIcon, mIcon,         mSkillBg,  mSkillIcon}
            .Draw(*record);
    }
    Place();
    SetClickEnable(true);
    SetEquipState(EquipState::eNormal);
    mShowDecribtion = false;
    mJustShowTag = false;
    mOtherEquipTag = false;
    mChatInputField_ = nullptr;
    // SetShowDescribtion hides this mark and the level, so both come back for the new piece.
    mTypeBackIcon.SetActive(true);
    mLvTxt.SetActive(true);
}

void ItemEquip::SetLevel(int level) {
    mLvTxt->SetText(Format(lvStr, level));
}

void ItemEquip::SetEquipState(EquipState state) {
    // At most one of the three tips matches; eNormal matches none, so it hides them all.
    mTipsNew.SetActive(state == EquipState::eNew);
    mTipsEquip.SetActive(state == EquipState::eEquip);
    mTipsUpgrade.SetActive(state == EquipState::eUpgrade);
}

void ItemEquip::SetClickEnable(bool tag) {
    if (const auto button = GetComponent<Button>()) button->SetInteractable(tag);
    if (const auto events = GetComponent<UI_EventExtend>()) events->SetEnabled(tag);
}

void ItemEquip::HideCountText(bool isHide) {
    mLvTxt.SetActive(!isHide);
}

void ItemEquip::SetBackgroundVisible(bool visible) {
    if (const auto image = GetComponent<Image>()) image->SetEnabled(visible);
}

void ItemEquip::SetRaycastTarget(bool catches) {
    if (const auto image = GetComponent<Image>()) image->SetHitTarget(catches);
}

void ItemEquip::SetShowDescribtion(bool show) {
    mShowDecribtion = show;
    mTypeBackIcon.SetActive(false);
    mLvTxt.SetActive(false);
}

void ItemEquip::PoolStore() {
    mData = nullptr;
    if (const auto pool = PoolManager::GetInstance()) pool->StoreObject(GetNode(), true);
}

void ItemEquip::ShowCrystalCore() {
    // A piece that is not worn has no slot whose crystals could count.
    if (mEquipedPos == EquipGoodPos::eNone) return;
    const auto& sockets = Running<WornEquipment>().mCrystalInlaidDic_;
    const auto found = sockets.find(static_cast<int>(mEquipedPos));
    if (found == sockets.end() || !found->second) return;
    const CrystalInlaidData& set = *found->second;
    // The thresholds are total levels in rising order; the badge is the last one reached.
    int reached = 0;
    for (const auto& [threshold, skill] : set.mLevelExtraSkillDic_) {
        if (threshold > set.mTotalLevel_) break;
        ++reached;
    }
    // With thresholds 10, 20 and 30 and a total of 25, two are reached and badge 1 shows. With a
    // total of 5 none is reached, and the -1 passed on changes nothing.
    ShowCrystalCore(reached - 1);
}

void ItemEquip::ShowCrystalCore(int coreIdx) {
    // Returns before the slot's mark is hidden, so a slot below the first threshold keeps it.
    if (coreIdx < 0) return;
    mTypeIcon.SetActive(false);
    for (int i = 0; i < static_cast<int>(mCrystalCoreLevelList.size()); ++i)
        if (mCrystalCoreLevelList[i]) mCrystalCoreLevelList[i]->SetActive(i == coreIdx);
}

Json ItemEquip::CreateEquipJson() const {
    // OnClick builds this object both to ask for a repeat and to send it, so a changed key affects
    // both. Without a record each value is 0.
    Json link = Json::object();
    link["equipType"] = mData ? mData->mDataTypeIndex_ : 0;
    link["equipIndex"] = mData ? mData->mDataIndex_ : 0;
    link["equipLv"] = mData ? mData->mLv_ : 0;
    link["suitIndex"] = mData ? mData->mSuitIndex_ : 0;
    return link;
}

Routine ItemEquip::WaitForSprite(std::function<std::shared_ptr<Sprite>()> getter) {
    // The getter is taken by value, so the coroutine keeps its own copy across the frames. There
    // is no limit on the waiting: the routine ends only when a sprite comes.
    co_await NextFrame();
    while (!getter()) co_await NextFrame();
}

void ItemEquip::OnStart() {
    if (const auto button = GetComponent<Button>()) button->OnClick.Add(this, [this] { OnClick(); });
}

void ItemEquip::OnClick() {
    if (!mData) return;
    // With a chat field set, a click opens no window. It sends the link only if the field's label
    // is an EmojiText that does not already hold this piece, and returns either way.
    if (mChatInputField_) {
        const Handle<Text> label = mChatInputField_->GetLabel();
        const auto* emoji = label ? dynamic_cast<const EmojiText*>(&*label) : nullptr;
        if (emoji && !emoji->HasRepeatEquipment(CreateEquipJson().dump())) {
            VTChatManager::SendEuqipmentMassage(CreateEquipJson());
        }
        return;
    }
    const auto manager = UI_Manager::GetInstance();
    if (mShowDecribtion) {
        if (const auto popup = manager->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName))
            popup->InitWithEquipData(mData);
        return;
    }
    // A second click while the popup is open leaves that popup as it is.
    if (manager->GetWindow("UI_Equip_Popup", UILayer::kPopUp)) return;
    const auto popup = manager->CreateAndAddWindowByName<UI_Equip_Popup>(UI_Equip_Popup::kName);
    if (!popup) return;
    // Both flags are set before InitWithData, which fills the popup.
    popup->mIsChatShow_ = mJustShowTag;
    popup->mIsOtherPlayerEqTag_ = mOtherEquipTag;
    popup->InitWithData(mData, mEquipedPos);
}

REGISTER_CLASS(ItemEquip, ItemShow, mSkillBg, mSkillIcon, mCrystalCoreLevelList);
