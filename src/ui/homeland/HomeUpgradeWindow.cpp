/*
 * Carries out upgrades of a homeland unit for a window that supplies the record, the unit, the
 * costs and the labels through calls such as Record(), Unit() and CostAt(). RefreshCosts stores
 * the price of the next level; a tap or a hold runs UpgradeStep, which checks that stored price,
 * pays it from the local storage, raises the record and starts the animation. RefreshCosts must
 * therefore have run before the first step. The steps and sums gathered on the way are handed out
 * by TakePending as a Pending, whose Undo takes the levels back and returns the goods still owed.
 */
#include "ui/homeland/HomeUpgradeWindow.h"

#include <algorithm>

#include "data/homeland/HomelandUnit.h"
#include "data/items/ItemData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/SpriteSheet.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/GameSounds.h"
#include "game/modes/WorldBossWeek.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/ShortageOffers.h"
#include "game/payments/ChargeType.h"
#include "game/session/Counts.h"
#include "game/session/HangarRequests.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/Tips.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/widgets/cells/HomelandRowCells.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

constexpr int kNotEnoughMaterialTip = 5;
constexpr int kUpgradeHintTip = 156;
// Tips of the stat lines.
constexpr int kHpText = 0;
constexpr int kAttackText = 1;
constexpr std::string_view kShortageOffer = "up_equipment_shortage_coins";
constexpr float kGrownScale = 1.2f;
constexpr float kTapPause = 0.6f;
constexpr float kTapGrowSeconds = 0.2f;
// Shorter than a tap's, because the steps of a hold do not wait for the label to finish.
constexpr float kHoldGrowSeconds = 0.1f;

/// The label grows, the sound plays and the label is redrawn at the peak, and it shrinks back.
Tween Pop(Component& owner, const Handle<Node>& label, float seconds, std::function<void()> redraw) {
    return Tween(&owner)
        .Append(Tween(&owner).Scale(label, kGrownScale, seconds).SetEase(Ease::eOutSine))
        .AppendCallback([redraw = std::move(redraw)] {
            Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_UpEquip_String);
            if (redraw) redraw();
        })
        .Append(Tween(&owner).Scale(label, 1.f, seconds).SetEase(Ease::eInSine));
}

}  // namespace

// Works from the snapshot alone, so it does not need the window to be open still. Levels are
// subtracted, not reset to a remembered value, so later steps survive: a record raised from 10 to
// 13 before the snapshot and to 15 after it goes back to 12.
void HomeUpgradeWindow::Pending::Undo() const {
    if (record) record->mLv_ -= levels;
    // A total that came with another answer, as after a link that went down, holds none of these costs.
    const UpgradeBatches::Unsettled owed = UpgradeBatches::StillUnsettled(unsettled, materialType);
    Storage& storage = Running<Storage>();
    storage.AddItemToStorage(ItemType::eGold, owed.gold, true);
    if (materialType != ItemType::eNone) storage.AddItemToStorage(materialType, owed.material, true);
}

// The row number of the unit's upgrade material is itself the ItemType value. A negative row, or
// no unit, means that no material is used, and callers must test for eNone before looking it up in
// the storage.
ItemType HomeUpgradeWindow::MaterialType() const {
    const HomelandUnit* unit = Unit();
    return unit && unit->mUpgradeUse_.row >= 0 ? static_cast<ItemType>(unit->mUpgradeUse_.row) : ItemType::eNone;
}

// One level's upgrade. All checks come before the first spending, so a step is paid in full or not
// at all. Material is checked before gold, so a player short of both hears of the material first.
void HomeUpgradeWindow::UpgradeStep(bool longPress) {
    const auto record = Record();
    const HomelandUnit* unit = Unit();
    if (!record || !unit || record->mLv_ >= unit->mMaxLevel_) return;
    // Runs for a step that then fails for want of goods too, but not for a unit at its maximum
    // level.
    OnStepTried();
    Tips& tips = Running<Tips>();
    const ItemType material = MaterialType();
    const int held = material == ItemType::eNone ? 0 : Running<Storage>().GetStorageItemByType(material)->mCount_;
    if (held < mCostMaterialCount_) {
        // The hold is stopped first; otherwise it would go on calling this step and repeat the
        // tip.
        if (mPress_) mPress_->ForceStopPress();
        tips.ShowTips(kNotEnoughMaterialTip, true, {}, false, -1);
        return OnMaterialShort();
    }
    if (Running<Wallet>().GoldCount() < mCostGoldCount_) {
        if (mPress_) mPress_->ForceStopPress();
        return OfferGoldForUpgrade(kShortageOffer, Manager<HangarRequests>().mRemotePackage_up_equipment_shortage_coins,
                                   Manager<BehaviourOffers>().mPopUpEquipRemotePackTag_);
    }
    Storage& storage = Running<Storage>();
    storage.ConsumeStorageItem(ItemType::eGold, mCostGoldCount_, true);
    storage.ConsumeStorageItem(material, mCostMaterialCount_, true);
    record->Upgrade();
    ++mStepsTaken_;
    // The sums must be taken before RefreshUI, because a redraw through RefreshCosts replaces both
    // prices with those of the new level. Steps of 300 and then 320 gold add up to 620.
    mTempCostGoldCount_ += mCostGoldCount_;
    mTempCostMaterialCount_ += mCostMaterialCount_;
    UpgradeBatches::Spend(mUnsettled_, mCostGoldCount_, material, mCostMaterialCount_);
    RefreshUI();
    StartRoutine(ShowLevelUp(longPress), "ShowLevelUp");
    // The hint is for players who tap many times instead of holding. The count is compared for
    // equality, so it shows once in a run of taps, and a hold starts the count again.
    if (longPress) {
        mClickUpdateTimes_ = 0;
    } else if (++mClickUpdateTimes_ == kHintClicks) {
        tips.ShowTips(kUpgradeHintTip, true, {}, false, -1);
    }
}

