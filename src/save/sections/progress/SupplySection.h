#pragma once

class ArchiveData;

/// A facet of GameManager: the supply offers in the archive. Start-up does not read them.
class SupplySection {
public:
    static void SaveSupplyInfo(ArchiveData* data, bool isDirectSave);
    /// Adds the pieces on offer to those that are listed already.
    static void LoadSupplyInfo(ArchiveData* data);
};
