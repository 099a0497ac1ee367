/*
 * Checks that a running battle can be left and taken up again. The savers write from the managers
 * that hold the battle, and the loader puts a text back into them, with the wave set one lower
 * than it was stored. A save may also be asked for at once while the file writer is busy; the text
 * then has to show the state at the time of the save, both in the archive and later in its file.
 */
#include <doctest/doctest.h>

#include "data/hangar/PlayerPlaneData.h"
#include "engine/core/runtime/FileWriter.h"
#include "engine/core/runtime/MainThread.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/modes/EndlessRun.h"
#include "game/state/Roster.h"
#include "game/state/battle/BattleTally.h"
#include "save/files/ArchiveData.h"
#include "save/sections/battle/BattleSections.h"
#include "support/HeldWriter.h"
#include "support/game/NewPlayer.h"

namespace {

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

}  // namespace

// The same template builds the text to read and the text expected back, which differ in the four
// arguments alone. Its numbers mostly differ from key to key, so that a value landing under
// another key shows up.
TEST_CASE_FIXTURE(NewPlayer, "the battle section comes back as it was written, however often it is read") {
    const auto section = [](const char* wave, const char* endlessWave, const char* skills, const char* drops) {
        return fmt::format(
            R"({{"InBattleTag":true,"BattleDataInitTag":true,"TrialPlaneRevivedTag":true,"CurrentStageIndex":2,)"
            R"("CurrentWave":{},"CurrentWaveSecondStep":3,"EnemyBulletSpeedDownFactor":0.7,)"
            R"("KillEnemyRecoveryHpVal":1.5,"PlayerRemainingRebornTime":4,"ExtraGenxingUsedTag":true,)"
            R"("PlayerLevelInBattleScene":5,"PlayerExpInBattleScene":6,"PlayerGoldInBattleScene":7,)"
            R"("DevilSelectedTime":8,"IsPlayerLvMax":true,"HpRecoverRisePercent":9,"ExpRisePercent":10,)"
            R"("MasterOption":11,"GoldInBattle":12,"RevivedTag":true,"KillMonsterCountInBattle":13,)"
            R"("KillBossCountInBattle":14,"CfPilotSkillEnergyInBattle":15,"ExpInBattle":16,)"
            R"("RefreshSkillByVideoTimes":17,"SelectedTalentRandSkillTag":true,"SelectedPlaneSkillRandSkillTag":false,)"
            R"("SelectedEndlessRandSkillTag":true,"StartBattleTimestamp":9007199254740993,"GameModeType":1,)"
            R"("BattleTime":18.25,"EndlessRemainingSelectPlaneTimes":19,"EndlessRunningPlaneIndex":20,)"
            R"("EndlessMapIndex":21,"EndlessRunningWaveIndex":{},"EndlessSelectedPlaneIndexes":[22],)"
            R"("StageSkills":[{{"SkillIndex":23}},{}{{"SkillIndex":23}}],)"
            R"("DropItems":[{{"TypeIndex":11,"DataIndex":24,"Count":25{}}}],)"
            R"("TalentRandSkillIndexList":[{{"SkillIndex":26}}],"PlaneSkillRandSkillIndexList":[{{"SkillIndex":27}}],)"
            R"("EndlessRandSkillIndexList1":[{{"SkillIndex":28}}],"EndlessRandSkillIndexList2":[{{"SkillIndex":29}}],)"
            R"("NormalLevelWaveDataList":[{{"ShowWaveId":"30","WaveIndex":31}}],"EvilDealCount":32}})",
            wave, endlessWave, skills, drops);
    };
    // Skill 40 belongs to the plane itself, so it is left out when the battle's skills are
    // written.
    Running<Roster>().GetPlayerPlaneData()->mSkillList_ = {40};
    ArchiveData data("player");
    // The fragments slip in entries that must vanish: a skill index given as a string, a bare 3,
    // and a second drop with no DataIndex. The two records of skill 23 around them are both kept.
    data._mBattleData_ = section("5", "7", R"({"SkillIndex":40},{"SkillIndex":"x"},3,)", R"(},{"TypeIndex":11)");
    BattleSections::LoadBattleData(&data);
    // The second read must replace the first one's lists; otherwise skills and drops would be
    // written twice.
    BattleSections::LoadBattleData(&data);
    CHECK(Manager<EndlessRun>().mResumeEndlessWaveIndex == 7);
    BattleSections::SaveBattleData(&data, false);
    // Wave 5 was read as 4 and is written so. The endless wave 7 waits in mResumeEndlessWaveIndex,
    // and the running index is written as -1. The drop that had no DropType gets 0.
    CHECK(data._mBattleData_ == section("4", "-1", "", R"(,"DropType":0)"));
}