// Besides drawing, this sets the prices that UpgradeStep will spend and the material that
// WireMaterial's popup opens with, so it has to run after each change of level. Any of the views
// may be null; the stored values are set all the same.
void HomeUpgradeWindow::RefreshCosts(Handle<Text> coin, Handle<Text> material, Handle<Node> hint,
                                     Handle<Button> upgrade) {
    const auto record = Record();
    if (!record) return;
    const Cost cost = CostAt(record->mLv_);
    mCostGoldCount_ = cost.gold;
    mCostMaterialCount_ = cost.material;
    const int gold = Running<Wallet>().GoldCount();
    if (coin) {
        // Only a price above the gold held turns red; holding exactly the price is enough, as in
        // UpgradeStep.
        coin->SetText(gold < mCostGoldCount_ ? Format("<color=#FF0000>{0}</color>", Counts::CountText(mCostGoldCount_))
                                             : Counts::CountText(mCostGoldCount_));
    }
    const ItemType type = MaterialType();
    // Stays null for a unit without a material, and the amount held then counts as 0, which still
    // covers a cost of 0.
    mMaterialData_ = type == ItemType::eNone ? nullptr : Running<Storage>().GetStorageItemByType(type);
    const int held = mMaterialData_ ? mMaterialData_->mCount_ : 0;
    if (material) {
        const std::string name = mMaterialData_ ? mMaterialData_->mName_() : std::string();
        const std::string pattern =
            held < mCostMaterialCount_ ? ItemLook::ShortOfFormat(mUpgradeUseStr_) : mUpgradeUseStr_;
        material->SetText(Localizer::GetARText(Format(pattern, name, held, mCostMaterialCount_), *material));
    }
    const bool affordable = held >= mCostMaterialCount_ && gold >= mCostGoldCount_;
    if (hint) hint->SetActive(affordable);
    // Short of either, the button greys but still answers a tap, which says what is lacking and where to get it.
    if (upgrade) button_look::ShowCanAct(upgrade->GetNode(), affordable);
}

std::string HomeUpgradeWindow::StatText(int showText, int value, int gain, bool withGain) {
    // The figures read as the defence page writes a defender's: "81,800", and "198K" from six digits on.
    const std::string text = Format(Tips::GetShowText(showText), WorldBossWeek::Numdispose(std::to_string(value)));
    return withGain ? Tips::WithNextLevelGain(text, WorldBossWeek::Numdispose(std::to_string(gain))) : text;
}

// Draws the figure for the record's present level. The next level's gain is left off at the
// maximum level even when asked for, since no further level would bring it.
void HomeUpgradeWindow::DrawStat(Handle<Text> label, Stat stat, bool withGain) const {
    const HomelandUnit* unit = Unit();
    const std::shared_ptr<HL_DataBase> record = Record();
    if (!label || !unit || !record) return;
    const int level = record->mLv_;
    const bool attack = stat == Stat::eAttack;
    const std::string text =
        StatText(attack ? kAttackText : kHpText, attack ? unit->GetAtkValue(level) : unit->GetHpValue(level),
                 attack ? unit->mAtkIncrease_ : unit->mHpIncrease_, withGain && level < unit->mMaxLevel_);
    label->SetText(Localizer::GetARText(text, *label));
}

void HomeUpgradeWindow::DrawLevelLine(Handle<Text> label) const {
    const HomelandUnit* unit = Unit();
    const std::shared_ptr<HL_DataBase> record = Record();
    if (label && unit && record) label->SetText(Format(mLvStr_, record->mLv_, unit->mMaxLevel_));
}

// When there is a ButtonExtension it receives both taps and holds, and the button's own OnClick is
// left unwired, so that one tap cannot count as two steps. mPress_ is kept for UpgradeStep to stop
// a hold, and is null without an extension.
void HomeUpgradeWindow::WireUpgradeButton(Handle<Button> button, Handle<ButtonExtension> press) {
    mPress_ = press;
    if (press) {
        press->onClick.Add(this, [this, button] {
            // The tap comes from the extension, not from the button, so the lock that EnableBtns
            // sets has to be asked for here.
            if (button && button->IsInteractable()) UpgradeStep(false);
        });
        press->onPress.Add(this, [this] { UpgradeStep(true); });
    } else if (button) {
        button->OnClick.Add(this, [this] { UpgradeStep(false); });
    }
}

