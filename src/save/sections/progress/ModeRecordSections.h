#pragma once

class ArchiveData;

/// A facet of GameManager: the records of three modes in the archive. The server keeps them now, so the game itself
/// neither writes nor reads these.
class ModeRecordSections {
public:
    static void SaveEndlessData(ArchiveData* data, bool isDirectSave);
    static void LoadEndlessData(ArchiveData* data);

    static void SaveIllegalData(ArchiveData* data, bool isDirectSave);
    static void LoadIllegalZoneData(ArchiveData* data);

    /// What is left on this week's shelf of the world boss's exchange.
    static void SaveWorldBossConversionData(ArchiveData* data, bool isDirectSave);
    static void LoadWorldBossConversionData(ArchiveData* data);
};
