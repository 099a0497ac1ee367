/*
 * Checks the rules that decide what a wave brings and what a finished battle leaves behind: the
 * rhythm of events, progress, the offer after failures, combos and queued tricks. Each case starts
 * with a new player, sets the managers' fields directly and then calls the rule itself, so no
 * battle has to be played. The managers keep their state between calls within a case, and several
 * cases depend on that by settling or scoring repeatedly.
 */
#include <doctest/doctest.h>

#include "data/stages/StageData.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/ending/BattleResult.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/flow/events/WaveEvents.h"
#include "game/flow/score/BattleScore.h"
#include "game/flow/score/InteractionSkills.h"
#include "game/flow/stage/WaveProgress.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/StageCatalogue.h"
#include "support/game/NewPlayer.h"
#include "tables/InteractionSkill.h"

namespace {

using Counters = std::vector<int>;

// Asks the rule about every wave counter from 2 to 13 and keeps those it holds for, in rising
// order. An empty list therefore means never within that range.
Counters CountersWhere(const std::function<bool(int)>& holds) {
    Counters counters;
    for (int counter = 2; counter <= 13; ++counter) {
        if (holds(counter)) counters.push_back(counter);
    }
    return counters;
}

// Ends a battle at the given stage as if wavesDone waves had been completed. The running counter
// is ahead of the completed waves by kWaveCounterLead, so the lead is added here. Stage and wave
// must be set before the callback, which reads them.
void Settle(int stage, int wavesDone) {
    Manager<CurrentBattle>().SetCurrentStageIndex(stage);
    Manager<CurrentBattle>().mCurrentWave_ = wavesDone + CurrentBattle::kWaveCounterLead;
    Manager<BattleResult>().BeforeBackMainMenuCallback();
}

}  // namespace

TEST_CASE("each mode has its own rhythm of bosses, angels and devils") {
    using enum GameModeType;
    const Counters all = CountersWhere([](int) { return true; });
    // The kind matters as well as the mode: the last two rows share eActivityMode, yet a boss rush
    // has a boss at 11 and no devil, while the ball kind has a devil at 12 and no boss.
    const struct {
        GameModeType mode;
        ActivityType kind;
        Counters bosses, angels, devils;
    } cases[] = {
        {eNormalMode, ActivityType::eNormal, {11}, {6}, {12}},
        {eDefendMode, ActivityType::eNormal, {6, 11}, {3, 5, 8, 10, 13}, {2, 7, 12}},
        {eBossMode, ActivityType::eNormal, all, {}, all},
        {eFirstPlayMode, ActivityType::eNormal, {6, 11}, {}, {12}},
        {eActivityMode, ActivityType::eBossRush, {11}, {}, {}},
        {eActivityMode, ActivityType::eBall, {}, {}, {12}},
    };
    NewPlayer game;
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.SetCurrentStageIndex(0);
    for (const auto& [mode, kind, bosses, angels, devils] : cases) {
        battle.mGameModeType_ = mode;
        battle.CurrentStage()->mActivityType_ = kind;
        CHECK(CountersWhere([](int counter) { return Manager<WaveProgress>().IsBossStage(counter); }) == bosses);
        CHECK(CountersWhere(WaveEvents::IsShowAngelStage) == angels);
        CHECK(CountersWhere(WaveEvents::IsShowDevilOrTurnTable) == devils);
    }
}

TEST_CASE("only the furthest stage moves the progress, and the last one keeps the selection") {
    NewPlayer game;
    PlayerProgress& progress = Running<PlayerProgress>();
    progress.mAchieveStage_ = 2;
    Settle(2, 7);
    // Fewer waves on the same stage must not lower the record of 7, and ten waves on an earlier
    // stage must not replace it.
    Settle(2, 4);
    Settle(0, 10);
    CHECK(std::pair(progress.mAchieveStage_, progress.mAchieveWave_) == std::pair(2, 7));
    CHECK_FALSE(Manager<BattleResult>().IsUnluckStage);

    const int last = Running<StageCatalogue>().GetAllStagesCount() - 1;
    Settle(last, 30);
    CHECK(Manager<BattleResult>().IsCompletedAllStage);
    // There is no stage after the last, so the selection must not move past the end of the
    // catalogue.
    CHECK(Manager<CurrentBattle>().mCurrentStageIndex_ == last);
}

TEST_CASE("failing twice earns an offer, which a paying player does not get again within a day") {
    NewPlayer game;
    FailureOffer& offer = Manager<FailureOffer>();
    offer.mIsPayPlayer_ = true;
    // Settles two failures on stage 10 and returns whether the second made an offer. The check in
    // between also needs the first settlement to clear a flag left over from an earlier round,
    // since nothing here resets it.
    const auto failTwice = [&] {
        Settle(10, 1);
        CHECK_FALSE(offer.mReadyToPopStageFailedGift_);
        Settle(10, 1);
        return offer.mReadyToPopStageFailedGift_;
    };
    CHECK(failTwice());
    CHECK(offer.mCurStageFailedGiftIndex_ == 10);
    // The two failures made within the day are used up without an offer and do not carry over: in
    // the last round the first failure alone is again not enough.
    CHECK_FALSE(failTwice());
    // Moves the start of the last offer back by 86400 seconds, one day, instead of moving the
    // clock.
    offer.mCurStageFailedGiftStartTime_ -= 86400;
    CHECK(failTwice());
}

TEST_CASE("a broken combo leaves its maximum") {
    NewPlayer game;
    BattleScore& score = Manager<BattleScore>();
    score.AddLevelCombo(5);
    // Breaking the combo resets the running count but not the maximum. The next 3 leave the
    // maximum at 5, and another 3 bring the count to 6, which becomes the new maximum.
    score.SetLevelCombo(0);
    score.AddLevelCombo(3);
    CHECK(score.GetLevelMaxCombo() == 5);
    score.AddLevelCombo(3);
    CHECK(score.GetLevelMaxCombo() == 6);
}

TEST_CASE("an opponent's tricks for a wave act one to a wave") {
    using enum InteractionSkill::IS_Type;
    NewPlayer game;
    InteractionSkills& tricks = Manager<InteractionSkills>();
    for (const char* name : {"Harden", "Enrage"}) {
        tricks.AddWillUseInteractionSkill(game.Row(tables::InteractionSkill::kTable, name));
    }
    // An id that matches neither trick must not make either of them act.
    tricks.AddWillUseInteractionSkill(9999);
    // Each pair is what acts before the next wave begins: nothing at first, then the health trick,
    // then the attack trick, then nothing. Queued tricks thus act in the order they were added and
    // for one wave each.
    for (const auto& expected : {std::pair(false, false), {true, false}, {false, true}, {false, false}}) {
        CHECK(tricks.IsInteractionSkillUsing(eRiseEnemyHpByPercent, false) == expected.first);
        CHECK(tricks.IsInteractionSkillUsing(eRiseEnemyAtkByPercent, false) == expected.second);
        tricks.UseInteractionSkillInWave();
    }
}
