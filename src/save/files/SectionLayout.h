#pragma once

#include "save/files/ArchiveData.h"
#include "save/files/Section.h"

/// One section of the player's archive: its field, how its failures are reported, and its keys.
///
///     constexpr SectionLayout kPass{&ArchiveData::_mPassInfos_, "LoadPassInfo Error", PassKeys};
///
/// Without an archive, neither function does anything.
struct SectionLayout {
    std::string ArchiveData::* field;
    /// What stands before " | Exception :".
    std::string_view failureLabel;
    void (*keys)(Section& keys);
    /// For a large section that the fight saves at once: the frame only records its values, and its text is made with
    /// the rest of the archive where that is written, on the file writer's thread. The keys may not reach for the JSON.
    bool madeWhereWritten = false;

    /// Stores the section's text; the file is written now, or else with the next save.
    void Save(ArchiveData* data, bool isDirectSave) const;
    /// Stores it without a save: as a record, when it is made where written and a save of the archive follows at once.
    void Store(ArchiveData* data, bool saveFollows) const;
    /// A failure is reported and ends the read. What was read before it stays.
    void Load(const ArchiveData* data) const;
};
