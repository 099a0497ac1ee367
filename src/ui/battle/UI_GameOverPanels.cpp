// The settlement's score panels of the proving ground, the ball and the scroll maps, and the records that go to the
// rankings: clear times, the world boss's damage, the boss rush, the endless score and the two totals.

#include <cmath>

#include "data/activities/TrialFieldData.h"
#include "data/profile/PlayerInfo.h"
#include "data/stages/StageData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/base/Format.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Base.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/ending/SettlementMarks.h"
#include "game/flow/map/BattleMaps.h"
#include "game/flow/modes/HitBall.h"
#include "game/flow/modes/WorldBossRun.h"
#include "game/flow/score/BattleScore.h"
#include "game/flow/show/GameSounds.h"
#include "game/modes/BossRushRecord.h"
#include "game/modes/EndlessRecord.h"
#include "game/modes/IllegalZone.h"
#include "game/modes/TrialField.h"
#include "game/modes/WorldBossWeek.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/session/StageRecords.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/stats/PlayerStats.h"
#include "game/sync/RankingRelay.h"
#include "game/sync/Rankings.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "ui/battle/UI_GameOver.h"

namespace {

constexpr int kFailedRequestTip = 168;
/// The player's own row of the forbidden zone's board.
constexpr int kIllegalZoneRanking = 3;
// Taken from ScrollMapScore, so the proving ground's combo line uses the same points as the scroll
// maps.
constexpr int kComboPoints = ScrollMapScore::kComboPoints;
/// The longest clear, in seconds, that still counts as a record.
constexpr int64_t kLongestClearSeconds = 3'599'998;
constexpr float kLineSeconds = 0.5f;
// Pads a score with zeros, so 1234 appears as 000001234. It doesn't contain the plain "{0}", which
// is how CountTo knows to keep the shape instead of writing a localized count.
constexpr std::string_view kNineDigits = "{0:000000000}";

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

/// Whose card goes with a submission.
struct Card {
    std::string name;
    int icon = 0;
};

Card PlayerCard() {
    // Before the player's own info is there, the card has an empty name and icon 0, and the
    // submission still goes out with it.
    const auto self = Rankings::GetPlayerSelfInfo();
    return self ? Card{self->mNameStr_, self->mIconIndex_} : Card{};
}

/// Offers a better entry to the player's own row of a board, as a reply would.
void OfferBest(int ranking, int score, uint64_t time = 0) {
    Rankings& rankings = Running<Rankings>();
    // Starts from the row as it stands, so only the score, and the time if one is given, are
    // replaced.
    Rankings::ExRankData entry = rankings.GetExRankData(ranking);
    entry.mHighestScore_ = score;
    // Zero stands for "no time given" and keeps the time already in the row, which is what boards
    // ranked by score alone rely on.
    if (time != 0) entry.mTime_ = time;
    rankings.SetRankHighestScore(ranking, entry);
}

void Tick() {
    Manager<GameSounds>().PlaySound(OrvelGameDataId::GD_ID_MainOption_Se_Gameover_Wave_String);
}

void SetShown(Handle<Node> node, bool shown = true) {
    if (node) node->SetActive(shown);
}

}  // namespace

void UI_GameOver::RecordClearTime() {
    const int64_t time = Calendar::GetTimeStamp(false) - Battle().mStartBattleTimestamp_;
    // Without stage data or beyond the limit, nothing is stored, saved or submitted. The limit
    // also keeps the value small enough for the cast to int below.
    if (!curStageData || time > kLongestClearSeconds) return;
    StageRecords& records = Manager<StageRecords>();
    const int stage = curStageData->mSortId_;
    // Keeps the smaller time for the stage. With 95 stored, a clear in 80 seconds replaces it,
    // while 95 or 100 leaves it; a stage without an entry takes whatever comes.
    const auto keepShorter = [&](OrderedMap<int, int>& table) {
        const auto found = table.find(stage);
        if (found == table.end() || time < found->second) table[stage] = static_cast<int>(time);
    };
    // The first-pass table is touched only when this run cleared the stage for the first time. The
    // fastest table is offered every clear.
    if (isNewPass) keepShorter(records.mFirstPassStageRankDic);
    keepShorter(records.mFastestPassStageRankDic);
    SaveSection(ArchiveSection::eStageProgress);
    // Sends the time of this run, not the best one from the tables, and marks whether it was a
    // first pass.
    RankingRelay::CommitStageRankingList(stage, isNewPass, static_cast<uint64_t>(time), {});
}

