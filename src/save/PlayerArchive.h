#pragma once

#include "game/Facets.h"

class ArchiveData;
class UuidArchiveData;

/// A facet of GameManager: the two archives, and the order in which the player's is read and written.
class PlayerArchive {
public:
    /// The form of the archives that this build writes.
    static constexpr int GameVersionInt = 10;
    static constexpr const char* kArchiveBeforeLogin = "Default";

    /// Opens that player's archive, which may still lie under the name above, and loads it.
    void LoadOrCreateArchieve(const std::string& uuid);
    /// Applies the player's archive to the game. A second call reads the sections again, but not the file.
    void LoadArchiveData();
    /// Refreshes the sections that change all the time, and writes both archives.
    void SaveArchiveData();
    bool ArchiveIsLoad() const;

    /// Null until the player is known.
    std::shared_ptr<ArchiveData> mArchiveData_;
    std::shared_ptr<UuidArchiveData> mUuidData_;

protected:
    void LoadAccountArchive();
};

/// What the writers and readers of the sections take: `SaveSettingInfo(CurrentArchive(), true)`. It may be null.
ArchiveData* CurrentArchive();
