/*
 * Runs progress, power, supply and task sections through a load followed by a save, and compares
 * the written text with the expected one. Sections with a simple round trip are rows of a table
 * that one loop works through, with a new player for each row; cases that need other state or
 * several checks have tests of their own.
 */
#include <doctest/doctest.h>

#include "game/session/SessionFlags.h"
#include "save/files/ArchiveData.h"
#include "save/files/ArchiveErrors.h"
#include "save/sections/hangar/HangarSections.h"
#include "save/sections/progress/ActivityCountSection.h"
#include "save/sections/progress/ProgressSections.h"
#include "save/sections/progress/SupplySection.h"
#include "save/sections/progress/TaskSection.h"
#include "support/game/NewPlayer.h"

namespace {

/// A section that is read into a new player, and what is then written: its start, where that ends in "...".
struct Rewrite {
    // A pointer to member lets one loop serve sections that are kept in different fields.
    std::string ArchiveData::* field;
    void (*load)(ArchiveData*);
    void (*save)(ArchiveData*, bool);
    std::string read, written;
    // The part of the error report before " | ", left empty where no report is expected.
    std::string report;
};

// A stage without IsInsertStartStage is moved up by one, 4 to 5; with the key present, even as a 0
// of the wrong kind, it stays 4. A repeated StageIndex keeps the first record and is reported,
// while a repeated ScoreIndex is dropped silently. 9007199254740993 is 2^53 + 1, which a double
// would round, so times must stay integers throughout. A free-times count given as a string leaves
// the player's 5. A supply record without DataIndex is left out, with no report.
const Rewrite kRewrites[] = {
    {&ArchiveData::_mStageProgressData_, ProgressSections::LoadStageProgressData, ProgressSections::SaveStageProgress,
     R"({"AchieveStage":4,"AchieveWave":2})", R"({"AchieveStage":5,"AchieveWave":2,"IsInsertStartStage":true})"},
    {&ArchiveData::_mStageProgressData_, ProgressSections::LoadStageProgressData, ProgressSections::SaveStageProgress,
     R"({"AchieveStage":4,"IsInsertStartStage":0})", R"({"AchieveStage":4,"AchieveWave":0,"IsInsertStartStage":true})"},
    {&ArchiveData::_mStageRankData_, ProgressSections::LoadStageRankData, ProgressSections::SaveStageRankData,
     R"({"FirstPassStageRank":[{"StageIndex":1,"PassTime":9},{"StageIndex":1,"PassTime":8}]})",
     R"({"FirstPassStageRank":[{"StageIndex":1,"PassTime":9}],"FastestPassStageRank":[]})", "LoadStageRankData Error"},
    {&ArchiveData::_mRankData_, ProgressSections::LoadRankData, ProgressSections::SaveRankData,
     R"({"PlayerRankLevel":3,"PlayerRankExp":4,"RankScore":[{"ScoreIndex":2,"ScoreValue":5},)"
     R"({"ScoreIndex":2,"ScoreValue":6},{"ScoreIndex":1,"ScoreValue":7,"TimeValue":9007199254740993}]})",
     R"({"PlayerRankLevel":3,"PlayerRankExp":4,"RankScore":[{"ScoreIndex":2,"ScoreValue":5,"TimeValue":0},)"
     R"({"ScoreIndex":1,"ScoreValue":7,"TimeValue":9007199254740993}]})"},
    {&ArchiveData::_mPowerData_, HangarSections::LoadPowerData, HangarSections::SavePowerData,
     R"({"PowerCount":30,"PowerTimeStamp":5000000000,"GetStaminaFreeTimes":"2"})",
     R"({"PowerCount":30,"PowerTimeStamp":5000000000,"GetStaminaFreeTimes":5})"},
    {&ArchiveData::_mActivityCountTrackNum_, ActivityCountSection::LoadActivityCountTrack,
     ActivityCountSection::SaveActivtyCountTrack, R"({"mTrackDiceUseCount":3})",
     R"({"mTrackDiceShowCount":0,"mTrackDiceUseCount":3,"mTrackDiceGetStar60Count":0,...)"},
    {&ArchiveData::_mSupplyData_, SupplySection::LoadSupplyInfo, SupplySection::SaveSupplyInfo,
     R"({"EquipMTSupplyType":2,"SupplyEquipments":[{"TypeIndex":3,"DataIndex":1},{"TypeIndex":3}]})",
     R"({"EquipSupplyTime":0,"EquipSupplyType":0,"WeaponEquipedTime":0,"BlueWeaponUpdateMaxTag":0,)"
     R"("PurpleSupplyCheckTime":0,"EquipMTSupplyTag":false,"EquipMTSupplyLv":0,"EquipMTSupplyType":2,)"
     R"("EquipMTSupplyTime":0,"ComeBackSupplyTag":0,"ComeBackSupplyTime":0,)"
     R"("SupplyEquipments":[{"TypeIndex":3,"DataIndex":1}]})"},
};

}  // namespace

