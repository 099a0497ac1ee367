#pragma once

class ArchiveData;

/// A facet of GameManager: the sections that decide which packs the player is offered.
class OfferSections {
public:
    static void SaveUserPropertyData(ArchiveData* data, bool isDirectSave);
    static void LoadUserPropertyData(const ArchiveData* data);

    static void SaveUserDistinctData(ArchiveData* data, bool isDirectSave);
    static void LoadUserDistinctData(const ArchiveData* data);

    static void SaveChargePointInfo(ArchiveData* data, bool isDirectSave);
    static void LoadChargePointInfo(const ArchiveData* data);
};
