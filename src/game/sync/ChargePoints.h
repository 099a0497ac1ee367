#pragma once

#include "game/Facets.h"
#include "game/payments/ChargeType.h"

class ChargePointInfo;

/// A facet of GameRunningData: builds the store's products from their table, and puts the store's own prices in.
/// The products themselves lie in `Purchases`.
class ChargePoints {
public:
    void InitChargePointInfos();
    /// Takes the store's prices, unless it has given them already and the caller does not insist.
    void ParsePaymentData(bool forceRefresh);
    /// The same from the store's answer: pay ids to their price texts and amounts.
    void ApplyPaymentData(std::string_view platformData);
    /// The price text with another amount, its currency sign kept on its side. Unchanged when it is no price.
    static std::string ReplacePrice2(std::string_view ss, std::string_view price);

    /// -1 when the store has no such product.
    int GetPayIdFromChargeInfoByType(ChargeType type) const;
    std::shared_ptr<ChargePointInfo> GetChargeInfoByPayId(int payId) const;
    int GetChargeInfoTypeFromPayId(int payId) const;

    void InitStageLimitBuyGiftData();
    const std::vector<std::shared_ptr<ChargePointInfo>>& GetStageLimitBuyGifts() const;
};
