#pragma once

#include "game/Facets.h"

class CrystalInlaidData;
class SuitData;

/// A facet of GameRunningData: the records that describe equipment in general rather than one piece.
class EquipmentCatalogue {
public:
    /// A fresh group of locked, empty sockets for each equipment position.
    OrderedMap<int, std::shared_ptr<CrystalInlaidData>> GetCrystalBaseInlaidData() const;

    /// By the suit's row.
    OrderedMap<int, std::shared_ptr<SuitData>> mSuitDataDic;
};