// Returns whether the run beat the player's own record. The score is submitted in either case, and
// false also covers missing stage data and every other activity.
bool UI_GameOver::RecordWorldBossOrBossRush() {
    if (!curStageData) return false;
    const Card card = PlayerCard();
    // The activity's mode number doubles as the board index: it picks the leaderboard to open
    // later and the row that OfferBest fills.
    const int board = Battle().mSrcActivityModeType_;
    if (curStageData->mActivityType_ == ActivityType::eWorldBoss) {
        Manager<SettlementMarks>().mWillShowLeaderBoardIndex_ = board;
        SetShown(ParticleCanvas.Get(), false);
        SetShown(WoldBoss.Get());
        const int shown = Manager<BattleMaps>().SwitchWorldBossIndex;
        // Exactly one boss picture stays on. An index outside the list hides them all.
        for (int i = 0; i < static_cast<int>(mWorldBossObjList.size()); ++i) SetShown(mWorldBossObjList[i], i == shown);
        if (Text_DamageNum) Text_DamageNum->SetText(Counts::CountText(Manager<WorldBossRun>().AtkWorldBossDamage()));
        const bool best = Manager<WorldBossWeek>().UpdateTempAtkWorldBossDamage();
        // Read after the update above, so the submission carries the figure that the update left
        // behind.
        const int damage = Manager<WorldBossWeek>().mAllAtkWorldBossDamage_;
        // The reply may arrive when the window is gone, so the callback captures plain values and
        // no window. It puts the submitted damage in the player's row whatever the reply says.
        RankingRelay::CommitRankingList(RankType::RT_WorldBoss, damage, card.icon, "", card.name,
                                        [board, damage](bool, int) { OfferBest(board, damage); });
        return best;
    }
    if (curStageData->mActivityType_ == ActivityType::eBossRush) {
        Manager<SettlementMarks>().mWillShowLeaderBoardIndex_ = board;
        if (Text_TMP_Stage) Text_TMP_Stage->GetNode().SetActive(false);
        SetShown(Text_BossRush.Get());
        if (Text_BossRush_Time) {
            const float timer = Battle().TimeInBattle();
            // Works in whole milliseconds, so the three fields can't disagree. 83.5 seconds become
            // 83500, which gives 1 minute, 83 % 60 = 23 seconds and 500 milliseconds: 01:23:500.
            // Minutes are not folded into hours, so an hour reads 60:00:000.
            const int millis = static_cast<int>(timer * 1000.f);
            Text_BossRush_Time->GetNode().SetActive(true);
            Text_BossRush_Time->SetText(
                fmt::format("{:02}:{:02}:{:03}", millis / 60000, millis / 1000 % 60, millis % 1000));
        }
        // The record counts whole seconds, rounded up: the 83.5 seconds shown above are stored and
        // submitted as 84.
        const int seconds = static_cast<int>(std::ceil(Battle().TimeInBattle()));
        const bool best = Manager<BossRushRecord>().UpdateBossRushWaveAndTime(maxWave, seconds);
        const int waves = maxWave;
        // The waves go as the score and the seconds beside them as the time, both in the request
        // and in the player's own row.
        RankingRelay::CommitRankingListInTime(
            RankType::RT_BossRush, waves, card.icon, "", card.name,
            [board, waves, seconds](bool, int) { OfferBest(board, waves, static_cast<uint64_t>(seconds)); },
            static_cast<uint64_t>(seconds));
        return best;
    }
    return false;
}

