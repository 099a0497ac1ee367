#include "game/offers/SupplyOffers.h"

#include <map>

#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/runtime/Random.h"
#include "game/Facets.h"
#include "game/state/equipment/EquipmentBag.h"

bool SupplyOffers::SetPurpleEquipSupplyData() {
    mSupplyEquipments_.clear();
    // By table and row, in the bag's order, so that the draw is the same for the same bag.
    std::vector<std::pair<int, int>> kinds;
    std::map<std::pair<int, int>, int> copies;
    for (const auto& piece : Running<EquipmentBag>().mAllEquipmentsList_) {
        if (!piece || piece->mQualityType_ != QualityType::ePurple || piece->mGoodType_ == GoodType::eSkillEq) continue;
        const std::pair<int, int> kind{piece->mDataTypeIndex_, piece->mDataIndex_};
        if (copies[kind]++ == 0) kinds.push_back(kind);
    }
    std::erase_if(kinds, [&copies](const auto& kind) { return copies[kind] != 2; });
    if (kinds.empty()) return false;
    mSupplyEquipments_.push_back(kinds[Random::Range(0, static_cast<int>(kinds.size()))]);
    return true;
}
