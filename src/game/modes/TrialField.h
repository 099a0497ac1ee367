#pragma once

#include <span>

#include "game/Facets.h"

class TrialFieldData;

/// A facet of GameManager: the player's levels, scores and upgrades on the proving ground.
class TrialField {
public:
    /// What a level's battle started without a pass costs, paid from the gems held when its score is reported.
    static constexpr int kEntryGems = 50;

    /// Chooses that level for the next battle; one that does not exist changes nothing.
    void SetCurrentTrialFieldModeIndex(int level);

    /// The level reached, from 0. It never reads past the last one.
    int TrialFieldCurrentPassLevelNum() const;
    void TrialFieldCurrentPassLevelNum(int level) { mTrialFieldCurrentPassTallLevelNum_ = level; }

    int GetTrialFieldLevelTallScoreByLevelNum(int level) const;
    /// Keeps the better one.
    void UpdateTrialFieldLevelTallScore(int level, int score);
    /// The sum of the best scores, by which the player is ranked.
    int GetTrialFieldTotalScore() const;

    /// Takes over the server's record; null changes nothing.
    void SetTrialFieldData(const TrialFieldData* data);
    /// Replaces the best scores by these, which are in the order of the levels.
    void ConvertTo(std::span<const uint32_t> scores);

    int mTrialFieldCurrentPassTallLevelNum_ = 0;
    /// The level chosen for the battle being fought.
    int mTrialFieldCurrentSelectLevelNum_ = 0;
    OrderedMap<int, int> mTrialFieldLevelTallScoreDic_;
    int mTrialFieldPlaneHpLv_ = 0;
    int mTrialFieldPlaneAtkLv_ = 0;
    int mTrialFieldPlaneScoreLv_ = 0;
};