void UI_GameOver::SubmitEndlessScore() {
    // The time is cut to whole seconds here, so 83.5 counts as 83, unlike the boss rush, which
    // rounds up.
    const int score = EndlessRecord::ConvertEndlessScore(maxWave + 1, static_cast<int>(Battle().TimeInBattle()));
    EndlessRecord& record = Manager<EndlessRecord>();
    // The local best is raised at once, so it holds even if the request fails. A successful reply
    // then overwrites it with the figure the reply brings, higher or lower.
    if (record.EndlessHightestScore() < score) record.EndlessHightestScore(score);
    const Card card = PlayerCard();
    RankingRelay::CommitRankingList(RankType::RT_Endless, score, card.icon, "", card.name,
                                    [](bool succeeded, int kept) {
                                        // The reply can come after the managers are gone, hence
                                        // the second test.
                                        if (succeeded && HasManager())
                                            Manager<EndlessRecord>().EndlessHightestScore(kept);
                                    });
}

Routine UI_GameOver::CountTo(Handle<Text> text, int from, int to, float seconds, std::string_view format, bool tick) {
    // A missing text ends the count at once, without waiting out its seconds.
    if (!text) co_return;
    // The update callback can't change a value it captured by copy, so the number of updates is
    // held behind a shared pointer.
    auto updates = std::make_shared<int>(0);
    // The view may point to a string that is gone by a later frame, so the callback gets a copy of
    // its own. The view itself must still be valid when the routine starts to run.
    const std::string shape(format);
    // A plain figure is a count, written in the language's form; a shape of its own ("{0:000000000}") keeps it.
    const bool counted = shape.find("{0}") != std::string::npos;
    const Tween count =
        Tween(this)
            .Count(from, to, seconds,
                   [text, shape, counted, tick, updates](int64_t value) {
                       if (text)
                           text->SetText(counted ? Format(shape, Counts::CountText(value)) : Format(shape, value));
                       // Sounds on every second update only: the 2nd, the 4th and so on.
                       if (tick && ++*updates % 2 == 0) Tick();
                   })
            .RealTime();
    // A skip jumps the figure to its end value instead of leaving it halfway.
    co_await SkippableWait(seconds, [count] { count.Complete(); });
    // The wait and the tween are timed separately, so the wait may end before the last update.
    // Completing here makes sure the text shows the final figure before the caller goes on.
    count.Complete();
}

Routine UI_GameOver::LitLine(Handle<Node> line, Handle<Text> multiplier, int times, Handle<Text> points,
                             Handle<Text> titleScore, int before, int added) {
    // A lit line returns without waiting, so the figures start to count while it is still
    // bouncing.
    co_await ShowLine(line, true);
    if (multiplier) StartRoutine(CountTo(multiplier, 0, times, kLineSeconds, "x{0}"));
    // All counts here last the same half second, so awaiting just the last one is enough to see
    // them all through. With 1000 before and 250 added, the points run from 0 to 250 and both
    // totals from 1000 to 1250. Only the points tick, or the sounds would pile up.
    StartRoutine(CountTo(points, 0, added, kLineSeconds, "{0}", true));
    StartRoutine(CountTo(titleScore, before, before + added, kLineSeconds, kNineDigits));
    co_await CountTo(Text_FinalScore.Get(), before, before + added, kLineSeconds, kNineDigits);
}

// A line that earned something is opaque, and one that earned nothing stays half transparent so
// the player sees what was missed. Only the dim line waits out its 0.2 second bounce; after a lit
// one the caller's count fills the time.
Routine UI_GameOver::ShowLine(Handle<Node> line, bool lit) {
    if (!line) co_return;
    line->SetActive(true);
    if (const auto group = line->GetComponent<CanvasGroup>()) group->SetAlpha(lit ? 1.f : 0.5f);
    line->SetLocalScale(Vec3(1.1f));
    Tween(this).Scale(line, 1.f, 0.2f).SetEase(Ease::eOutBounce).RealTime();
    if (!lit) co_await SkippableWait(0.2f);
}

