#include "game/flow/effects/CollectPopUps.h"

#include "data/items/ItemData.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/ending/BattleResult.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/Storage.h"
#include "game/state/battle/BattleTally.h"
#include "game/sync/RewardWindows.h"

namespace {

constexpr float kGoldDelaySeconds = 0.5f;

bool HasCounter(ItemType type) {
    return type == ItemType::eGold || type == ItemType::eDiamond || type == ItemType::ePower || type == ItemType::eExp;
}

}  // namespace

Handle<UI_WindowBase> CollectPopUps::ShowItemCollectEffect(ItemType type, int count, bool showTitle, bool addToStorage,
                                                           std::string eventName) {
    const Handle<UI_WindowBase> window = Rewards().ShowCollected(type, count, showTitle, addToStorage, eventName);
    if (!window && addToStorage) {
        // No flight can carry them in this scene: the goods must not be lost with the effect.
        Running<Storage>().AddBaseItemToStorage(ItemData::Create(type, count), false, eventName);
    }
    if (type == ItemType::ePower) Manager<SessionServices>().DoStaminaRecallNotice();
    return window;
}

Handle<UI_WindowBase> CollectPopUps::ShowGotItemPop(Goods data, std::string diamondEventName) {
    const Handle<UI_WindowBase> window = Rewards().ShowGotItems(data, true, true, diamondEventName);
    if (!window) {
        // As in a scene without the pop-up's layer: the goods must not be lost with the window.
        Storage& storage = Running<Storage>();
        for (const auto& record : data) storage.AddBaseItemToStorage(record, false, diamondEventName);
    }
    return window;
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
    if (!Rewards().FlyToStorage(goods, addToStorage) && addToStorage) {
        Storage& storage = Running<Storage>();
        for (const auto& record : goods) storage.AddBaseItemToStorage(record, false);
    }
}

Routine CollectPopUps::ShowGoldOfLastBattle() {
    co_await Seconds(kGoldDelaySeconds);
    int& gold = Running<BattleTally>().mGoldInBattle_;
    if (gold < 1 || Manager<SavedBattle>().mInBattleTag_) co_return;
    // A window that covers the menu's counters needs the pop-up's own. The new stage's window counts from the
    // moment the battle unlocked it, so that coins launched just before it opens do not cross it on their way up.
    const bool isCovered = UI_Manager::GetInstance()->GetWindow("UI_StageUnlocked", UILayer::kPopUp) ||
                           Manager<SessionFlags>().IsTurialPlaneGiftExist || Manager<BattleResult>().IsUnluckStage ||
                           Rewards().MenuAnnouncesNewStage();
    const Handle<UI_WindowBase> window = ShowItemCollectEffect(ItemType::eGold, gold, isCovered, false);
    if (window && isCovered) Rewards().BurstFromBar(window);
    gold = 0;
}
