/*
 * Declares six save and load pairs, each for one event's section of an ArchiveData. The class
 * holds no state and its functions are static, so no instance is needed. A saver takes the archive
 * as writable, while a loader takes it as const and cannot change it.
 */
#pragma once

class ArchiveData;

/// A facet of GameManager: the sections of the timed events. Start-up reads none of them.
class EventSections {
public:
    static void SaveGrandTotalData(ArchiveData* data, bool isDirectSave);
    static void LoadGrandTotalData(const ArchiveData* data);

    static void SaveGemWheelData(ArchiveData* data, bool isDirectSave);
    static void LoadGemWheelData(const ArchiveData* data);

    static void SaveLuckyEpicBoxData(ArchiveData* data, bool isDirectSave);
    static void LoadLuckyEpicBoxData(const ArchiveData* data);

    static void SaveChristmasData(ArchiveData* data, bool isDirectSave);
    static void LoadChristmasData(const ArchiveData* data);

    static void SaveSpringFestivalData(ArchiveData* data, bool isDirectSave);
    static void LoadSpringFestivalData(const ArchiveData* data);

    static void SaveAnniversaryData(ArchiveData* data, bool isDirectSave);
    static void LoadAnniversaryData(const ArchiveData* data);
};
