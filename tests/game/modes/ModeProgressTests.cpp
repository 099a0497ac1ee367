/*
 * Tests the progress and records of the single modes, from endless waves and duels to the world
 * boss and the proving ground. Scores, stages and the calendar are set by hand, because day and
 * week limits are read from mSyncTime_. Configs and records come in as protocol messages, saves as
 * JSON text in an ArchiveData. A chosen language outlives its case, so the cases that switch it
 * end by setting English again.
 */
#include <doctest/doctest.h>

#include "data/activities/HonorRoadEventData.h"
#include "data/skills/StageSkillType.h"
#include "framework/localization/Localizer.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/modes/EndlessWaves.h"
#include "game/flow/modes/HalfProgress.h"
#include "game/flow/modes/PvpWaves.h"
#include "game/flow/modes/WorldBossRun.h"
#include "game/modes/BossRushRecord.h"
#include "game/modes/EndlessRecord.h"
#include "game/modes/HitBallPass.h"
#include "game/modes/HonorRoad.h"
#include "game/modes/PvpStanding.h"
#include "game/modes/TrialField.h"
#include "game/modes/WorldBossWeek.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/HeldSkills.h"
#include "game/sync/Rankings.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/BattlePasses.pb.h"
#include "protocol/common/Modes.pb.h"
#include "save/files/ArchiveData.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"

