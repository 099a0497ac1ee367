#pragma once

#include "framework/collections/Shared.h"
#include "net/convert/Repeated.h"

class BaseItemData;
class Email;
class EquipmentItem;
class GoodsItem;
class KAC;
class PaymentItems;
class RewardItems;

/// A facet of BackEnd: between whole sets of goods, as the server grants and sells them, and lists of records.
/// Gold and diamonds never travel as goods, and what cannot be made or packed is left out.
class RewardSets {
public:
    /// An empty payload for a purchase by this player.
    static PaymentItems NewPaymentItems();
    /// A payload that grants the records. It cannot hold crystals or the homeland's items, and its equipment is of
    /// level 1 and no suit.
    static PaymentItems ConstructNewPaymentItems(const SharedList<BaseItemData>& records);
    /// The payload of an offer pack, likewise without crystals or the homeland's items.
    static PaymentItems ConvertFromKAC(const KAC& pack);
    /// Splits records as for a payload, with equal ones merged. The plane and pilot rows are -1 when there is none.
    static void ConvertFrom(const SharedList<BaseItemData>& records, int& gold, int& diamond,
                            Repeated<GoodsItem>& goods, Repeated<EquipmentItem>& equipment, int& planeRow,
                            int& pilotRow);

    /// Without planes and pilots.
    static RewardItems ConvertToRewardItems(const SharedList<BaseItemData>& records);
    /// Diamonds, gold, goods, equipment, crystals, cannons, a plane and a pilot, in that order.
    static SharedList<BaseItemData> ConvertFrom(const RewardItems& rewards);
    static SharedList<BaseItemData> ConvertFrom(int gold, int diamond, const Repeated<GoodsItem>& goods,
                                                const Repeated<EquipmentItem>& equipment);

    static bool IsHaveAttachment(const Email& mail);
};
