#pragma once

enum class GameModeType {
    eNormalMode,
    eDefendMode,
    eBossMode,
    eActivityMode,
    eFirstPlayMode,
    eEndlessMode,
    eHonorRoadMode,
    eHomelandMode,
};

/// The kind of an activity stage. Every other stage is eNormal.
enum class ActivityType { eWorldBoss, eBossRush, eExpedition, ePvp, eEndless, eNormal, eBall, eTrialField };

enum class StageDifficulty { eNone = -1, eSimple, eHard, eHell };

/// Waves on a still background, or a map that scrolls past.
enum class StageType { eNormalWave, eScrollMap };
