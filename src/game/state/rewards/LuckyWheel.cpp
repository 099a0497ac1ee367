/*
 * Draws the prizes of a wheel. CandidatesOf() reads the links of the wheel's row, drops skills
 * that cannot be raised, scales the amounts and groups what is left by slot. GetLuckyWheelData()
 * then draws one candidate for each slot and makes an item of it. The first value of a link is its
 * amount, the second its slot.
 */
#include "game/state/rewards/LuckyWheel.h"

#include "data/Tables.h"
#include "data/items/ItemData.h"
#include "data/rules/Draws.h"
#include "data/rules/LuckyWheelGold.h"
#include "data/skills/StageSkill.h"
#include "data/stages/StageData.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/battle/StageCatalogue.h"
#include "tables/StageSkill.h"
#include "tables/WheelPrizes.h"

namespace {

using enum LuckyWheelType;

constexpr size_t kSlotCount = 6;
/// The wheel after a level multiplies these slots by the stage, and its last one heals.
constexpr int kFirstScaledSlot = 2;
constexpr int kLastScaledSlot = 4;
constexpr int kHealingSlot = 5;

struct Prize {
    int table = 0;
    int row = 0;
    int amount = 0;
};

int AmountOnStage(LuckyWheelType type, int slot, int amount, int stage) {
    if (type == TTT_ad && slot <= lucky_wheel::kLastVideoGoldSlot) return lucky_wheel::VideoGold(slot, stage);
    // An amount of 10 in slot 3 gives 10 * (4 + 1) = 50 on stage 4. CandidatesOf() passes 0 if
    // there is no current stage, and then the reached stage counts: if that is 7, the prize is 80.
    if (type == TTT_passLevel && slot >= kFirstScaledSlot && slot <= kLastScaledSlot) {
        return amount * ((stage < 1 ? Running<PlayerProgress>().mAchieveStage_ : stage) + 1);
    }
    return amount;
}

bool CanBeWon(const DataLinkList& link) {
    // Only links to the table StageSkill are tested; other prizes can always be won.
    if (link.table != tables::StageSkill::kNumber) return true;
    const auto skill = BaseItemData::CreateBaseItem<StageSkill>(link.table, link.row);
    return skill && skill->IsLvUpVaild();
}

/// By slot, in the order in which the slots first come up.
OrderedMap<int, std::vector<Prize>> CandidatesOf(LuckyWheelType type) {
    const auto stage = Running<StageCatalogue>().GetCurrentStageData();
    const std::vector<DataLinkList> links = Links(tables::WheelPrizes::kTable, static_cast<int>(type));
    if (links.size() < kSlotCount) Log::Error("GetLuckyWheelData-Err!");

    OrderedMap<int, std::vector<Prize>> candidates;
    for (const DataLinkList& link : links) {
        if (!CanBeWon(link)) continue;
        const int slot = link.Value(1);
        const int amount = AmountOnStage(type, slot, link.Value(0), stage ? stage->mSortId_ : 0);
        // A slot's list comes into being together with its first candidate, so DrawOneOf() is
        // never given an empty one.
        candidates[slot].push_back({link.table, link.row, amount});
    }
    if (candidates.size() < kSlotCount) Log::Error("GetLuckyWheelData-Err2!");
    return candidates;
}

void SetHealing(const std::shared_ptr<BaseItemData>& prize, int amount) {
    const auto skill = std::dynamic_pointer_cast<StageSkill>(prize);
    if (skill) skill->mBaseVal_ = amount;
    if (!skill || amount < 1) Log::Error("GetLuckyWheelData-Err3!");
}

}  // namespace

ItemList LuckyWheel::GetLuckyWheelData(LuckyWheelType type) {
    ItemList prizes;
    for (const auto& [slot, candidates] : CandidatesOf(type)) {
        // Links that name more than six slots do not make the wheel larger: the slots that came up
        // first win.
        if (prizes.size() == kSlotCount) break;
        const Prize drawn = DrawOneOf(candidates, Random::Source());
        prizes.push_back(Storage::CreateBaseItem(drawn.table, drawn.row, drawn.amount));
        // Slot 5 lies outside the scaled ones, so the healing is the amount as the table has it.
        if (type == TTT_passLevel && slot == kHealingSlot) SetHealing(prizes.back(), drawn.amount);
    }
    return prizes;
}