TEST_CASE_FIXTURE(NewPlayer, "a battle saved at once is written as it stood at the save, however late the writer") {
    // Moves the battle on to the given wave and returns the text a direct save makes of it,
    // through an archive of its own so that player is not touched. Wave 4 goes with 40 gold, wave
    // 6 with 60.
    const auto inWave = [](int counter) {
        Battle().mCurrentWave_ = counter;
        Running<BattleTally>().mGoldInBattle_ = counter * 10;
        ArchiveData direct("direct");
        BattleSections::SaveBattleData(&direct, false);
        return direct._mBattleData_;
    };
    // The loader restores nothing unless the text carries InBattleTag as true, so the battle must
    // count as running before it is saved.
    Manager<SavedBattle>().mInBattleTag_ = true;
    ArchiveData player("resumed");
    player.Load();
    const std::string atTheSave = inWave(4);
    // Holds the file writer back, so the save posted below is still waiting when the battle moves
    // on to wave 6.
    HeldWriter busy;
    MainThread::Current()->Post([&] { BattleSections::SaveBattleData(&player, true); });
    Step();
    const std::string later = inWave(6);

    // The waiting section already answers with its text from wave 4, and loading it gives wave 3,
    // although nothing can have reached the file yet.
    CHECK(player.SectionText(&ArchiveData::_mBattleData_) == atTheSave);
    BattleSections::LoadBattleData(&player);
    CHECK(Battle().mCurrentWave_ == 3);
    busy.Release();
    FileWriter::FinishRunning();
    ArchiveData stored("resumed");
    stored.Load();
    CHECK(stored._mBattleData_ == atTheSave);

    // A section written now replaces the one that waited, in the archive and in its next file.
    inWave(6);
    BattleSections::SaveBattleData(&player, false);
    player.Save();
    Step();
    FileWriter::FinishRunning();
    CHECK(player.SectionText(&ArchiveData::_mBattleData_) == later);
    ArchiveData again("resumed");
    again.Load();
    CHECK(again._mBattleData_ == later);
}

TEST_CASE_FIXTURE(NewPlayer, "a battle that never got going restores little, and some modes are never saved") {
    ArchiveData data("player");
    Battle().mCurrentWave_ = 9;
    // A 1 is not taken for true, so the battle counts as not running and the wave stays at 9.
    data._mBattleData_ = R"({"InBattleTag":1,"CurrentWave":3})";
    BattleSections::LoadBattleData(&data);
    CHECK(Battle().mCurrentWave_ == 9);
    // BattleDataInitTag is missing here: stage 2 is restored, the 5 gold are not, and the wave of
    // -3 is raised to 1.
    data._mBattleData_ = R"({"InBattleTag":true,"CurrentWave":-3,"CurrentStageIndex":2,"GoldInBattle":5})";
    BattleSections::LoadBattleData(&data);
    CHECK(std::array{Battle().mCurrentWave_, Battle().mCurrentStageIndex_, Running<BattleTally>().mGoldInBattle_} ==
          std::array{1, 2, 0});

    // The field still holds the text just read, which would hide whether the saves below write to
    // it.
    data._mBattleData_.clear();
    for (const GameModeType mode : {GameModeType::eActivityMode, GameModeType::eHonorRoadMode}) {
        Battle().mGameModeType_ = mode;
        BattleSections::SaveBattleData(&data, false);
        BattleSections::SaveBattleDetailData(&data, false);
        CHECK(data._mBattleData_.empty());
        CHECK(data._mBattleDetailData_ == "{}");
    }
}
