#include "game/flow/effects/CollectPopUps.h"

#include "data/items/ItemData.h"
#include "framework/NotBuiltYet.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/SavedBattle.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/battle/BattleTally.h"

namespace {

constexpr float kGoldDelaySeconds = 0.5f;

bool HasCounter(ItemType type) {
    return type == ItemType::eGold || type == ItemType::eDiamond || type == ItemType::ePower || type == ItemType::eExp;
}

}  // namespace

void CollectPopUps::ShowItemCollectEffect(ItemType type, int count, bool showTitle, bool addToStorage,
                                          std::string eventName) {
    if (OpenBattleWindow("UI_CollectItem", UILayer::kTopMost)) NotBuiltYet("UI_CollectItem::InitWithData");
    if (type == ItemType::ePower) Manager<SessionServices>().DoStaminaRecallNotice();
}

void CollectPopUps::ShowItemCollectEffect(const Goods& goods, bool showTitle, bool addToStorage) {
    Goods others;
    for (const auto& record : goods) {
        const auto item = std::dynamic_pointer_cast<ItemData>(record);
        if (item && HasCounter(item->mItemType_)) {
            ShowItemCollectEffect(item->mItemType_, item->mCount_, showTitle, addToStorage);
        } else {
            others.push_back(record);
        }
    }
    ShowItemFlyToStorageEffect(others, addToStorage);
}

void CollectPopUps::ShowItemFlyToStorageEffect(const Goods& goods, bool addToStorage) {
    if (UI_Manager::GetInstance()->IsWindowExist("UI_MainMenu")) NotBuiltYet("UI_MainMenu::ShowItemFlyToStorageEffect");
}

Routine CollectPopUps::ShowGoldOfLastBattle() {
    co_await Seconds(kGoldDelaySeconds);
    int& gold = Running<BattleTally>().mGoldInBattle_;
    if (gold < 1 || Manager<SavedBattle>().mInBattleTag_) co_return;
    // A window that covers the menu's counters needs the pop-up's own.
    const bool isCovered = UI_Manager::GetInstance()->GetWindow("UI_StageUnlocked", UILayer::kPopUp) ||
                           Manager<SessionFlags>().IsTurialPlaneGiftExist;
    ShowItemCollectEffect(ItemType::eGold, gold, isCovered, false);
    gold = 0;
}
