#pragma once

#include <cstdint>

class ArchiveData;

/// A facet of GameManager: the day of the player's first game, and that of the last save. Both are a BinaryDate.
class DateSections {
public:
    /// Saves at once.
    static void SaveFirstGameDateLocal(ArchiveData* data, int64_t date);
    /// An archive that has no date is given today's.
    void LoadFirstGameDateLocal(ArchiveData* data);
    bool IsFirstGameDate() const;

    static void SaveLastTime(ArchiveData* data, bool isDirectSave);
    /// Begins a new day if the last save was on another.
    static void LoadLastTime(const ArchiveData* data);
    /// The day's variables have no section, so this only saves.
    static void SaveDailyVar(ArchiveData* data, bool isDirectSave);

    /// 0 throughout the very first run, which reads no section.
    int64_t mFirstGameDateLocal_ = 0;
};
