// The part of BattleDrops that keeps track of the pick-ups on the field.

#include "battle/field/DropExp.h"
#include "battle/field/DroppedItem.h"
#include "battle/field/ItemObject.h"
#include "battle/objects/PooledEffect.h"
#include "data/items/BaseItemData.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/drops/CollectedItems.h"
#include "game/flow/show/GameSounds.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleTally.h"

namespace {

// Searches the whole vector, so a second registration changes nothing and returns false. The gem
// counter relies on that result to count a gem once.
template <class T>
bool Register(std::vector<Handle<T>>& set, Handle<T> pickup) {
    if (std::ranges::find(set, pickup) != set.end()) return false;
    set.push_back(pickup);
    return true;
}

}  // namespace

void BattleDrops::RegisterDropItemObjectInBattleScene(Handle<ItemObject> pickup) {
    Register(mRegisterItemObjectSet_, pickup);
}

void BattleDrops::AddDropItemObjectInBattleScene(Handle<ItemObject> pickup) {
    // The erase is also the check: a pick-up that was never registered, or is booked already, ends
    // here and can't be granted twice.
    if (std::erase(mRegisterItemObjectSet_, pickup) == 0) return;
    pickup->mItem_->mDropType_ = 0;
    Manager<CollectedItems>().AddDropItemInBattleScene(pickup->mItem_, false);
    UI_Manager::Refresh("RefreshDropInfo");
}

void BattleDrops::CollectAllDropItemObject() {
    // Empty handles go first, because the loop below dereferences each one.
    std::erase_if(mRegisterItemObjectSet_, [](const auto& pickup) { return !pickup; });
    for (const auto& pickup : mRegisterItemObjectSet_) pickup->Collect();
}

bool BattleDrops::RegisterDropGoldObjectInBattleScene(Handle<DroppedItem> coin) {
    return Register(mRegisterGoldObjectSet_, coin);
}

void BattleDrops::RemoveDropGoldFromSetAndAddDropGoldInBattleScene(Handle<DroppedItem> coin) {
    if (!coin) return;
    if (std::erase(mRegisterGoldObjectSet_, coin) > 0) {
        Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_GoldPick_String);
        // A registered coin in another state still leaves the set and plays the sound, but adds no
        // gold.
        if (coin->mCurrentState_ == DroppedItem::State::mCollected) mPlayerGoldInBattleScene_ += coin->mValue_;
    }
    // The refresh and the return to the pool also happen for a coin that is not registered; only
    // the sound and the credit depend on the erase.
    UI_Manager::Refresh("UpdateBattleUI_GoldAndExp", ToText(GetPlayerGoldInBattleScene()));
    PooledEffect::Store(coin->GetNode());
}

void BattleDrops::KeepFallenGold(Handle<DroppedItem> coin) {
    // The value is set aside here, not credited; the next call-in adds it to the player's gold.
    if (std::erase(mRegisterGoldObjectSet_, coin) > 0) mFallenGold_ += coin->mValue_;
}

void BattleDrops::ColletAllDropGoldObject() {
    // Reads the store and empties it in one step, so a second call-in can't add the same coins
    // again.
    mPlayerGoldInBattleScene_ += std::exchange(mFallenGold_, 0);
    // Returning true takes a coin out of the set. Empty handles go without credit. A coin whose
    // Collect succeeds stays registered, so that its arrival can credit it; one that refuses is
    // credited now. With 5 gold fallen and a refusing coin worth 3, the player gets 8 at once.
    std::erase_if(mRegisterGoldObjectSet_, [this](const Handle<DroppedItem>& coin) {
        if (!coin) return true;
        if (coin->Collect()) return false;
        mPlayerGoldInBattleScene_ += coin->mValue_;
        return true;
    });
}

bool BattleDrops::RegisterDropExpObjectInBattleScene(Handle<DropExp> gem) {
    if (!Register(mRegisterExpObjectSet_, gem)) return false;
    ++mWillGetExpCount_;
    return true;
}

void BattleDrops::RemoveDropExpFromSetAndAddDropGoldInBattleScene(Handle<DropExp> gem) {
    if (std::erase(mRegisterExpObjectSet_, gem) == 0) return;
    PooledEffect::Store(gem->GetNode());
    // Goes up by one for each gem that was still registered, whatever the gem is worth.
    ++Running<BattleTally>().mExpInBattle_;
}