// An ordinary function, not a routine: the button is armed as soon as it is called, and the
// returned wait only watches the flag. The panels share that flag, which works because
// ShowModePanel runs one of them at a time.
Wait UI_GameOver::UntilNextPressed(Handle<Button> next) {
    mShowScrollNextPage_ = true;
    if (next) {
        next->GetNode().SetActive(true);
        next->SetInteractable(true);
        // Handlers left from earlier are dropped, so one press is answered once.
        next->OnClick.Clear();
        next->OnClick.Add(this, [this, next] {
            next->SetInteractable(false);
            mShowScrollNextPage_ = false;
        });
    } else {
        // Without a button nobody could lower the flag, and the settlement would wait forever.
        mShowScrollNextPage_ = false;
    }
    return Until([this] { return !mShowScrollNextPage_; });
}

Routine UI_GameOver::ShowModePanel(bool isScrollMap) {
    // The two activities are asked for first, so a proving ground or ball battle gets its own
    // panel even if isScrollMap is set too. When nothing matches, the routine ends at once and the
    // normal panel stays.
    if (Battle().IsTrialFieldActivity()) {
        co_await ShowProvingGroundPanel();
    } else if (Battle().IsBallActivity()) {
        co_await ShowBallPanel();
    } else if (isScrollMap) {
        co_await ShowScrollMapPanel();
    }
}

