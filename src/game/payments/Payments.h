#pragma once

#include <functional>
#include <string>

#include "engine/core/runtime/Routine.h"
#include "game/Facets.h"
#include "game/session/ServerRequests.h"
#include "services/sdk/KeloSdk.h"

class ChargePointInfo;
class PaymentItems;

/// A facet of GameManager: the road of every store purchase. A window builds a payload and calls PayWithPayload; the
/// store answers through the platform; a success is stored as a pending order and its order text goes to the game
/// server, whose delivery alone is granted (PaymentGranting). Windows hear "PaymentResultWithPayload" with the pay id.
class Payments : public ManagerFacet {
public:
    using PaymentResult = KeloSdk::PaymentResult;

    void PayWithPayload(int payId, const std::string& payload);
    /// Enciphers the payment record as a payload.
    void PayWithUnEncryptPayload(int payId, const PaymentItems& items);
    void PayChargePoint(const ChargePointInfo& product);
    static void OnPayStart(int payId, const std::string& payload);
    static void OnPayResult(int payId, PaymentResult result);
    /// The first failed purchase of the archive is reported once.
    static void NoteIntention();

    /// Listens to the platform's payment events; the start of the sign-in does it.
    void SubscribePaymentEvents();
    /// The store's answer, with its order text on success.
    void OnPaymentResultWithPayloadAndOrderInfo(PaymentResult result, int billingId, const std::string& payload,
                                                const std::string& orderInfo);
    /// The store's plain answer, which only the medal subscriptions act on.
    void OnPaymentResult(PaymentResult result, int billingId);
    /// Asks the server to restore a purchase that the store reports restored.
    void OnRestoreSuccessEvent(int payIndex);

    /// What the server said of a fresh purchase, and of one sent again from the pending orders.
    void OnPurchaseAnswer(PaymentResult result, int billingId, const std::string& orderInfo,
                          const PaymentItems* rewards, ServerRequests::PayAnswer answer);
    void OnLeakOrderAnswer(int result, int billingId, const std::string& orderInfo, const PaymentItems* rewards,
                           ServerRequests::PayAnswer answer);

    /// An action for one pay id that replaces what its charge type does when it is granted.
    void RegisterCustomPaymentCallBack(int payId, std::function<void()> action);
    void UnregisterCustomPaymentCallBack(int payId);
    void ClearCustomPaymentCallBack();
    void RegisterPaymentGotItemDestoryCallback(std::function<void()> action);
    void RemovePaymentGotItemDestoryCallback();

    /// Opens the pass token's purchase pop-up once the watched got-items window has gone.
    Routine WaitShowTokenBuy(Handle<Node> watched, bool lastTag);
    /// Starts that wait when the claimed free rewards of the pass are two, or all, and the paid track is not owned.
    void CheckShowTokenBuy(Handle<Node> gotItemWindow);
    /// Opens the gold supply offer after a second.
    Routine WaitShowGoldSupply();

    /// The steps of a delivery that a watcher may stand at: the server's answer come, not yet read, and the goods
    /// granted with the order still among the pending ones.
    enum class DeliveryStep { eAnswerCome, eGranted };
    /// When set, called at each step of a delivery, with the order and whether it is the order's second sending. At a
    /// first sending's answer, true makes it an answer that the link lost. Nothing sets it in play.
    static inline std::function<bool(DeliveryStep, const std::string& orderInfo, bool sentAgain)> sDeliveryWatch;

    OrderedMap<int, std::function<void()>> mPaymentCustomCallBackDic_;
    std::function<void()> mGotItemDestoryCallback_;
    /// The month pack was bought from the shop page, not from an activity.
    bool isShopToMonthPay = false;

private:
    /// Medal marks by the product's charge type, as the store's events and the restores set them.
    static bool RaiseMedalByChargeType(int chargeType);
    /// A fresh purchase whose pay request had no answer goes again, once in a run.
    void SendAgain(PaymentResult result, int billingId, const std::string& orderInfo);
    void OnSentAgainAnswer(PaymentResult result, int billingId, const std::string& orderInfo,
                           const PaymentItems* rewards, ServerRequests::PayAnswer answer);
    /// Grants the server's delivery of an order and ends it.
    void Deliver(PaymentResult result, int billingId, const std::string& orderInfo, const PaymentItems& rewards);
};
