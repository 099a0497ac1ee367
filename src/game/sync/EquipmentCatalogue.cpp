#include "game/sync/EquipmentCatalogue.h"

#include "game/state/equipment/WornEquipment.h"

#include "data/Tables.h"
#include "data/equipment/CrystalInlaidData.h"
#include "data/equipment/SuitData.h"
#include "data/items/QualityData.h"
#include "tables/CrystalSockets.h"
#include "tables/Quality.h"
#include "tables/Suit.h"

void EquipmentCatalogue::InitQualityData() {
    mQualityDataDic_.clear();
    for (const auto& quality : RecordsOf<QualityData>(tables::Quality::kTable))
        mQualityDataDic_[quality->mType_] = quality;
}

void EquipmentCatalogue::InitSuitData() {
    mSuitDataDic.clear();
    for (const auto& suit : RecordsOf<SuitData>(tables::Suit::kTable)) mSuitDataDic[suit->mIndex_ + 1] = suit;
}

OrderedMap<int, std::shared_ptr<CrystalInlaidData>> EquipmentCatalogue::GetCrystalBaseInlaidData() const {
    OrderedMap<int, std::shared_ptr<CrystalInlaidData>> groups;
    for (const auto& group : RecordsOf<CrystalInlaidData>(tables::CrystalSockets::kTable))
        groups[group->mIndex_] = group;
    return groups;
}

void EquipmentCatalogue::InitCrystalInlaidDic() {
    auto& sockets = Running<WornEquipment>().mCrystalInlaidDic_;
    if (sockets.empty()) sockets = GetCrystalBaseInlaidData();
}