Routine UI_GameOver::ShowProvingGroundPanel() {
    TrialField& field = Manager<TrialField>();
    const int level = field.mTrialFieldCurrentSelectLevelNum_;
    const int levelScore = Manager<BattleScore>().GetLevelScore();
    // Gathers the level score and the bonuses as the lines go by. Each bonus is worked out from
    // levelScore, never from this growing sum, so the order of the lines doesn't change the
    // result.
    int final = levelScore;
    SetShown(Level_Normal.Get(), false);
    SetShown(Activity_ProvingGround.Get());
    for (const auto& line : {Label_Best_Pg.Get(), Label_ScoreBonus_Pg.Get(), Label_Combo_Pg.Get(), Label_Boss_Pg.Get(),
                             Label_AllEnemies_Pg.Get(), Label_NoDamage_Pg.Get(), Label_Final_Pg.Get()}) {
        SetShown(line, false);
    }
    if (Btn_Next_Pg) Btn_Next_Pg->GetNode().SetActive(false);
    co_await RealSeconds(0.2);

    SetShown(Label_Best_Pg.Get());
    // Shows the best from before this run; the new score is stored only further down, after the
    // last count.
    co_await CountTo(Text_BestScore_Pg.Get(), 0, field.GetTrialFieldLevelTallScoreByLevelNum(level), 0.5f);
    co_await RealSeconds(0.5);

    SetShown(Label_ScoreBonus_Pg.Get());
    const auto upgrade = Running<ModeCatalogue>().GetTrialFieldUpgradeData(field.mTrialFieldPlaneScoreLv_);
    // Without data for the current upgrade level the bonus line still appears, with 0 percent.
    const int percent = upgrade ? upgrade->mUpScoreNum_ : 0;
    // Kept in this routine's frame, which outlives the count.
    const std::string bonus = "+" + Format(Localizer::Get("Grammar_Percent"), "{0}");
    StartRoutine(CountTo(Text_Coins_Multiplier_Pg.Get(), 0, percent, 0.5f, bonus));
    co_await CountTo(Text_Coins_Score_Pg.Get(), 0, (percent * levelScore + 99) / 100, 0.5f);
    final += percent * levelScore / 100;
    co_await RealSeconds(0.5);

    const int combo = Manager<BattleScore>().GetLevelMaxCombo();
    // With no combo the line is shown dim and its counts are skipped, which leaves the total as it
    // was. The boss line below follows the same pattern.
    co_await ShowLine(Label_Combo_Pg.Get(), combo >= 1);
    if (combo >= 1) {
        StartRoutine(CountTo(Text_Combo_Multiplier_Pg.Get(), 0, combo, 0.5f, "x{0}"));
        co_await CountTo(Text_Combo_Score_Pg.Get(), 0, combo * kComboPoints, 0.5f);
        final += combo * kComboPoints;
    }
    co_await RealSeconds(0.5);

    const int bossScore = Manager<BattleScore>().GetLevelBossScore();
    co_await ShowLine(Label_Boss_Pg.Get(), bossScore >= 1);
    if (bossScore >= 1) {
        StartRoutine(
            CountTo(Text_Boss_Multiplier_Pg.Get(), 0, Manager<BattleScore>().GetLevelBossKillCount(), 0.5f, "x{0}"));
        co_await CountTo(Text_Boss_Score_Pg.Get(), 0, bossScore, 0.5f);
        final += bossScore;
    }
    co_await RealSeconds(0.5);

    // The perfect-kill and perfect-dodge bonuses need all waves of the stage. Otherwise a run that
    // ended early, with nothing missed up to then, would earn them.
    const bool whole = curStageData && maxWave >= curStageData->mWaveCount_;
    const bool allKilled = Manager<BattleScore>().IsLevelPerfectKill() && whole;
    co_await ShowLine(Label_AllEnemies_Pg.Get(), allKilled);
    if (allKilled) {
        // Five percent with the fraction cut off: a level score of 1230 gives 61, not 61.5. The
        // ten percent for taking no damage gives 123.
        const int bonus = levelScore * 5 / 100;
        co_await CountTo(Text_AllEnemies_Score_Pg.Get(), 0, bonus, 0.5f);
        final += bonus;
    }
    co_await RealSeconds(0.5);

    const bool untouched = Manager<BattleScore>().IsLevelPerfectDodge() && whole;
    co_await ShowLine(Label_NoDamage_Pg.Get(), untouched);
    if (untouched) {
        const int bonus = levelScore * 10 / 100;
        co_await CountTo(Text_NoDamage_Score_Pg.Get(), 0, bonus, 0.5f);
        final += bonus;
    }
    co_await RealSeconds(0.5);

    SetShown(Label_Final_Pg.Get());
    co_await CountTo(Text_FinalScore_Pg.Get(), 0, final, 0.5f);
    // Without the TCP session the panel is only a display: no best, progress or ranking is
    // changed.
    if (*SessionFlags::IsUseTcp) {
        // Keeps the higher of the two: a best of 5000 survives a run of 4200. This must come
        // before the total is read for the ranking, while the request in between sends this run's
        // own score.
        field.UpdateTrialFieldLevelTallScore(level,
                                             std::max(field.GetTrialFieldLevelTallScoreByLevelNum(level), final));
        const bool passed = curStageData && maxWave == curStageData->mWaveCount_;
        // Progress moves only when the level passed is the one TrialFieldCurrentPassLevelNum()
        // names: passing level 4 there stores 5. Passing a different level again doesn't move it.
        if (passed && level == field.TrialFieldCurrentPassLevelNum())
            field.mTrialFieldCurrentPassTallLevelNum_ = level + 1;
        PlaneTcpOp::SetTrialFieldTallScore(level, final, passed, Running<BattleTally>().mGoldInBattle_,
                                           [](bool success) {
                                               // The callback captures nothing, so it can still
                                               // show the tip after the settlement has closed.
                                               if (!success) Running<Tips>().ShowTips(kFailedRequestTip);
                                           });
        const Card card = PlayerCard();
        const int total = field.GetTrialFieldTotalScore();
        RankingRelay::CommitRankingList(RankType::RT_TrialField, total, card.icon, "", card.name,
                                        [total](bool, int) { OfferBest(Rankings::kTrialFieldRanking, total); });
    }
    co_await RealSeconds(0.3);
    co_await UntilNextPressed(Btn_Next_Pg.Get());
    // The normal panel, hidden at the start, has to come back, or the settlement would go on with
    // neither panel visible.
    SetShown(Activity_ProvingGround.Get(), false);
    SetShown(Level_Normal.Get());
}

