#pragma once

class ArchiveData;

/// A facet of GameManager: the player's settings in the archive, and the switches of music and sound.
class SettingsSections {
public:
    static void SaveSettingInfo(ArchiveData* data, bool isDirectSave);
    static void LoadSettingData(const ArchiveData* data);
    /// For a first run: by what the device can do.
    static void ChooseFirstQuality();

    // The archive takes these with its next save.
    static void SetMusicMute(bool isMute);
    static void SetSoundMute(bool isMute);
    static void LoadSoundAndMusicVolumeByArchive(const ArchiveData* data);

    // 0 while muted.
    static float GetMusicVolume();
    static float GetSoundVolume();
    // The player has switches only, so a volume never changes.
    static void SetMusicVolume(float) {}
    static void SetSoundVomume(float) {}
};
