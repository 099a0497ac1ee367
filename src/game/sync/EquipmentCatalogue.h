#pragma once

#include "data/equipment/EquipmentTypes.h"
#include "data/items/QualityType.h"
#include "framework/collections/Shared.h"
#include "game/Facets.h"

class CrystalInlaidData;
class QualityData;
class SuitData;
struct EvolutionData;
struct SuitRecastData;

/// A facet of GameRunningData: the records that describe equipment in general rather than one piece.
class EquipmentCatalogue {
public:
    void InitQualityData();
    void InitSuitData();
    /// A fresh group of locked, empty sockets for each equipment position.
    OrderedMap<int, std::shared_ptr<CrystalInlaidData>> GetCrystalBaseInlaidData() const;
    /// The player's own sockets, made from the table unless they are there already.
    void InitCrystalInlaidDic();

    OrderedMap<QualityType, std::shared_ptr<QualityData>> mQualityDataDic_;
    /// By the suit's index, which is its row plus 1, as 0 stands for none.
    OrderedMap<int, std::shared_ptr<SuitData>> mSuitDataDic;
    /// The sprite of each kind, and whether they have been read.
    OrderedMap<GoodType, std::string> mEquipTypeIconDic_;
    bool isAsnycSpriteReady = false;

    SharedList<EvolutionData> mEvolutionDataList_;
    /// By the key piece's table times 1000, plus its row.
    SharedMap<int, SuitRecastData> mSuitRecastDataDic_;
};