// Only displays the score: nothing is stored or submitted here. The total at the bottom grows with
// each line, starting from the points made with the ball.
Routine UI_GameOver::ShowBallPanel() {
    const HitBall& ball = Manager<HitBall>();
    SetShown(Level_Normal.Get(), false);
    SetShown(Ball_Settlement.Get());
    for (const auto& line :
         {Batting_Score.Get(), Kill_Score.Get(), SpecialFighter_Score.Get(), Label_FinalBall.Get()}) {
        SetShown(line, false);
    }
    if (Btn_Next_Ball) Btn_Next_Ball->GetNode().SetActive(false);
    co_await RealSeconds(0.2);

    SetShown(Batting_Score.Get());
    SetShown(Label_FinalBall.Get());
    int total = ball.mHB_ScoreFromBall_;
    StartRoutine(CountTo(Text_Batting_Score.Get(), 0, total, 0.3f, "{0}"));
    co_await CountTo(Text_FinalScoreBall.Get(), 0, total, 0.3f, "{0:0000}");
    co_await RealSeconds(0.3);

    SetShown(Kill_Score.Get());
    // The level score already contains the ball's points, so they are taken out to leave the
    // kills. With a level score of 900 and 600 from the ball, the kills are 300 and the total
    // counts from 600 to 900.
    const int kills = Manager<BattleScore>().GetLevelScore() - ball.mHB_ScoreFromBall_;
    StartRoutine(CountTo(Text_Kill_Score.Get(), 0, kills, 0.3f));
    co_await CountTo(Text_FinalScoreBall.Get(), total, total + kills, 0.3f, "{0:0000}");
    total += kills;
    co_await RealSeconds(0.3);

    SetShown(SpecialFighter_Score.Get());
    // Plane points come on top of the level score. With none, the text is set to 0 directly and
    // the total needs no further count.
    if (ball.mHB_ScorePlane_ < 1) {
        if (Text_SpecialFighter_Score) Text_SpecialFighter_Score->SetText("0");
    } else {
        StartRoutine(CountTo(Text_SpecialFighter_Score.Get(), 0, ball.mHB_ScorePlane_, 0.3f));
        co_await CountTo(Text_FinalScoreBall.Get(), total, total + ball.mHB_ScorePlane_, 0.3f, "{0:0000}");
        total += ball.mHB_ScorePlane_;
    }
    co_await RealSeconds(0.3);
    co_await UntilNextPressed(Btn_Next_Ball.Get());
    SetShown(Ball_Settlement.Get(), false);
    SetShown(Level_Normal.Get());
}

