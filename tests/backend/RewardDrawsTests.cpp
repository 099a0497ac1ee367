/*
 * Checks how random materials turn into real ones, first on a single reward entry and then through
 * a whole drop plan. Both tests run a fixed range of seeds, gather the item rows that come out
 * into a set, and compare that set with the rows expected. The first also bounds the count of each
 * roll, while the second looks only at which rows appear.
 */
#include <doctest/doctest.h>

#include <set>

#include "backend/handlers/DropPlan.h"
#include "backend/ledger/RewardDraws.h"
#include "data/Tables.h"
#include "data/table/DataSets.h"
#include "engine/core/base/RandomSource.h"
#include "protocol/common/Items.pb.h"
#include "support/game/NewPlayer.h"
#include "tables/Activity.h"
#include "tables/DropPool.h"

namespace {

// Item ids here are this base plus the item's row: row 15 is id 110015, and subtracting the base
// gives the row back.
constexpr uint32_t kItem = 11 * 10000;

RewardItems GoodsOf(uint32_t row, uint32_t count) {
    RewardItems rewards;
    GoodsItem& goods = *rewards.add_goods();
    goods.set_itemid(kItem + row);
    goods.set_count(count);
    return rewards;
}

}  // namespace

TEST_CASE("a random material is rolled into no more than its count of what it stands for, by the player's stage") {
    NewPlayer game;
    struct Case {
        uint32_t row;
        int stage;
        std::set<uint32_t> becomes;
    };
    const Case cases[] = {
        {15, 0, {0, 1, 2, 3}},
        {15, 4, {0, 1, 2, 3, 19}},
        {70, 0, {62, 63, 64, 65, 66, 67, 68}},
        // Not random: it stays as it is.
        {18, 0, {18}},
    };
    for (const Case& rule : cases) {
        CAPTURE(rule.row);
        CAPTURE(rule.stage);
        std::set<uint32_t> seen;
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            // Built anew for each seed, since the roll rewrites the rewards in place.
            RewardItems rewards = GoodsOf(rule.row, 20);
            backend::RollRandomMaterials(Tables(), rewards, seed, rule.stage);
            uint32_t total = 0;
            for (const GoodsItem& goods : rewards.goods()) {
                // The subtraction is unsigned, so an id below the base wraps to a huge number and
                // fails here too.
                CHECK(rule.becomes.contains(goods.itemid() - kItem));
                CHECK(goods.count() > 0);
                total += goods.count();
                seen.insert(goods.itemid() - kItem);
            }
            CHECK(total > 0);
            CHECK(total <= 20);
        }
        // Equality works both ways: row 19 must turn up at least once in 200 seeds at stage 4, and
        // never at stage 0.
        CHECK(seen == rule.becomes);
    }
}

TEST_CASE("a drop plan lists the materials that its random materials become, as the client drops and reports them") {
    NewPlayer game;
    const DataSets& tables = Tables();
    // The supply chase drops from the pool that holds random materials.
    const int chase = 1;
    REQUIRE(tables.Read(tables::Activity::Drops, chase).row >= 0);
    const backend::DropRules rules{.pool = tables::DropPool::kTable,
                                   .poolRow = tables.Read(tables::Activity::Drops, chase).row,
                                   .waves = 10,
                                   .dropRate = 1000,
                                   .mostEquipment = 2,
                                   .mostItems = 20,
                                   .furthestStage = 6};
    std::set<uint32_t> planned;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::RandomSource random(seed);
        for (const PlaneTcp::DropInfo& wave : backend::PlanDrops(tables, rules, random)) {
            for (const GoodsItem& goods : wave.items()) planned.insert(goods.itemid() - kItem);
        }
    }
    CHECK_FALSE(planned.contains(15));
    CHECK(planned.contains(0));
    // In the first test row 15 yields row 19 at stage 4 but not at stage 0, so the furthestStage
    // of 6 matters here.
    CHECK(planned.contains(19));
}
