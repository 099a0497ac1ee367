/*
 * Checks what sweeps pay and how they are kept. Constructing a SweepRoll draws the rewards from
 * the state of the moment, such as the best endless wave, the drop allowance or a running holiday,
 * so the cases set these first and then count the items. Running sweeps and unlocks travel through
 * the archive and a server message. SweepData works out its key, progress and end from what Init
 * is given and from the clock.
 */
#include <doctest/doctest.h>

#include "data/hangar/PlayerPlaneData.h"
#include "data/stages/StageData.h"
#include "game/flow/ending/BattleResult.h"
#include "game/modes/sweep/SweepData.h"
#include "game/modes/sweep/SweepRecords.h"
#include "game/modes/sweep/SweepRewards.h"
#include "game/modes/sweep/SweepRoll.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/battle/Sweeps.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "save/files/ArchiveData.h"
#include "support/game/NewPlayer.h"
#include "tables/Item.h"
#include "tables/SweepReward.h"

namespace {

using enum SweepType;

// Adds up amounts over the entries of the type. The cast gives null for goods that are not an
// ItemData, and those are passed over.
int CountIn(const SweepRoll& roll, ItemType type) {
    int count = 0;
    for (const auto& goods : roll.Items()) {
        const auto item = std::dynamic_pointer_cast<ItemData>(goods);
        if (item && item->mItemType_ == type) count += item->mCount_;
    }
    return count;
}

int PiecesIn(const SweepRoll& roll) {
    return std::ranges::count(roll.Items(), BaseItemType::eEquipment, &BaseItemData::mBaseItemType_);
}

}  // namespace

TEST_CASE("the gold plane and the sage add to a sweep's gold") {
    NewPlayer game;
    using enum PlaneType;
    // Level 0 stands for a plane that is not owned. Both planes are set for each row, so neither
    // keeps a level from the row before.
    const auto own = [](PlaneType type, int level) {
        Running<Roster>().GetPlaneDataByType(type)->mGotTag_ = level > 0;
        Running<Roster>().GetPlaneDataByType(type)->mLv_ = level;
    };
    // Levels of the two planes, the plane used, and the bonus. An owned gold plane adds 5 at level
    // 25 even when another is used, but 20 at level 15 when it is used itself; used without being
    // owned, it adds nothing.
    for (const auto& [gold, sage, used, bonus] :
         std::vector<std::tuple<int, int, PlaneType, int>>{{85, 0, PlaneGold, 35},
                                                           {15, 0, PlaneGold, 20},
                                                           {25, 50, PlaneSage, 15},
                                                           {0, 80, PlaneSage, 30},
                                                           {25, 0, PlaneType{}, 5},
                                                           {0, 0, PlaneGold, 0}}) {
        own(PlaneGold, gold);
        own(PlaneSage, sage);
        CHECK(SweepRewards::GetSweepGoldAdditionVal(used) == bonus);
    }
}

TEST_CASE("the sweeps of the modes pay by their own rules") {
    NewPlayer game;
    // The numbers fit a bronze chest at each fifth wave, with gold in its place at the 25th: 24
    // takes in waves 5, 10, 15 and 20, and wave 25 adds the gold one.
    for (const auto& [wave, bronze, gold] : {std::tuple{4, 0, 0}, {24, 4, 0}, {25, 4, 1}}) {
        Manager<SweepRecords>().mEndlessMaxWave_ = wave;
        const SweepRoll roll(ST_endless, 0, 0);
        CHECK(CountIn(roll, ItemType::eBronzeChest) == bronze);
        CHECK(CountIn(roll, ItemType::eGoldChest) == gold);
    }
    Running<PlayerProgress>().mAchieveStage_ = 2;
    const std::vector<DataLinkList> fixedGold{
        {tables::Item::kNumber, static_cast<int>(ItemType::eGold), {101, 101, 50}}};
    game.SetLinks(tables::SweepReward::kTable, tables::SweepReward::row::Annihilation, fixedGold);
    // Three times 101 is 303, and 35% more is 409.05, cut to 409. Raising and cutting each 101 on
    // its own would give 3 * 136 = 408.
    CHECK(CountIn(SweepRoll(ST_annihulate, 0, 35), ItemType::eGold) == 409);
    CHECK(CountIn(SweepRoll(ST_illegalZone, 10, 0), ItemType::eMaterialPlane) >= 13);
    CHECK(PiecesIn(SweepRoll(ST_chase, 0, 0)) >= 1);
    CHECK_FALSE(SweepRoll(ST_bossRush, 0, 0).Items().empty());
    CHECK(SweepRoll(ST_none, 0, 0).Items().empty());
}

