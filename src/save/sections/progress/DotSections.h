#pragma once

class ArchiveData;

/// A facet of GameManager: the four sections of the analytics' counters, funnel steps and gained goods.
class DotSections {
public:
    static void saveDotData(ArchiveData* data, bool isDirectSave);
    /// Gives the stages' entry counts their zeros first.
    static void LoadDotData(const ArchiveData* data);
    static void SaveFirstTimeDotData(ArchiveData* data, bool isDirectSave);
    static void LoadFirstTimeDotData(const ArchiveData* data);
    static void SaveLoudouTrackData(ArchiveData* data, bool isDirectSave);
    static void LoadLoudouTrackData(const ArchiveData* data);
    static void SaveDotDataWithGoods(ArchiveData* data, bool isDirectSave);
    /// A missing section leaves the totals alone; any other replaces them.
    static void LoadDotDataWithGoods(const ArchiveData* data);
};
