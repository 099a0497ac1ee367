#pragma once

class ArchiveData;

/// A facet of GameManager: the sections of the main menu's counters and marks.
class MenuSections {
public:
    static void SaveClickMenuBarData(ArchiveData* data, bool isDirectSave);
    static void LoadClickMenuBarData(const ArchiveData* data);

    static void SaveAdvActTipsTime(ArchiveData* data, bool isDirectSave);
    static void LoadAdvActTipsTime(const ArchiveData* data);

    // The boxes opened today: only for an edition that limits them.
    static void SaveVerifyVersionData(ArchiveData* data, bool isDirectSave);
    static void LoadVeriyVersionData(const ArchiveData* data);
};
