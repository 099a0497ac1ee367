#pragma once

#include "data/items/QualityType.h"
#include "game/Facets.h"

class CrystalInlaidData;
class QualityData;
class SuitData;

/// A facet of GameRunningData: the records that describe equipment in general rather than one piece.
class EquipmentCatalogue {
public:
    void InitQualityData();
    void InitSuitData();
    /// A fresh group of locked, empty sockets for each equipment position.
    OrderedMap<int, std::shared_ptr<CrystalInlaidData>> GetCrystalBaseInlaidData() const;

    OrderedMap<QualityType, std::shared_ptr<QualityData>> mQualityDataDic_;
    /// By the suit's index, which is its row plus 1, as 0 stands for none.
    OrderedMap<int, std::shared_ptr<SuitData>> mSuitDataDic;
};
