#pragma once

class ArchiveData;

/// A facet of GameManager: the running battle in the archive, from which it can be resumed at the next start.
class BattleSections {
public:
    /// The first battle, the activities and the honour road are never saved. The wave that is saved is the last one
    /// that was finished, so a resumed battle fights the running wave again.
    static void SaveBattleData(ArchiveData* data, bool isDirectSave);
    /// Of a battle whose set-up never finished, only the mode, the stage and the wave come back.
    static void LoadBattleData(ArchiveData* data);

    // The plane's hit points, which change too often to be written with the rest.
    static void SaveBattleDetailData(ArchiveData* data, bool isDirectSave);
    static void LoadBattleDetailData(ArchiveData* data);
};
