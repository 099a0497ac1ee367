#pragma once

class ArchiveData;

/// A facet of GameManager: the gold and diamonds in the archive. Start-up does not read them: the server has them.
class GoldSection {
public:
    static void SaveGoldValue(ArchiveData* data, bool isDirectSave);
    /// Into the player's archive, at once.
    static void SaveGoldDiamondData();
    static void LoadGoldData(ArchiveData* data);
};
