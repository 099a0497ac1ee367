/*
 * Fills the slots of a platform from the layout stored under mPlatformIndex, and later gives the
 * cannons their strength. OnStart hands the cannons to the slots and counts them, and
 * AllCannonIsLoadDone compares that count with the slots that report a cannon. SetEnemyAttribute
 * passes over slots without a cannon, so it belongs after that check has turned true.
 */
#include "battle/field/homeland/HL_AutoCreateCannon.h"

#include "battle/enemies/Enemy.h"
#include "battle/field/homeland/HL_Platform.h"
#include "battle/field/homeland/HL_PlatformItem.h"
#include "data/homeland/HomelandCannonData.h"
#include "data/homeland/HomelandPlatformData.h"
#include "engine/core/data/Register.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/sync/catalogues/HomelandCatalogue.h"

namespace {

std::shared_ptr<HL_PlatformConfigData> DeckAt(int position) {
    return FindOrEmpty(Manager<HomelandLayouts>().mHLInGamePlatformConfigDataDic_, position);
}

void SetBoostedStrength(Enemy& cannon, int attack, int hp) {
    using enum ItemType;
    const HomelandBoosters& boosters = Manager<HomelandBoosters>();
    // The boosters work on the sum of platform and cannon: 100 and 50 come in as 150.
    attack = boosters.Boosted(attack, eBooster_CannonAtk1, eBooster_CannonAtk3, "qvr --- cannon atk:");
    hp = boosters.Boosted(hp, eBooster_CannonBlood1, eBooster_CannonBlood3, "qvr --- cannon hp:");
    cannon.SetAttackValue(static_cast<float>(attack));
    cannon.SetMaxHp(hp);
    // The same number as the maximum, so the cannon starts at full health.
    cannon.SetHp(hp);
}

}  // namespace

void HL_AutoCreateCannon::OnStart() {
    mHLPlatform_ = GetComponent<HL_Platform>();
    const auto deck = DeckAt(mPlatformIndex);
    if (!mHLPlatform_ || !deck) return;
    const auto& slots = mHLPlatform_->mBatteryList_;
    // Starts with the whole layout and drops by one for each cannon refused below. Of 5 with one
    // bad slot, 4 are waited for; without the decrement the count could never be reached.
    mCannonCount_ = std::ssize(deck->mHL_CannnonConfigDataList_);
    for (const auto& cannon : deck->mHL_CannnonConfigDataList_) {
        const int slot = cannon->mEquipBatteryIndex_;
        if (slot >= 0 && slot < std::ssize(slots) && !slots[slot]->IsPutCannon()) {
            slots[slot]->CreateCannonObject(cannon);
        } else {
            // The layout is another player's, and must not be able to hold the raid up.
            Log::Warning(Format("Deck {0} has no free slot {1}", mPlatformIndex, slot));
            --mCannonCount_;
        }
    }
}

bool HL_AutoCreateCannon::AllCannonIsLoadDone() const {
    const auto isArmed = [](const Handle<HL_PlatformItem>& slot) { return slot->IsPutCannon(); };
    // A platform without a deck in the layout keeps a count of 0, and so is done as long as no
    // slot holds a cannon.
    return mHLPlatform_ && std::ranges::count_if(mHLPlatform_->mBatteryList_, isArmed) == mCannonCount_;
}

void HL_AutoCreateCannon::SetEnemyAttribute() const {
    const auto deck = DeckAt(mPlatformIndex);
    if (!mHLPlatform_ || !deck || !deck->mPlatformData_) return;
    const auto platform = Running<HomelandCatalogue>().GetHomelandPlatformData(deck->mPlatformData_->mDataIndex_);
    if (!platform) return;
    const int platformLevel = deck->mPlatformData_->mLv_;
    for (const Handle<HL_PlatformItem>& slot : mHLPlatform_->mBatteryList_) {
        const Handle<Enemy> cannon = slot->GetEnemyCannon();
        // Tested before the slot's cannon data is read, which is used below without a further
        // check.
        if (!cannon) continue;
        const HomelandCannonData& kind = *slot->mHomelandCannonData_;
        const int level = slot->GetCannonData()->mLv_;
        SetBoostedStrength(*cannon, platform->GetAtkValue(platformLevel) + kind.GetAtkValue(level),
                           platform->GetHpValue(platformLevel) + kind.GetHpValue(level));
    }
}

REGISTER_CLASS(HL_AutoCreateCannon, Component, mPlatformIndex);
