#pragma once

class ArchiveData;

/// A facet of GameManager: the player's records in the archive. Start-up reads only the pass times and the rank.
class ProgressSections {
public:
    static void SaveStageProgress(ArchiveData* data, bool isDirectSave);
    static void LoadStageProgressData(ArchiveData* data);

    static void SaveStageRankData(ArchiveData* data, bool isDirectSave);
    static void LoadStageRankData(ArchiveData* data);

    /// The account's level, and the best score on each leaderboard. Nothing is written while the game quits.
    static void SaveRankData(ArchiveData* data, bool isDirectSave);
    static void LoadRankData(ArchiveData* data);
};
