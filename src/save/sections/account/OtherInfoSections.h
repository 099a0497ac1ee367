#pragma once

class ArchiveData;

/// A facet of GameManager: the two sections for all the marks and counters that have no section of their own.
class OtherInfoSections {
public:
    // Writing the first also writes the second.
    static void SaveOtherInfo(ArchiveData* data, bool isDirectSave);
    static void LoadOtherInfo(const ArchiveData* data);

    static void SaveOtherInfo2(ArchiveData* data, bool isDirectSave);
    static void LoadOtherInfo2(const ArchiveData* data);
};
