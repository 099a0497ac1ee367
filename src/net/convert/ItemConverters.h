#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/base/OrderedMap.h"
#include "framework/collections/Shared.h"
#include "net/convert/Repeated.h"

class BaseEquipmentData;
class BaseItemData;
class CrystalData;
class CrystalNucleusItem;
class EquipedEQ;
class EquipmentItem;
class EquipmentPackage;
class GoodsItem;
class GoodsPackage;
class HLCannonItem;
class HomelandCannonData;
class ItemData;
class RedEnvelopePlayerInfo;

/// A facet of BackEnd: between the server's messages about items and the records of the tables. A record that the
/// tables cannot make is null, or is left out of its list.
class ItemConverters {
public:
    /// One conversion makes no more separate records than this, whatever the server's counts say.
    static constexpr uint32_t kMaxPieces = 100'000;

    // Goods.

    static std::shared_ptr<ItemData> ConvertFrom(const GoodsItem& goods);
    static SharedList<ItemData> ConvertFrom(const Repeated<GoodsItem>& goods);
    /// Without the time stamp.
    static GoodsItem ConvertFrom(const ItemData& item);
    /// Items of one row are merged.
    static std::vector<GoodsItem> ConvertToGoodsItemList(const SharedList<ItemData>& items);
    static GoodsPackage ConvertFrom(const SharedList<ItemData>& items);

    // Equipment.

    /// One record for each piece.
    static SharedList<BaseEquipmentData> ConvertFrom(const EquipmentItem& equipment);
    static SharedList<BaseEquipmentData> ConvertFrom(const Repeated<EquipmentItem>& equipment);
    static std::shared_ptr<BaseEquipmentData> ConvertFrom(uint32_t equipmentNumber);
    static std::shared_ptr<BaseEquipmentData> ConvertFrom(const EquipedEQ& worn);
    static EquipmentItem ConvertFrom(const BaseEquipmentData& piece);
    static EquipmentItem ConvertFrom(int table, int row, int level, int suit);
    /// Its equipment number, with level 0.
    static int ConverFrom(const BaseItemData& record);
    /// Equal pieces are merged.
    static std::vector<EquipmentItem> ConvertFrom(const SharedList<BaseEquipmentData>& pieces);
    static EquipmentPackage ConvertFrom(const std::vector<EquipmentItem>& equipment);

    // Crystals.

    static CrystalNucleusItem ConvertFrom(const CrystalData& crystals);
    static std::shared_ptr<CrystalData> ConvertFromCrystalItemToCrystalData(const CrystalNucleusItem& crystals);
    /// One record for each crystal.
    static SharedList<CrystalData> ConvertFromCrystalItemToCrystalList(const CrystalNucleusItem& crystals);
    static std::shared_ptr<CrystalData> ConvertFromItemIdToCrystalData(uint32_t crystalNumber);
    /// Stacks by row.
    static engine::OrderedMap<int, std::shared_ptr<CrystalData>> ConvertFrom(
        const Repeated<CrystalNucleusItem>& crystals);

    // The homeland.

    static HLCannonItem ConvertFrom(const HomelandCannonData& cannon);
    static std::shared_ptr<HomelandCannonData> ConvertFromCannonItemToCannonData(const HLCannonItem& cannon);

    // Other lists.

    static std::vector<RedEnvelopePlayerInfo> ConvertFrom(const Repeated<RedEnvelopePlayerInfo>& players);
};

/// The converters for code that takes records of any kind.
namespace ProtoClassExtend {

/// The number may be that of a piece of equipment too. Null for a count of 0.
std::shared_ptr<BaseItemData> ConvertToBaseItemData(const GoodsItem& goods);
inline SharedList<BaseEquipmentData> ConvertToBaseItemData(const EquipmentItem& equipment) {
    return ItemConverters::ConvertFrom(equipment);
}

}  // namespace ProtoClassExtend
