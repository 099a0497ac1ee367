#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/collections/Shared.h"
#include "game/Facets.h"
#include "services/sdk/KeloSdk.h"

class BaseItemData;
class PaymentItems;

/// A facet of GameManager: what a purchase that the game server delivered grants. The goods are those of its reply,
/// never those that the store was asked for; the charge type of the product sets its marks, and the spending is
/// recorded.
class PaymentGranting {
public:
    /// The goods arrive as a payload text: the enciphered PaymentItems.
    void OnPaymentResultWithPayload(KeloSdk::PaymentResult result, int billingId, const std::string& payload);

    /// For an order that the server had delivered before, whose goods came with the player's record: the marks that
    /// live on this device only, as that the pack's double is used up.
    void OnDeliveredBefore(int billingId);

    /// Gold, gems, goods, equipment, crystals, the plane and the pilot, in that order.
    static SharedList<BaseItemData> TransPaymentItems(const PaymentItems& items);
    /// (table, row, count) of each.
    static std::vector<std::tuple<int, int, int>> TransBaseItemsToTuples(const SharedList<BaseItemData>& items);
    /// The video-ticket mails of the payments, made on this device only when it plays without the server.
    void GeneratePayOrderMail();

    /// Hears every granted purchase, first of all.
    std::function<void()> MonitorPayTimesCallBack;

private:
    /// Sets the marks of the product's charge type. False when the granting is to end here: a card held already.
    bool ApplyChargeType(int payId, int chargeType, bool& needTitle);
    void GrantGoods(int payId, const std::string& payload, bool needTitle);
    void RecordSpending(int payId, int chargeType, int goldBefore, int gemsBefore,
                        const SharedList<BaseItemData>& goods);
    /// The goods granted by the last delivery, for the analytics.
    SharedList<BaseItemData> mLastGranted_;
};
