#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/Facets.h"

class StageData;

/// A facet of GameManager: which of its candidates each wave of the stage plays. A wave's text lists their names apart
/// by "/". A name is a place in the wave list, or several of them apart by ":".
class WavePicks {
public:
    using WaveNames = std::vector<std::string>;

    /// Draws one pick for each wave of the current stage.
    void ResetBattleWaveIndex();
    /// The names of the text that may be played now, by the rules of the mode. A defend wave that has too few for its
    /// round gives none, with an error.
    std::optional<WaveNames> GetRandomWaveListByGameModeType(std::string_view randomStr, const StageData& sd,
                                                             int waveIndex);
    /// The one of its candidates that was drawn for the wave, or else the first. There must be one.
    const std::string& PickedName(const WaveNames& names, int waveIndex) const;
    /// The place in the wave list that the name stands for; none if it is no number.
    static std::optional<int> PlaceOfName(const std::string& name);
    /// The same, and notes the name as used.
    std::optional<int> UseWaveName(const std::string& name);

    /// Each wave's place among its candidates; -1 for one that has none.
    std::vector<int> BattleWaveIndexList;
    /// The names that this battle has played, which later waves avoid.
    std::set<std::string> mUsedWaveIndexSet;

private:
    int DrawPick(const StageData& stage, int waveIndex);
    std::optional<WaveNames> DefendCandidates(WaveNames names, const StageData& stage, int waveIndex) const;
    WaveNames BossCandidates(WaveNames names, bool hasAlternatives);
    WaveNames WithoutUsed(WaveNames names) const;
};
