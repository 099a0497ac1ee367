#pragma once

/// The leaderboards. The chapters have boards of their own besides.
enum class RankType {
    RT_IllegalZone,
    RT_WorldBoss,
    RT_BossRush,
    RT_Endless,
    RT_Power,
    RT_TrialField,
    RT_Homeland,
    Normal
};
