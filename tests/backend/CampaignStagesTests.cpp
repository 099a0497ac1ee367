/*
 * Compares two ways of numbering the campaign's stages: the server's, worked out from the tables,
 * and the running game's own catalogue. The case takes every stage from number to table row and
 * back, then tries numbers and rows outside the range. It ends by setting the same furthest stage
 * on both sides and comparing the gold per minute that each derives.
 */
#include <doctest/doctest.h>

#include "backend/handlers/LackGold.h"
#include "backend/world/CampaignStages.h"
#include "data/Tables.h"
#include "data/stages/StageData.h"
#include "data/table/DataSets.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/IdleGold.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/game/NewPlayer.h"
#include "tables/Stage.h"

namespace stages = backend::campaign_stages;

TEST_CASE("the server numbers the campaign's stages as the game does, past the teaser that ends each band") {
    NewPlayer game;
    const DataSets& tables = Tables();
    const StageCatalogue& catalogue = Running<StageCatalogue>();
    REQUIRE(stages::Count(tables) == catalogue.GetAllStagesCount());
    // Strictly fewer stages than rows: were the two equal, a mapping of each number to the same
    // row could pass unnoticed.
    REQUIRE(stages::Count(tables) < tables.RowCount(tables::Stage::kTable));
    for (int stage = 0; stage < stages::Count(tables); ++stage) {
        CAPTURE(stage);
        const int row = stages::RowOf(tables, stage);
        CHECK(row == catalogue.GetStageData(stage)->mIndex_);
        CHECK(stages::NumberOf(tables, row) == stage);
    }
    CHECK(stages::RowOf(tables, -1) == -1);
    CHECK(stages::RowOf(tables, stages::Count(tables)) == -1);
    CHECK(stages::NumberOf(tables, tables.RowCount(tables::Stage::kTable)) == -1);

    // The idle gold of a minute, which both count over the stages passed, agrees beyond the first teaser too.
    for (const int furthest : {5, 15, 16, 17, 31}) {
        // 15, 16 and 17 lie around the first teaser, where a slip of one row would show.
        CAPTURE(furthest);
        Running<PlayerProgress>().mAchieveStage_ = furthest;
        PlaneTcp::Person record;
        record.mutable_stage()->set_chapter(furthest);
        CHECK(backend::LackShopPerMinute(tables, record) == Running<IdleGold>().GetTimeCollecGoldVal(false));
    }
}
