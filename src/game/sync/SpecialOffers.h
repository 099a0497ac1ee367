#pragma once

#include "game/Facets.h"

class KAC;
class PaymentKAC;

/// A facet of GameRunningData: the fixed packs of the login, and the chain of special offers that follows once the
/// server's special gift is bought: pay ids 27, 29 and 30, in slots 2, 3 and 4 of OfferLists.
class SpecialOffers {
public:
    static constexpr int kSpecialGiftPayId = 26;
    static constexpr int kSecondSpecialPayId = 27;
    static constexpr int kThirdSpecialPayId = 29;
    static constexpr int kFourthSpecialPayId = 30;

    void CheckPaymentKAC(std::shared_ptr<::PaymentKAC> record);
    /// Fills the slots of the chain; checkUserProperty reports once that the first three are bought.
    void RefreshSpecialKACs(bool checkUserProperty);
    /// A pack made from the store's product of that pay id; null when the store has none.
    std::shared_ptr<KAC> GetKACByPayId(int payId) const;

    const std::shared_ptr<::PaymentKAC>& PaymentKAC() const;
    const std::shared_ptr<KAC>& SpecialKAC2() const;
    const std::shared_ptr<KAC>& SpecialKAC3() const;
    const std::shared_ptr<KAC>& SpecialKAC4() const;
};
