#pragma once

#include "data/equipment/EquipmentTypes.h"
#include "framework/collections/Lookup.h"
#include "game/Facets.h"

class BaseEquipmentData;
class CrystalInlaidData;

/// A facet of GameRunningData: the piece in each of the plane's eight slots, and the crystals set into them.
class WornEquipment {
public:
    using SlotMap = OrderedMap<EquipGoodPos, std::shared_ptr<BaseEquipmentData>>;

    /// Does not look whether the piece is worn elsewhere. The server hears of it only when it came from a button.
    void SetEquipmentToPos(EquipGoodPos slot, std::shared_ptr<BaseEquipmentData> piece, bool fromButton);
    void UnsetEquipmentFromPos(EquipGoodPos slot);

    /// Null for an empty slot, or a piece that is no T.
    template <class T = BaseEquipmentData>
    std::shared_ptr<T> GetEquipmentByPos(EquipGoodPos slot) const {
        return std::dynamic_pointer_cast<T>(FindOrEmpty(mEquipedGoodDic_, slot));
    }
    bool WearsWingman() const {
        return FindOrEmpty(mEquipedGoodDic_, EquipGoodPos::eLeftWingman) ||
               FindOrEmpty(mEquipedGoodDic_, EquipGoodPos::eRightWingman);
    }
    /// The slot of that very piece, or eNone.
    EquipGoodPos GetEquipedPosByData(const std::shared_ptr<BaseEquipmentData>& piece) const;
    SlotMap& GetEquipedEquipents() { return mEquipedGoodDic_; }
    EquipGoodPos GetLastEquipPos() const { return mLastEquipPos; }

    SlotMap mEquipedGoodDic_;
    /// The slot that was filled last.
    EquipGoodPos mLastEquipPos = EquipGoodPos::eNone;
    /// By the group of sockets; empty until it is first asked for or the server sends it.
    OrderedMap<int, std::shared_ptr<CrystalInlaidData>> mCrystalInlaidDic_;
    /// Set it with every change of the worn pieces, their suits or their crystals: the bonuses are then added up anew.
    bool mEquipedEquipmentDirty_ = true;

    /// What another player flies and wears, while that is being looked at.
    int otherPlayerPlaneIndex = 0;
    SlotMap otherPlayerEquipedData;
};