TEST_CASE("a stage's sweep drops equipment while the allowance lasts, and tokens on a holiday") {
    NewPlayer game;
    Running<PlayerProgress>().mAchieveStage_ = 3;
    Manager<BattleResult>().mDropEquipMaxCount_ = 1;
    // Rolling uses up the allowance: this roll takes the single piece, and the same stage drops
    // none in the second, so the order of the two matters.
    const SweepRoll first(ST_MainTrace, 2, 0);
    CHECK(PiecesIn(first) == 1);
    CHECK(first.Gold() > 0);
    CHECK(CountIn(first, ItemType::eChristmasStocking) == 0);

    (Running<TimedOffers>().mChristmasData = std::make_shared<Christmas>())->set_endtime(INT64_MAX);
    // Created after the first roll, so it sees only the second, which drops no piece and must save
    // nothing.
    const SaveWatch saves;
    const SweepRoll second(ST_MainTrace, 2, 0);
    CHECK(PiecesIn(second) == 0);
    CHECK(saves.Sections().empty());
    CHECK(CountIn(second, ItemType::eChristmasStocking) >= 19);
    CHECK(SweepRoll(ST_MainTrace, 9999, 0).Items().empty());
}

TEST_CASE("running sweeps and unlocks pass through the archive and the server unchanged") {
    NewPlayer game;
    ArchiveData archive("unsaved");
    SweepRecords& records = Manager<SweepRecords>();
    // The start needs more than 32 bits. A main stage's type is stored together with its level:
    // 112 is 100 + 12.
    const std::string text =
        R"({"AllSweepData":[{"SweepType":112,"planeIndex":3,"StartTime":5000000000,"TotalTime":60,"Level":12}]})";
    archive._mSweepData_ = text;
    records.LoadSweepData(&archive);
    CHECK(Running<Sweeps>().GetSweepDataByKey(112)->mSweepType == ST_MainTrace);
    const SaveWatch saves;
    records.AddSweepTypeUnlockTag(ST_chase);
    records.AddSweepTypeUnlockTag(ST_chase);
    CHECK(saves.Sections().size() == 1);

    PlaneTcp::Person person;
    records.GenerateSyncSweepDataTcp(person);
    // A Person without sweep data must not wipe what is there. The full one after it must not add
    // the sweep a second time, which the text compared at the end would show.
    records.CheckSweepDataTcp(PlaneTcp::Person());
    records.CheckSweepDataTcp(person);
    records.SaveSweepTypeUnluckTag(&archive, false);
    records.LoadSweepTypeUnluckTag(&archive);
    CHECK(records.GetSweepTypeUnlockTag(ST_chase));
    records.SaveSweepData(&archive, false);
    CHECK(archive._mSweepData_ == text);
    CHECK(archive._mSweepTypeUnluck_ == R"({"SweepTypeUnluckTag":[3],"EndlessMaxWave":0})");
}

TEST_CASE("a sweep is keyed by its stage or activity, and runs by the server's clock") {
    TestGame game;
    // The sweep counts in seconds and began 30 of them before the engine's start; the calendar
    // counts in milliseconds.
    constexpr int64_t kStart = TestEngine::kStartUtcMillis / 1000 - 30;
    SweepData sweep;
    sweep.Init(0, kStart, 120, SweepType::ST_illegalZone, 7);
    // The 7 plays no part in this key, while a main stage's is 100 + 7.
    CHECK(sweep.mSweepKey == 4);
    sweep.Init(0, kStart, 120, SweepType::ST_MainTrace, 7);
    CHECK(sweep.mSweepKey == 107);
    // 30 of 120 seconds is exactly 0.25, which a float can hold, so == will do.
    CHECK(sweep.GetProgressValue() == 0.25f);
    CHECK(sweep.GetCompleteTime() == 90);

    // One millisecond before the end, and then the end itself: the sweep is complete at start plus
    // length, not only after it.
    Manager<Calendar>().mSyncTime_ = (kStart + 120) * 1000 - 1;
    CHECK_FALSE(sweep.GetIsCompleteSweep());
    ++Manager<Calendar>().mSyncTime_;
    CHECK(sweep.GetIsCompleteSweep());
}