void HomeUpgradeWindow::WireMaterial(Handle<Button> item, Handle<Image> icon) {
    const ItemType material = MaterialType();
    if (icon && material != ItemType::eNone) {
        const auto stock = Running<Storage>().GetStorageItemByType(material);
        ItemLook::ShowGlyph(*icon, ItemLook::GlyphOf(*stock));
        stock->GetIcon(ItemLook::Into(icon));
    }
    if (!item) return;
    item->OnClick.Add(this, [this] {
        // Read at the moment of the click, not captured, so the popup gets the material found by
        // the latest RefreshCosts.
        if (!mMaterialData_) return;
        if (const auto popup =
                UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName))
            popup->InitWithData(mMaterialData_, true);
    });
}

// Redraws after a purchase that can change what the window can afford. Gold is listed here because
// each upgrade may cost it; the packs for the material differ by window, so the caller names them.
// An id that is not a number is ignored.
void HomeUpgradeWindow::RefreshOnPayment(const std::string& payId, std::initializer_list<int> materialPacks) {
    const auto id = TryParse<int>(payId);
    if (!id) return;
    const int type = Running<ChargePoints>().GetChargeInfoTypeFromPayId(*id);
    const auto gold = {static_cast<int>(ChargeType::eSupplyGold), static_cast<int>(ChargeType::eRescueGoldCoins1),
                       static_cast<int>(ChargeType::eRescueGoldCoins2)};
    if (std::ranges::find(gold, type) != gold.end() || std::ranges::find(materialPacks, type) != materialPacks.end())
        RefreshUI();
}

// Copies the running totals and resets none of them.
HomeUpgradeWindow::Pending HomeUpgradeWindow::TakePending() const {
    return {Record(), mStepsTaken_, mTempCostGoldCount_, mTempCostMaterialCount_, MaterialType(), mUnsettled_};
}

void HomeUpgradeWindow::RefreshAfter(bool needRefresh, const char* event) {
    if (needRefresh && HasManager()) UI_Manager::Refresh(event);
}

// For an event that may outlast its window. While the window lives the refresh is only noted in
// its flag; once it is gone there is nobody to act on the flag, so the refresh goes out directly.
void HomeUpgradeWindow::RefreshWhenGone(Handle<HomeUpgradeWindow> window, const char* event) {
    if (window) {
        window->mIsNeedRefresh_ = true;
    } else if (HasManager()) {
        UI_Manager::Refresh(event);
    }
}

void HomeUpgradeWindow::ShowIcon(Image& image, const std::shared_ptr<SpriteSheet>& atlas, std::string_view path) {
    // Until the home base's atlases are loaded the laid-out sign of the kind stays.
    if (const auto sprite = atlas ? atlas->Find(IconNameOfPath(path)) : nullptr) image.SetSprite(sprite);
}

void HomeUpgradeWindow::EnableBtns(bool enable) {
    for (const Handle<Button>& button : LockedByTap())
        if (button) button->SetInteractable(enable);
}

Routine HomeUpgradeWindow::ShowLevelUp(bool longPress) {
    if (const Handle<Node> anchor = ParticleAnchor(); anchor && mLevelUpParticle_) {
        mLevelUpParticle_->SetPosition(anchor->Position());
        // Switching off and on restarts an effect that is still active from the step before;
        // switching on alone would change nothing.
        mLevelUpParticle_->SetActive(false);
        mLevelUpParticle_->SetActive(true);
    }
    const Handle<Node> level = LevelLabel();
    // A hold plays only the short pop of the level label and leaves without waiting or locking, so
    // the next step can follow at once.
    if (longPress) {
        if (level) Pop(*this, level, kHoldGrowSeconds, [this] { DrawLevel(); });
        co_return;
    }
    // A tap locks the buttons until the whole show has ended: the pause, the level label and then
    // each stat line in turn. With a level label and two stat lines that is 0.6 + 3 × 0.4 = 1.8
    // seconds.
    EnableBtns(false);
    Tween show = Tween(this).AppendInterval(kTapPause);
    if (level) show.Append(Pop(*this, level, kTapGrowSeconds, [this] { DrawLevel(); }));
    for (auto& [line, redraw] : StatLines()) {
        if (line) show.Append(Pop(*this, line, kTapGrowSeconds, redraw));
    }
    co_await show;
    EnableBtns(true);
}

void HomeUpgradeWindow::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    // A window on its way out takes no more taps: a step or a second move of a unit that its last tap has moved
    // would be asked of the server for what is no longer there.
    EnableBtns(false);
    // A UI_Window plays its way out by RunOutAction; without that component the window closes
    // directly.
    if (const auto window = GetComponent<UI_Window>()) {
        window->RunOutAction();
    } else {
        Close();
    }
}

REGISTER_CLASS(HomeUpgradeWindow, UI_WindowBase, mLevelUpParticle_);
