#pragma once

class ArchiveData;

/// A facet of GameManager: the sections of the recurring rewards. Start-up reads only that of the pass.
class RewardSections {
public:
    static void SaveSignInfo(ArchiveData* data, bool isDirectSave);
    static void LoadSignInfo(const ArchiveData* data);

    static void SaveMonthCardInfo(ArchiveData* data, bool isDirectSave);
    static void LoadMonthCardInfo(const ArchiveData* data, bool isDirectSave = false);

    static void SavePassInfo(ArchiveData* data, bool isDirectSave);
    static void LoadPassInfo(const ArchiveData* data);

    static void SaveLevelFundData(ArchiveData* data, bool isDirectSave);
    static void LoadLevelFundData(const ArchiveData* data);
};
