#pragma once

#include "framework/events/ListenerChain.h"
#include "game/Facets.h"

/// A facet of GameManager: what follows when a wave is over, up to the end of the stage.
class WaveProgress : public ManagerFacet {
public:
    /// Hears the end of every wave: repeats it, or starts the mode's routine between waves.
    void DoNextWaveLogic();
    /// To be started under the name BattleRoutine::kNextWave.
    Routine NextWave();
    /// Tells the enemies and the plane that the fight goes on.
    static void AnnounceWave();
    /// Announces the wave of the present counter and makes it.
    Routine BeginWave();

    void IncreaseWaveIndex();
    /// Whether the wave of that *counter* has a boss.
    bool IsBossStage(int stageIndex) const;

private:
    /// True when the defend wave is not to be left yet.
    bool RepeatDefendWave();
    static Routine RewardWave();
    Routine LeadIntoWave();
    Routine AnnounceTutorialBoss();
    Routine FinishStage();

    ListenerId mTutorialBossListener_ = ListenerId::eNone;
};
