#pragma once

class ArchiveData;

/// A facet of GameManager: the ActivityCounts in the archive, each under its own name.
class ActivityCountSection {
public:
    static void SaveActivtyCountTrack(ArchiveData* data, bool isDirectSave);
    static void LoadActivityCountTrack(ArchiveData* data);
};
