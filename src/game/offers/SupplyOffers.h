#pragma once

#include <cstdint>
#include <vector>

#include <memory>

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/EquipmentTypes.h"
#include "engine/core/runtime/Routine.h"
#include "game/Facets.h"

/// A facet of GameManager: the offers of equipment and its materials that come up as the player needs them. Times are
/// seconds since 1970.
class BaseEquipmentData;

class SupplyOffers : public ManagerFacet {
public:
    /// A second later, the gold offer. Nothing asks for it yet.
    void WaitShowGoldSupply();
    /// Blue versions of the worn weapon and armour, or of the first ones below purple in the bag; saved.
    void SetBlueEquipSupplyData();
    /// The same piece, level 1, followed along its forge chain up to that quality, nine steps at most.
    static std::shared_ptr<BaseEquipmentData> GetSameTypeBettlerEquipmentByQuality(const BaseEquipmentData& data,
                                                                                   QualityType qType);
    /// A piece's table times 1000 plus its row.
    static int CalculateIndex(const BaseEquipmentData& data) { return data.mDataIndex_ + data.mDataTypeIndex_ * 1000; }
    /// After the second free reward of the battle pass, and after its last, offers its token; `obj` is the cell,
    /// which is waited for to go.
    void CheckShowTokenBuy(Handle<Node> obj);
    Routine WaitShowTokenBuy(Handle<Node> obj, bool lastTag);

    /// Picks at random one purple piece, other than skill equipment, of which the player holds exactly two, as the
    /// supply's only piece. False, with no piece, when there is none.
    bool SetPurpleEquipSupplyData();

    // The purple equipment: its kind, or 0 while there is no offer; when it began; when one was last looked for.
    int mEquipSupplyType_ = 0;
    int64_t mEquipSupplyTime_ = 0;
    int64_t mPurpleSupplyCheckTime_ = 0;
    /// The table and row of each piece on offer.
    std::vector<std::pair<int, int>> mSupplyEquipments_;
    int64_t mWeaponEquipedTime_ = 0;

    // The materials for a kind of equipment.
    bool mEquipMTSupplyTag_ = false;
    int mEquipMTSupplyLv_ = 0;
    GoodType mEquipMTSupplyType_ = GoodType::eNone;
    int64_t mEquipMTSupplyTime_ = 0;

    // The offer to a player who has come back.
    int mComeBackSupplyTag_ = 0;
    int64_t mComeBackSupplyTime_ = 0;
};