// The first half of the scroll map's settlement: it counts the level score into the title text.
// ShowScrollMapPanel raises the same text further, so both must pick it by the same test,
// IsLevelComplete.
Routine UI_GameOver::OpenScrollMapStage() {
    IllegalZone& zone = Manager<IllegalZone>();
    const int level = zone.mIllegalLevelIndex_;
    const auto& best = zone.mIllegalZoneMaxStagePointList_;
    const int levelScore = Manager<BattleScore>().GetLevelScore();
    SetShown(Level_Normal.Get(), false);
    Manager<SettlementMarks>().mWillShowLeaderBoardIndex_ = Battle().mSrcActivityModeType_;
    if (Text_BestScore) {
        // The list only reaches as far as the levels scored so far; a level beyond its end shows a
        // best of 0.
        Text_BestScore->SetText(Format(kNineDigits, level < static_cast<int>(best.size()) ? best[level] : 0));
    }
    if (Manager<BattleScore>().IsLevelComplete()) {
        // Only a level of the zone clears a level of the zone: another scroll map, as the annihilation, keeps no
        // count of it.
        const bool ofTheZone = curStageData && curStageData->mIsIllegalZoneStage_;
        // The level index starts at 0, the count at the number of levels cleared. Clearing index 2
        // with a count of 2 makes it 3 and sends the events ending in 3. A level that is already
        // counted, such as index 1 with a count of 3, changes and sends nothing.
        if (ofTheZone && level >= zone.mIllegalZoneArchivedCount_) {
            ++zone.mIllegalZoneArchivedCount_;
            const PlayerStats& stats = Running<PlayerStats>();
            analytics::TrackOwnEvent(fmt::format("winzone_attack{}", level + 1),
                                     fmt::format("value,{}", stats.GetPlayerBaseAttackValue()));
            analytics::TrackOwnEvent(fmt::format("winzone_HP{}", level + 1),
                                     fmt::format("value,{}", stats.GetPlayerBaseMaxHp()));
        }
        Manager<GameSounds>().PlaySound(OrvelGameDataId::GD_ID_MainOption_Se_Clearance_String);
        if (ClearanceBone) {
            ClearanceBone->Play("js");
            ClearanceBone->Queue("js2", true);
            ClearanceBone->GetNode().SetActive(false);
        }
        SetShown(Clearance.Get());
        SetShown(ClearanceBone_2.Get());
        co_await SkippableWait(0.5f);
        co_await CountTo(Text_Clearance_Score.Get(), 0, levelScore, 1.5f, kNineDigits, true);
    } else {
        SetShown(WaveInfo.Get());
        // A failed run reuses the wave info box: its stage and wave texts make way for the score
        // and the activity's name.
        if (Text_TMP_Stage) Text_TMP_Stage->GetNode().SetActive(false);
        if (Text_TMP_Wave) Text_TMP_Wave->GetNode().SetActive(false);
        if (Text_TMP_WaveNum) Text_TMP_WaveNum->GetNode().SetActive(false);
        if (Text_TMP_FailedScore) Text_TMP_FailedScore->GetNode().SetActive(true);
        if (Text_TMP_FailedActivityName) Text_TMP_FailedActivityName->GetNode().SetActive(true);
        co_await CountTo(Text_TMP_FailedScore.Get(), 0, levelScore, 1.5f, kNineDigits, true);
    }
}

