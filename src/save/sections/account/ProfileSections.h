#pragma once

class ArchiveData;

/// A facet of GameManager: the sections that tell how players appear to each other.
class ProfileSections {
public:
    // Start-up does not read this one: the server has the profile.
    static void SavePlayerInfo(ArchiveData* data, bool isDirectSave);
    static void LoadPlayerInfo(const ArchiveData* data);

    static void SaveFbLoginData(ArchiveData* data, bool isDirectSave);
    static void LoadFbLoginData(const ArchiveData* data);

    static void SaveLocalAvatarData(ArchiveData* data, bool isDirectSave);
    static void LoadLocalAvatarData(const ArchiveData* data);
};
