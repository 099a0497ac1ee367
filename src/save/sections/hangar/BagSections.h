#pragma once

#include <string>

#include "framework/json/Json.h"

class ArchiveData;
class BaseEquipmentData;

/// A facet of GameManager: the equipment and the stacks of items in the archive. Start-up does not read them: the
/// server has them. A record that cannot be restored ends the read, and those before it stay.
class BagSections {
public:
    static void SaveEquipmentData(ArchiveData* data, bool isDirectSave);
    static void LoadEquipmentData(ArchiveData* data);
    static std::string GenerateEquipmentsJsonStr();

    static void SaveItemData(ArchiveData* data, bool isDirectSave);
    static void LoadItemData(ArchiveData* data);
    static std::string GenerateItemsJsonStr();

    /// Describes a piece for the announcement that it was won.
    static Json CreateEquipJson(const BaseEquipmentData& piece);
};