TEST_CASE("a section takes what is sound of its text, and writes it back in its own form") {
    for (const Rewrite& rewrite : kRewrites) {
        CAPTURE(rewrite.read);
        const NewPlayer game;
        std::string report;
        OnArchiveError().Add([&](const std::string& text) { report = text; });
        ArchiveData data("player");
        // text refers to the archive's field itself, so after the save it holds what was written,
        // not what was read.
        std::string& text = data.*rewrite.field = rewrite.read;
        rewrite.load(&data);
        rewrite.save(&data, false);
        // Cuts the field to the length of the expected start and adds the same three dots, so one
        // comparison serves both whole and partial rows.
        if (rewrite.written.ends_with("...")) text = text.substr(0, rewrite.written.size() - 3) + "...";
        CHECK(text == rewrite.written);
        // With no separator find gives npos and substr keeps the whole report, so a row that
        // expects none compares two empty strings.
        CHECK(report.substr(0, report.find(" | ")) == rewrite.report);
    }
}

TEST_CASE_FIXTURE(NewPlayer, "the rank is not written while the game quits") {
    ArchiveData data("player");
    SessionFlags::ApplicationIsQuit = true;
    ProgressSections::SaveRankData(&data, false);
    // The field was empty before the call, so an empty field means that the save wrote nothing,
    // not even an empty object.
    CHECK(data._mRankData_.empty());
}

TEST_CASE_FIXTURE(NewPlayer, "an unreadable daily task starts the day afresh, and the other tasks are still read") {
    ArchiveData data("player");
    // Index 9999 spoils the daily list, and with it go the active value of 40 and the rewarded
    // index, but the reset timestamp is kept. Main tasks are matched by position, so the second
    // one is written as not got. Of the two weekly records for index 0 the first stays, with its
    // count of 2.
    data._mTaskData_ =
        R"({"DailyTaskInfoNew":[{"Index":9999}],"DailyTaskActiveValue":40,"DailyTaskRewardedIndexes":[1],)"
        R"("DailyTaskResetTimestamp":9007199254740993,"MainTaskInfo":[{"GotTag":true}],)"
        R"("WeekTaskInfo":[{"Index":0,"AchiveCount":2},{"Index":0,"AchiveCount":3}]})";
    TaskSection::LoadTaskData(&data);
    TaskSection::SaveTaskData(&data, false);
    CHECK(data._mTaskData_.find(R"("DailyTaskActiveValue":0,"DailyTaskRewardedIndexes":[],)"
                                R"("DailyTaskResetTimestamp":9007199254740993,)"
                                R"("MainTaskInfo":[{"GotTag":true},{"GotTag":false})") != std::string::npos);
    CHECK(data._mTaskData_.ends_with(R"("WeekTaskInfo":[{"Index":0,"AchiveCount":2,"GotTag":false}]})"));
}
