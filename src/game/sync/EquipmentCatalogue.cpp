#include "game/sync/EquipmentCatalogue.h"

#include "data/Tables.h"
#include "data/equipment/CrystalInlaidData.h"
#include "tables/CrystalSockets.h"

OrderedMap<int, std::shared_ptr<CrystalInlaidData>> EquipmentCatalogue::GetCrystalBaseInlaidData() const {
    OrderedMap<int, std::shared_ptr<CrystalInlaidData>> groups;
    for (const auto& group : RecordsOf<CrystalInlaidData>(tables::CrystalSockets::kTable))
        groups[group->mIndex_] = group;
    return groups;
}