namespace {

constexpr uint64_t kDay = 86'400'000;
/// Noon in UTC, which is the same weekday nearly everywhere.
constexpr uint64_t kAMonday = 1'704'110'400'000;

// A week-long season with one normal and one special reward for each level. The three lists must
// stay the same length, or the pass treats the config as having no levels. The shared pointer lets
// a case change the season after handing it over.
std::shared_ptr<HitBallBattlePassConfig> SeasonOfThreeLevels() {
    const auto season = std::make_shared<HitBallBattlePassConfig>();
    season->set_starttime(kAMonday);
    season->set_endtime(kAMonday + 7 * kDay);
    for (const int score : {100, 200, 300}) {
        season->add_rewardsscores(score);
        for (GoodsItem* goods : {season->add_normalrewardsgoods(), season->add_specialrewardsgoods()}) {
            goods->set_itemid(110'000);
            goods->set_count(score);
        }
    }
    return season;
}

}  // namespace

TEST_CASE("an endless score holds the wave and the time, and the best lasts until Monday") {
    NewPlayer game;
    // A wave is worth a million, and the time is taken off a further million: 12 * 1'000'000 +
    // 1'000'000 - 95 = 12'999'905. While times stay under a million, more waves win, and on the
    // same wave the shorter time does.
    CHECK(EndlessRecord::ConvertEndlessScore(12, 95) == 12'999'905);
    CHECK(EndlessRecord::ConvertEndlessScore(12'999'905) == std::pair(12, 95));
    CHECK(EndlessRecord::ConvertEndlessScore(101'999'999) == std::pair(101, 1));
    // By the formula, 0 would give a time of a million; it is treated apart and gives two zeros.
    CHECK(EndlessRecord::ConvertEndlessScore(0) == std::pair(0, 0));

    EndlessRecord& record = Manager<EndlessRecord>();
    // A reference to the calendar's own field, so adding to now moves the game's clock.
    uint64_t& now = Manager<Calendar>().mSyncTime_ = kAMonday;
    record.EndlessHightestScore(500);
    record.EndlessHightestScore(400);
    // Six days on it is Sunday and the lower 400 has not replaced the 500; one more day brings the
    // next Monday and clears it.
    now += 6 * kDay;
    CHECK(record.EndlessHightestScore() == 500);
    now += kDay;
    CHECK(record.EndlessHightestScore() == 0);
}

TEST_CASE("past their tables, endless waves repeat the last ten and duels the last five") {
    NewPlayer game;
    const EndlessWaves& endless = Manager<EndlessWaves>();
    REQUIRE(endless.GetAllEndlessWaveData().size() == 60);
    CHECK(endless.GetAllEndlessWaveData()[9].mLinkShopIndex_ == 0);
    CHECK(endless.GetAllEndlessWaveData()[4].mEndlessDropList_.at(0).mDropRate == 100);
    Manager<CurrentBattle>().mCurrentWave_ = 62;
    // Wave 62 is past the 60 rows and falls back to row 50, the first of the last ten.
    CHECK(endless.EndlessWaveIndex() == 50);
    CHECK(endless.EndlessWaveExtraHpFactor() == doctest::Approx(0.07));

    // With 8 rows the last five are 3 to 7. Index 7 is still in the table, 8 starts over at 3, 12
    // is 3 + (12 - 8) = 7, and 13 is 3 again.
    for (const auto [index, row] : {std::pair{7, 7}, {8, 3}, {12, 7}, {13, 3}})
        CHECK(PvpWaves::PvpWaveRow(index, 8) == row);
    // With fewer than five rows the whole table repeats: index 4 of 3 rows gives 4 - 3 = 1.
    CHECK(PvpWaves::PvpWaveRow(4, 3) == 1);
}

TEST_CASE("the hit-ball pass pays each level that is reached once") {
    NewPlayer game;
    *SessionFlags::IsUseTcp = false;
    HitBallPass& pass = Manager<HitBallPass>();
    // The offers and season point to one object, so a later change to season reaches the offers
    // too.
    const auto season = Running<TimedOffers>().mHitBallBattlePassConfig_ = SeasonOfThreeLevels();
    pass.SyncHitBallActivityConfig(*season);
    REQUIRE(pass.mHB_RewardDatas_.at(2).paidReward);

    // Score, points of the level aimed at, and its number from 1. Past the last level the number
    // goes on to 4, but the points stay at 300. The last round leaves a score of 350, on which the
    // claim below relies.
    for (const auto [score, next, level] : {std::tuple{50, 100, 1}, {150, 200, 2}, {350, 300, 4}}) {
        pass.mHB_MainScore_ = score;
        int reached = 0;
        CHECK(pass.GetHBCurrentMaxScore(reached) == next);
        CHECK(reached == level);
    }
    pass.HBClaimAllBattlePassReward();
    CHECK_FALSE(pass.IsHBHadRewardCanClaim());
    // The special track is not paid for, so claiming all leaves it alone.
    CHECK(pass.mHB_BP_SpecialGettedRewardIndexex_.empty());

    // doctest runs the case from the top for each subcase, so each starts with the normal rewards
    // claimed and the special track unpaid.
    SUBCASE("on the last day only a waiting reward shows the mark") {
        Running<PlayerProgress>().mAchieveStage_ = 5;
        pass.ResetHitBallActivityByNewDay();
        // On the second day the mark shows although no reward is waiting.
        Manager<Calendar>().mSyncTime_ = kAMonday + kDay;
        CHECK(pass.IsShowHitBallActivityMark());
        // The last 24 hours begin here. Paying turns the special rewards of the reached levels
        // into waiting ones, which brings the mark back.
        Manager<Calendar>().mSyncTime_ = season->endtime() - kDay;
        CHECK_FALSE(pass.IsShowHitBallActivityMark());
        pass.mHB_HadPaySpecialReward_ = true;
        CHECK(pass.IsShowHitBallActivityMark());
    }
    SUBCASE("its section is read back, and a broken one changes nothing") {
        pass.mHB_BonusPlaneIDs_ = {7};
        ArchiveData archive("Test");
        pass.SaveHitBallActivityData(&archive, false);
        const std::string text = archive._mHitBallData;
        CHECK(text == R"({"hbms":350,"hbebavt":0,"hbhpsr":false,"hbavid":0,"hbbpngri":[{"i":0},{"i":1},{"i":2}],)"
                      R"("hbbsgri":[],"hbhupid":[],"hbbpids":[{"i":7}]})");
        // Puts three different planes in place of the 7, so that the load after it has something
        // to restore.
        pass.ResetHitBallActivityByVersionChanged();
        CHECK(std::set(pass.mHB_BonusPlaneIDs_.begin(), pass.mHB_BonusPlaneIDs_.end()).size() == 3);
        pass.LoadHitBallActivityData(&archive);
        // Cut off after a readable score of 1. The load must not take over even that much: the
        // next save has to give the text with 350 again.
        archive._mHitBallData = R"({"hbms":1,)";
        pass.LoadHitBallActivityData(&archive);
        pass.SaveHitBallActivityData(&archive, false);
        CHECK(archive._mHitBallData == text);
    }
    SUBCASE("lists of different lengths give no levels") {
        // A fourth score without goods makes the whole config invalid, not just the extra level.
        season->add_rewardsscores(400);
        pass.SyncHitBallActivityConfig(*season);
        CHECK_FALSE(pass.IsBallActivityDataVaild());
        CHECK(pass.GetHBTopMaxScore() == 0);
    }
}

TEST_CASE("world-boss damage adds up over the week, and a new week starts afresh") {
    NewPlayer game;
    WorldBossRun& run = Manager<WorldBossRun>();
    WorldBossWeek& week = Manager<WorldBossWeek>();
    run.AtkWorldBossDamage(700);
    CHECK(week.UpdateTempAtkWorldBossDamage());
    run.AtkWorldBossDamage(700);
    // An equal second result returns false, yet it counts for the week: 700 + 700 = 1400.
    CHECK_FALSE(week.UpdateTempAtkWorldBossDamage());
    CHECK(run.AtkWorldBossDamage() == 700);
    CHECK(week.AllAtkWorldBossDamage() == 1400);
    run.AtkWorldBossDamage(INT_MAX);
    CHECK(run.AtkWorldBossDamage() == INT_MAX);
    // 1400 plus INT_MAX does not fit in an int, so the weekly total stops at INT_MAX.
    CHECK(week.AllAtkWorldBossDamage() == INT_MAX);

    // soldOut holds as many zeros as full has entries; full must be declared first, as the second
    // initialiser reads its size.
    const std::vector<uint32_t> full = week.GetWorldBossConversionData(), soldOut(full.size());
    week.SetWorldBossConversionData(std::vector<uint32_t>{0});
    CHECK(week.GetWorldBossConversionData() == full);
    week.SetWorldBossConversionData(soldOut);
    // Despite its name this call can change state. Week 0 leaves things alone; week 4 below
    // restocks the goods and sets the damage and the ranking's highest score to 0.
    week.GetWorldBossWeekIndex(0);
    CHECK(week.GetWorldBossConversionData() == soldOut);

    Running<Rankings>().mExRankDataDic_[Rankings::kWorldBossRanking].mHighestScore_ = 9;
    week.GetWorldBossWeekIndex(4);
    CHECK(week.GetWorldBossConversionData() == full);
    CHECK(week.AllAtkWorldBossDamage() == 0);
    CHECK(Running<Rankings>().mExRankDataDic_[Rankings::kWorldBossRanking].mHighestScore_ == 0);
}

TEST_CASE("large numbers are shortened, in one form in every language") {
    NewPlayer game;
    // The unit follows the number of digits, and the rest is rounded: 123499 is 123.499 thousands,
    // so 123K. 999600 rounds up to 1,000K and does not move on to M. Five digits are still written
    // out.
    const std::pair<const char*, const char*> cases[] = {{"999", "999"},        {"12345", "12,345"},
                                                         {"123499", "123K"},    {"999600", "1,000K"},
                                                         {"1234567", "1,235K"}, {"123456789", "123M"}};
    for (const auto [digits, shown] : cases) CHECK(WorldBossWeek::Numdispose(digits) == shown);

    // Some of these languages group digits with a sign other than the comma, which the short form
    // must not follow.
    for (const std::string language : {"RU", "TR", "DE", "Chinese"}) {
        CAPTURE(language);
        UseLanguage(language);
        CHECK(WorldBossWeek::Numdispose("1234567") == "1,235K");
    }
    UseLanguage("English");
}

// Turkish writes the sign before the figure ("%15"); a twist's figure carries its own plus or minus before both.
TEST_CASE("a share and an honour-road twist write their percent in the language's order") {
    NewPlayer game;
    HonorRoadEventData attack;
    attack.Init(static_cast<int>(HonorRoadEventType::eAttack));
    struct Case {
        std::string_view language, share, buff, debuff;
    };
    for (const Case& c : {Case{"English", "15%", "Your attack +30%", "Your attack -20%"},
                          Case{"TR", "%15", "Saldırın +%30", "Saldırın -%20"}, Case{"DE", "15%", "+30%", "-20%"},
                          Case{"JA", "15%", "+30%", "-20%"}}) {
        CAPTURE(c.language);
        UseLanguage(c.language);
        CHECK(Localizer::GetPercent(15) == c.share);
        CHECK(Localizer::GetPercent(0, true) == Localizer::GetPercent(0));
        attack.mBuffType_ = HonorRoadEventData::BuffType::eBuff;
        const std::string buff = attack.Description();
        CHECK_MESSAGE(buff.find(c.buff) != std::string::npos, buff);
        // The same object with only its type changed: both the figure and the sign follow it.
        attack.mBuffType_ = HonorRoadEventData::BuffType::eDebuff;
        const std::string debuff = attack.Description();
        CHECK_MESSAGE(debuff.find(c.debuff) != std::string::npos, debuff);
    }
    UseLanguage("English");
}

TEST_CASE("a boss rush is better by its wave, and then by its time") {
    BossRushRecord record{.mBossRushWave_ = 10, .mBossRushTime_ = 250};
    // The same wave but slower, then much faster but a wave short: neither is better.
    CHECK_FALSE(record.UpdateBossRushWaveAndTime(10, 300));
    CHECK_FALSE(record.UpdateBossRushWaveAndTime(9, 10));
    CHECK(record.UpdateBossRushWaveAndTime(10, 249));
    // A further wave wins even with a worse time, and that time replaces the better 249.
    CHECK(record.UpdateBossRushWaveAndTime(11, 400));
    CHECK(record.mBossRushTime_ == 400);
}

TEST_CASE("half progress keeps the skills that were earned, and is written for main stages only") {
    NewPlayer game;
    using enum StageSkillType;
    CurrentBattle& battle = Manager<CurrentBattle>();
    HalfProgress& half = Manager<HalfProgress>();
    // A reference into the record, so it shows what each later call leaves there.
    std::vector<int>& skills = half.mCahpterHalfGettedStageSkillIndexList_;
    battle.SetCurrentStageIndex(3);
    Running<HeldSkills>().mAllGettedStageSkillTypeList_ = {ePlayerWeaponUpgrand, ePlayerWeaponUpgrand, eWingmanUpgrand};
    half.mFlyingStageSkillIndexList_ = {6};
    half.SetHalfProgress();
    // Repeats are kept: the two weapon upgrades give 0 and 0, the wingman's gives 2, and the
    // flying skill 6 follows.
    CHECK(skills == std::vector{0, 0, 2, 6});

    ArchiveData archive("Test");
    half.SaveHalfProgressData(&archive, false);
    half.ClearHalfProgress();
    half.LoadHalfProgressData(&archive);
    // A second load must give the same list and not append to it.
    half.LoadHalfProgressData(&archive);
    CHECK(half.mHalfStartStage == 3);
    CHECK(skills == std::vector{0, 0, 2, 6});
    // A start stage of 0 counts as no half progress, so the level of 77 is not taken over.
    const std::string none = archive._mHalfProgressData_ = R"({"HalfStartStage":0,"ChapterHalfPlayerLevel":77})";
    half.LoadHalfProgressData(&archive);
    CHECK(half.mChapterHalfPlayerLevel != 77);

    constexpr int kDefendStage = 4, kBossStage = 7;
    // Stage and number of skills drawn for it. The list is filled afresh each round; left to grow,
    // it would hold at least 4 + 9 = 13 after stage 2.
    for (const auto [stage, count] : {std::pair{0, 4}, {2, 9}, {kDefendStage, 12}, {kBossStage, 6}}) {
        battle.SetCurrentStageIndex(stage);
        half.RandHalfProgress();
        CHECK(skills.size() == count);
    }
    CHECK(half.mChapterHalfMasterOption == 0);

    // In an honour-road mode the save writes nothing, so the archive still holds the text put
    // there above.
    Manager<HonorRoad>().SetCurrentHonorRoadModeIndex(0);
    half.SaveHalfProgressData(&archive, false);
    CHECK(archive._mHalfProgressData_ == none);
}

TEST_CASE("the proving ground keeps the best score of each level") {
    NewPlayer game;
    TrialField& trial = Manager<TrialField>();
    TrialFieldData record;
    record.set_currentpasstalllevelnum(12);
    record.add_leveltallscore(500);
    trial.SetTrialFieldData(&record);
    CHECK(trial.TrialFieldCurrentPassLevelNum() == 2);
    // 400 is below the 500 held for level 0 and changes nothing; level 1 has no score yet and gets
    // one, so the total is 500 + 30.
    trial.UpdateTrialFieldLevelTallScore(0, 400);
    trial.UpdateTrialFieldLevelTallScore(1, 30);
    CHECK(trial.GetTrialFieldTotalScore() == 530);
}

TEST_CASE("a lost duel never drops the player out of their league") {
    NewPlayer game;
    PvpStanding& standing = Manager<PvpStanding>();
    // A loss costs 30 points. 940 pays it and ends at 910, but 910 would fall to 880 and keeps its
    // points instead, as does 4010, which would fall below 4000. At the bottom, 20 stops at 0 and
    // not at -10.
    for (const auto [before, after] : {std::pair{20, 0}, {910, 910}, {940, 910}, {1060, 1030}, {4010, 4010}}) {
        standing.mPvpRankScore_ = before;
        standing.ReducePvpRankScore(30);
        CHECK(standing.mPvpRankScore_ == after);
    }
    standing.ResetPvpRankScore();
    CHECK(standing.mPvpRankScore_ == 4000);

    standing.SetPvpCoinPool(-200'000);
    CHECK(standing.mPvpCoinPool_ == 0);
    CHECK(standing.IsUseLimitRobbot(true));
    CHECK_FALSE(standing.IsUseLimitRobbot(false));
}
