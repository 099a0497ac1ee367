/*
 * Keeps one stack for each kind of goods in BattleDrops and raises its count with every further
 * pickup. AddDropItemInBattleScene also passes the goods on: to the score report when TCP is in
 * use, to the saved battle, and to the timed chests if the item is such a box.
 */
#include "game/flow/drops/CollectedItems.h"

#include "data/items/BaseItemData.h"
#include "framework/collections/Lookup.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/score/BattleScore.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/rewards/TimedChests.h"

namespace {

void NoteForServer(const BaseItemData& item) {
    BattleScore& report = Manager<BattleScore>();
    auto& list = item.mDropType_ != 0 ? report.mNormalLevelInGameShopGoodsList_ : report.mNormalLevelDropGoodsList_;
    // A record of its own, so the report keeps this pickup's count when the stack grows later.
    list.push_back(Storage::CreateBaseItem(item.mDataTypeIndex_, item.mDataIndex_, item.mCount_));
}

void NoteForResume() {
    auto& saved = Manager<SavedBattle>().mDropItemList_;
    // Rebuilt from all stacks, as a pickup may have changed the count of an old entry.
    saved.clear();
    for (const auto& [key, stack] : Running<BattleDrops>().mDroppedDictInBattleScene_) {
        saved.push_back({stack->mDataTypeIndex_, stack->mDataIndex_, stack->mCount_, stack->mDropType_});
    }
}

}  // namespace

// Table 2 and row 5 give 2 * 65536 + 5 = 131077. Rows must stay below 65536, or two kinds would
// share a stack.
int CollectedItems::ItemKey(const BaseItemData& item) {
    return ItemKey(item.mDataTypeIndex_, item.mDataIndex_);
}

void CollectedItems::AddDropItemInBattleScene(std::shared_ptr<BaseItemData> item, bool resume) {
    if (*SessionFlags::IsUseTcp) NoteForServer(*item);
    // The lookup creates an empty slot for a new key, and the reference lets the other branch fill
    // it.
    if (auto& stack = Running<BattleDrops>().mDroppedDictInBattleScene_[ItemKey(*item)]) {
        stack->mCount_ += item->mCount_;
    } else {
        stack = item;
    }
    if (!resume) NoteForResume();
    if (item->mBaseItemType_ == BaseItemType::eTimeLimitBox) {
        Running<TimedChests>().AddBattleTimeLimitBox(item->mDataIndex_);
    }
}

int CollectedItems::GetDropItemCountInBattleScene(int key) const {
    const auto stack = FindOrEmpty(Running<BattleDrops>().mDroppedDictInBattleScene_, key);
    return stack ? stack->mCount_ : 0;
}
