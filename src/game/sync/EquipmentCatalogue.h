#pragma once

#include "data/equipment/EquipmentTypes.h"
#include "data/items/QualityType.h"
#include "data/loading/RecordAssets.h"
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
    /// Takes the sprites of the slots' marks from the main options.
    void InitEquipTypeIcon();

    // Each loader calls back in a later frame, and never for what it does not know or has not read yet.

    void GetBackIconByType(QualityType type, SpriteCallback callback) const;
    void GetTypeBackIconByType(QualityType type, SpriteCallback callback) const;
    void GetTypeIconByType(GoodType type, SpriteCallback callback) const;
    void GetSuitIconByIndex(int index, SpriteCallback callback) const;
    /// 0xRRGGBB, or 0 for a quality that is not known.
    int GetQualityColorByType(QualityType type) const;
    /// The sprite key of a quality's item frame, straight from its table, for views that must not wait a frame.
    static std::string BackFramePath(QualityType type);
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
