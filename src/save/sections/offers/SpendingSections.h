#pragma once

class ArchiveData;

/// A facet of GameManager: the sections of the total-pay and rebate events. Start-up reads neither: the server's
/// records at login overrule them.
class SpendingSections {
public:
    static void SaveTotalPayData(ArchiveData* data, bool isDirectSave);
    static void LoadTotalPayData(const ArchiveData* data);
    static void SaveRebateData(ArchiveData* data, bool isDirectSave);
    static void LoadRebateData(const ArchiveData* data);
};
