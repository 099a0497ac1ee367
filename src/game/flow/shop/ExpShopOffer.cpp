/*
 * Builds the shop's list in two passes. The first turns each link of the shop's row into one
 * candidate, drawn from a pool or named directly, and files it under its slot in mAllItemData_.
 * The second keeps one random candidate for each slot. skillHadSet_ ties the draws together, since
 * a skill taken from one pool is left out of the later ones.
 */
#include "game/flow/shop/ExpShopOffer.h"

#include "data/Tables.h"
#include "data/items/BaseItemData.h"
#include "data/skills/StageSkill.h"
#include "game/state/Storage.h"
#include "tables/EndlessShop.h"
#include "tables/Item.h"
#include "tables/StageSkill.h"
#include "tables/SupplyPool.h"
#include "tables/SupplyShop.h"

namespace {

/// Skills that the expedition keeps to itself.
constexpr int kExpeditionSkillA = 33;
constexpr int kExpeditionSkillB = 40;

struct Pick {
    int table = -1;
    int row = -1;
};

/// A skill pool starts with a skill; any of its skills that can still rise and was not offered yet may come up.
std::optional<Pick> DrawFromPool(const std::vector<DataLinkList>& pool, bool expedition, std::set<int>& offered) {
    if (pool.empty()) return std::nullopt;
    if (pool.front().table != tables::StageSkill::kNumber) {
        // A pool that starts with anything else is drawn from evenly, with no filter, and leaves
        // no mark in the offered set.
        const DataLinkList& drawn = pool[Random::Range(0, static_cast<int>(pool.size()))];
        return Pick{drawn.table, drawn.row};
    }
    std::vector<int> skills;
    for (const DataLinkList& link : pool) {
        if (link.table != tables::StageSkill::kNumber) continue;
        if (expedition && (link.row == kExpeditionSkillA || link.row == kExpeditionSkillB)) continue;
        if (offered.contains(link.row)) continue;
        const auto skill = StageSkill::CreateStageSkill(link.row);
        if (!skill) continue;
        skill->Init(tables::StageSkill::kNumber, link.row);
        if (skill->IsLvUpVaild()) skills.push_back(link.row);
    }
    if (skills.empty()) return std::nullopt;
    const int row = skills[Random::Range(0, static_cast<int>(skills.size()))];
    // Marked as soon as it is drawn, so it stays excluded even if another candidate later wins its
    // slot.
    offered.insert(row);
    return Pick{tables::StageSkill::kNumber, row};
}

}  // namespace

std::vector<ExpShopOffer::Good> ExpShopOffer::Roll(int shopIndex, bool endlessShop, bool expedition) {
    const TableId shop = endlessShop ? tables::EndlessShop::kTable : tables::SupplyShop::kTable;
    const std::vector<DataLinkList> links =
        shopIndex >= 0 && shopIndex < RowCount(shop) ? Links(shop, shopIndex) : std::vector<DataLinkList>{};
    if (links.empty()) Log::Error("GetExpShopData-Error");
    for (const DataLinkList& link : links) {
        std::optional<Pick> pick;
        if (link.table == tables::SupplyPool::kNumber) {
            pick = DrawFromPool(Links(tables::SupplyPool::kTable, link.row), expedition, skillHadSet_);
        } else if (link.table == tables::Item::kNumber) {
            pick = Pick{link.table, link.row};
        }
        // Three values are read below: the first goes into the item, the second is the price, the
        // third the slot. Links to other tables have no pick and end here too.
        if (!pick || link.values.size() < 3) continue;
        const Good good = Storage::CreateBaseItem(pick->table, pick->row, link.Value(0));
        if (!good) continue;
        good->mConsumeExpCount_ = link.Value(1);
        mAllItemData_[link.Value(2)].push_back(good);
    }
    std::vector<Good> shown;
    for (const auto& [slot, candidates] : mAllItemData_) {
        if (slot < 1 || candidates.empty()) continue;
        const Good& kept = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
        // Clamped because an insert past the end is invalid. Slots first filled in the order 3, 1,
        // 2 give {3}, then {1, 3}, then {1, 2, 3}.
        shown.insert(shown.begin() + std::min<size_t>(slot - 1, shown.size()), kept);
    }
    return shown;
}
