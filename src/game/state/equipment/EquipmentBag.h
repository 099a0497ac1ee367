#pragma once

#include <vector>

#include "game/Facets.h"

class BaseEquipmentData;
class BaseItemData;
class RowCell;

using EquipmentList = std::vector<std::shared_ptr<BaseEquipmentData>>;

/// The refresh group that tells of any change to the equipment.
inline constexpr std::string_view kEquipmentChangedGroup = "EquipmentDataChangeTip";

/// A facet of GameRunningData: every piece that the player owns, and the offers to buy the third of a kind that a
/// forge lacks.
class EquipmentBag {
public:
    /// The tag that shows everything; any other is a GoodType.
    static constexpr int kShowAll = 0;

    std::shared_ptr<BaseEquipmentData> AddEquipmentToStorage(std::shared_ptr<BaseEquipmentData> piece, bool localSave);
    /// How many pieces of that row the player owns, worn ones included.
    int CountOwnedPieces(int table, int row) const;
    EquipmentList& GetAllEquipmentList() { return mAllEquipmentsList_; }
    /// What the bag window shows: offers, the pieces that are not worn, and with kShowAll the materials. It also sorts
    /// the bag, best first, and drops the offers that no longer fit it.
    std::vector<std::shared_ptr<BaseItemData>> GetAllEquipAndMaterial(int showTag);

    EquipmentList& GetPaymentEquipmentList() { return mPaymentEquipmentsList_; }
    /// Makes an offer of the piece's row while the player owns exactly two, and withdraws it otherwise.
    void UpdateOfferFor(const BaseEquipmentData& piece);
    /// Withdraws the offer of the piece's row.
    void RemovePaymentEquipment(std::shared_ptr<BaseEquipmentData> piece);

    void SetLastOpenedEquipCell(Handle<RowCell> cell) { mLastOpenedEquipCell = cell; }
    Handle<RowCell> GetLastOpenedEquipCell() const { return mLastOpenedEquipCell; }

    /// Worn pieces included.
    EquipmentList mAllEquipmentsList_;
    EquipmentList mPaymentEquipmentsList_;
    /// Remote settings: whether such offers are made, and which piece the first purchase gives.
    bool mPaymentEquipmentOpenTag_ = false;
    int mFirstPayGiftEquipTag_ = 0;
    /// The piece that is chosen in the exchange window.
    std::shared_ptr<BaseEquipmentData> mExchangeEquipData_;

private:
    void SortForDisplay();
    void DropStaleOffers();

    Handle<RowCell> mLastOpenedEquipCell;
};
