/*
 * Reports the first death in each stage, the first death after a revival in the first stage, and
 * revivals, each with its wave. The marks that keep a first from being sent twice are saved as
 * soon as a death changes one.
 */
#include "battle/player/health/DeathAnalytics.h"

#include "game/flow/BattleAnalytics.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"

void DeathAnalytics::TrackDeath() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (battle.IsMode(GameModeType::eActivityMode) || battle.IsMode(GameModeType::eFirstPlayMode)) return;
    const int stage = battle.mCurrentStageIndex_;
    const std::string wave = Format("value,{0}", battle.mCurrentWave_ - 1);

    // Stages count from 1 and the marks from 0; a stage outside the list is not reported.
    const bool firstInStage =
        stage >= 1 && stage <= std::ssize(mFirstDeadInSevenStage_) && !mFirstDeadInSevenStage_[stage - 1];
    if (firstInStage) {
        mFirstDeadInSevenStage_[stage - 1] = true;
        analytics::TrackOwnEvent(Format("deadfirstlevel_{0}", stage), wave);
    }
    // The && leaves the second mark alone until there has been a revival, so earlier deaths do not
    // use it up. The death may be in another stage.
    const bool firstAfterRevival = mFirstReviveInFirstStage_ && !std::exchange(mFirstReviveDeadWave_, true);
    if (firstAfterRevival) analytics::TrackEvent("revivedeadtime", wave);
    if (firstInStage || firstAfterRevival) SaveSection(ArchiveSection::eAnalyticsCounters);
}

void DeathAnalytics::TrackRevival() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (battle.mCurrentStageIndex_ == 1) mFirstReviveInFirstStage_ = true;
    if (battle.IsMode(GameModeType::eActivityMode)) return;
    const int stage = battle.IsMode(GameModeType::eFirstPlayMode) ? -1 : battle.mCurrentStageIndex_;
    TrackWave("revivetime", stage, battle.GetCurrentWaveIndex() + 1);
}
