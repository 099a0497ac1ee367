#pragma once

#include <string>

class ArchiveData;

/// A facet of GameManager: the planes, pilots, talents and stamina in the archive. They are written at every change,
/// but start-up does not read them: the server has them.
class HangarSections {
public:
    // Reading never takes a plane or a pilot away.
    static void SavePlaneData(ArchiveData* data, bool isDirectSave);
    static void LoadPlaneData(ArchiveData* data);
    static void SavePilotData(ArchiveData* data, bool isDirectSave);
    static void LoadPilotData(ArchiveData* data);

    static void SaveTanlentSkillData(ArchiveData* data, bool isDirectSave);
    static void LoadTanlentSkillData(ArchiveData* data);
    static std::string GenerateTalentSkillsJsonStr();

    static void SavePowerData(ArchiveData* data, bool isDirectSave);
    static void LoadPowerData(ArchiveData* data);
};