Routine UI_GameOver::ShowScrollMapPanel() {
    BattleScore& score = Manager<BattleScore>();
    IllegalZone& zone = Manager<IllegalZone>();
    const bool complete = score.IsLevelComplete();
    // The same text that OpenScrollMapStage counted the level score into, so the bonuses carry on
    // from the figure already on screen.
    const Handle<Text> titleScore = complete ? Text_Clearance_Score.Get() : Text_TMP_FailedScore.Get();
    int final = score.GetLevelScore();
    co_await NextFrame();
    SetShown(Level_Activity.Get());
    if (Level_Activity) {
        if (const auto base = Level_Activity->GetComponent<UI_Base>()) base->RunEnterAction(false);
    }
    if (Btn_Next) Btn_Next->GetNode().SetActive(false);
    if (Text_FinalScore) Text_FinalScore->SetText(Format(kNineDigits, final));
    for (const auto& line :
         {Label_Coins.Get(), Label_Combo.Get(), Label_Boss.Get(), Label_AllEnemies.Get(), Label_NoDamage.Get()}) {
        SetShown(line, false);
    }
    co_await RealSeconds(0.2);

    // A lit line adds its points, and counts its figures and both totals up to the new final score.
    const auto lit = [&](Handle<Node> line, Handle<Text> multiplier, int times, Handle<Text> points, int added) {
        // The sum moves as soon as the line is started, not when its count ends, so the old value
        // must be kept first. From 1000, coins worth 250 count 1000 to 1250, and a combo worth 80
        // then goes on from 1250 to 1330. LitLine gets plain values and holds no reference to this
        // sum.
        const int before = final;
        final += added;
        return LitLine(line, multiplier, times, points, titleScore, before, added);
    };
    const int coins = Running<BattleTally>().mGoldInBattle_;
    // All the parts are worked out once, up front; the lines below only decide which of them are
    // shown and added.
    const ScrollMapScore parts = score.LevelScoreOfScrollMap(coins);
    if (parts.coins == 0) {
        co_await ShowLine(Label_Coins.Get(), false);
    } else {
        co_await lit(Label_Coins.Get(), Text_Coins_Multiplier.Get(), coins, Text_Coins_Score.Get(), parts.coins);
    }
    const int combo = score.GetLevelMaxCombo();
    if (parts.combo > 0) {
        co_await lit(Label_Combo.Get(), Text_Combo_Multiplier.Get(), combo, Text_Combo_Score.Get(), parts.combo);
    } else {
        co_await ShowLine(Label_Combo.Get(), false);
    }
    if (parts.bosses == 0) {
        co_await ShowLine(Label_Boss.Get(), false);
    } else {
        // The number of bosses is written directly instead of counted, so the line is given an
        // empty multiplier and no times.
        if (Text_Boss_Multiplier) Text_Boss_Multiplier->SetText(fmt::format("x{}", score.GetLevelBossKillCount()));
        co_await lit(Label_Boss.Get(), {}, 0, Text_Boss_Score.Get(), parts.bosses);
    }
    // Both perfect bonuses also need a completed level; otherwise their lines stay dim and their
    // points are left out of the final score.
    if (score.IsLevelPerfectKill() && complete) {
        co_await lit(Label_AllEnemies.Get(), {}, 0, Text_AllEnemies_Score.Get(), parts.allEnemies);
    } else {
        co_await ShowLine(Label_AllEnemies.Get(), false);
    }
    if (score.IsLevelPerfectDodge() && complete) {
        co_await lit(Label_NoDamage.Get(), {}, 0, Text_NoDamage_Score.Get(), parts.noDamage);
    } else {
        co_await ShowLine(Label_NoDamage.Get(), false);
    }

    // Only a level of the zone keeps its best and goes on the zone's board: another scroll map, as the gold raid,
    // shows its score and keeps none.
    if (curStageData && curStageData->mIsIllegalZoneStage_) {
        // Levels that were skipped take the same points.
        std::vector<int>& best = zone.mIllegalZoneMaxStagePointList_;
        const int level = zone.mIllegalLevelIndex_;
        // Remembered before the list is changed, because the comparison further down needs the old
        // figure.
        const int oldBest = level < static_cast<int>(best.size()) ? best[level] : 0;
        // After this step the list reaches the current level, so best[level] is valid below. With
        // two entries, level index 3 and a final score of 900, indexes 2 and 3 both become 900.
        if (level < static_cast<int>(best.size())) {
            best[level] = std::max(best[level], final);
        } else {
            while (static_cast<int>(best.size()) <= level) best.push_back(final);
        }
        // Summed after the best was updated, so this run is already part of what goes to the
        // board.
        const int total = zone.GetIllegalTotalPoint();
        Running<BattleTally>().mFinalScore_ = total;
        const Card card = PlayerCard();
        RankingRelay::CommitRankingList(RankType::RT_IllegalZone, total, card.icon, "", card.name, [](bool, int) {
            // Reads the total from the tally when the reply comes instead of capturing it, so the
            // managers must still be there.
            if (HasManager()) OfferBest(kIllegalZoneRanking, Running<BattleTally>().mFinalScore_);
        });
        // Only a real improvement gets the sound and the count; an equal score leaves the text
        // that OpenScrollMapStage wrote.
        if (best[level] > oldBest) {
            Manager<GameSounds>().PlaySound(OrvelGameDataId::GD_ID_MainOption_Se_Clearance_String);
            co_await CountTo(Text_BestScore.Get(), oldBest, best[level], 1.f, kNineDigits, true);
        }
    }
    co_await SkippableWait(0.5f);
    // Normal speed returns before the open-ended wait for the player. OnDisposed does the same for
    // a window that goes before this point.
    Tweens::SetTimeScale(1.f);
    co_await UntilNextPressed(Btn_Next.Get());
    SetShown(Level_Activity.Get(), false);
    SetShown(Level_Normal.Get());
}
