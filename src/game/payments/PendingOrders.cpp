/*
 * Keeps a table of unconfirmed orders in memory and mirrors it as JSON text in the settings. The
 * table is read lazily on first need, and each change rewrites the whole text. A resend waits for
 * the connection and login, walks a copy of the table, stores each order anew and passes the
 * server's answer to Payments. Nothing here drops an order on an answer; it stays until
 * ConsumeOrder or ClearOrderData is called.
 */
#include "game/payments/PendingOrders.h"

#include <nlohmann/json.hpp>

#include "engine/core/runtime/Settings.h"
#include "game/payments/Payments.h"
#include "game/session/ServerRequests.h"
#include "net/PlaneTcpMgr.h"
#include "services/sdk/KeloSdk.h"

namespace {

constexpr std::string_view kRoutineName = "WaitTcpConnectAndDoCheckLeakOrder";

}  // namespace

void PendingOrders::LoadLeakOrders() {
    Orders();
}

PendingOrders::OrderTable& PendingOrders::Orders() {
    // The flag of the loader is ignored: empty, damaged and non-array texts all become a loaded,
    // empty table, so the settings are not read again.
    if (!mOrderInfos) mOrderInfos = LoadFromJsonStr(engine::Settings::Current().GetString(kSettingsKey)).second;
    return *mOrderInfos;
}

void PendingOrders::AddNewOrder(const std::string& orderInfo, int payId, const std::string& payload) {
    if (orderInfo.empty()) {
        Log::Error("AddNewOrder Error OrderInfo Null");
        return;
    }
    // An order text already in the table has its entry overwritten, so a resend does not create a
    // second one.
    Orders()[orderInfo] = {payId, payload};
    WriteOrders();
}

void PendingOrders::ConsumeOrder(const std::string& orderInfo) {
    if (!mOrderInfos || mOrderInfos->erase(orderInfo) == 0) return;
    WriteOrders();
}

void PendingOrders::ClearOrderData() {
    // An engaged but empty table, not a reset one: with a reset, WriteOrders would read the old
    // text back through Orders() and store it again.
    mOrderInfos.emplace();
    WriteOrders();
}

void PendingOrders::WriteOrders() {
    engine::Settings& settings = engine::Settings::Current();
    const OrderTable& orders = Orders();
    // An empty table is stored as an empty string rather than "[]"; LoadFromJsonStr turns that
    // back into an empty table.
    settings.SetString(kSettingsKey, orders.empty() ? std::string() : GenerateJsonStr(orders));
    // On disk before the request goes: a purchase must outlive whatever ends the game next.
    settings.Save();
}

void PendingOrders::StartLeakOrderCheck() {
    // Stopping by name first keeps repeated calls from leaving two waits that would both resend
    // the orders.
    Host().StopRoutine(kRoutineName);
    Host().StartRoutine(WaitTcpConnectAndDoCheckLeakOrder(), std::string(kRoutineName));
}

Routine PendingOrders::WaitTcpConnectAndDoCheckLeakOrder() {
    co_await Until([] { return PlaneTcpMgr::GetInstance()->IsConnect() && Server().IsLogin(); });
    CheckLeakOrder();
}

void PendingOrders::CheckLeakOrder() {
    // This does not read the settings itself, so the table must have been loaded before, by
    // LoadLeakOrders or by another call that goes through Orders().
    if (!mOrderInfos || mOrderInfos->empty()) return;
    // A copy: each resend writes into the table.
    const OrderTable orders = *mOrderInfos;
    for (const auto& [orderInfo, order] : orders) {
        // The table keeps no result, so a stored order is sent again as a success.
        DoLeakOrderLogic(static_cast<int>(KeloSdk::PaymentResult::Success), order.first, order.second, orderInfo);
    }
}

void PendingOrders::DoLeakOrderLogic(int result, int billingId, const std::string& payload,
                                     const std::string& orderInfo) {
    if (orderInfo.empty()) {
        Log::Error("OnPaymentResultWithPayloadAndOrderInfo Error OrderInfo Null");
        return;
    }
    AddNewOrder(orderInfo, billingId, payload);
    // The callback captures the order text by value, because the caller's copy of the table may be
    // gone when the answer comes.
    Server().Pay(billingId, orderInfo,
                 [result, billingId, orderInfo](const PaymentItems* rewards, float, ServerRequests::PayAnswer answer) {
                     Manager<Payments>().OnLeakOrderAnswer(result, billingId, orderInfo, rewards, answer);
                 });
}

std::optional<std::pair<std::string, std::string>> PendingOrders::FindOrder(int payId) {
    for (const auto& [orderInfo, order] : Orders()) {
        if (order.first == payId) return std::pair{orderInfo, order.second};
    }
    return std::nullopt;
}

std::string PendingOrders::GenerateJsonStr(const OrderTable& orders) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [orderInfo, order] : orders) {
        // Order "A" with pay id 5 and payload "p" becomes {"key":"A","value1":5,"value2":"p"}.
        // LoadFromJsonStr looks for these same names, so changing them would lose the orders
        // already on disk.
        list.push_back({{"key", orderInfo}, {"value1", order.first}, {"value2", order.second}});
    }
    return list.dump();
}

std::pair<bool, PendingOrders::OrderTable> PendingOrders::LoadFromJsonStr(const std::string& text) {
    OrderTable orders;
    if (text.empty()) return {false, std::move(orders)};
    // A damaged text is an empty table: the purchases in it are the store's to report again.
    const nlohmann::ordered_json root = nlohmann::ordered_json::parse(text, nullptr, false);
    // With exceptions turned off in the parse call, bad text gives a discarded value instead of a
    // throw.
    if (root.is_discarded()) {
        Log::Warning("PayOrders does not read as JSON; no pending order is kept");
        return {false, std::move(orders)};
    }
    if (!root.is_array()) return {true, std::move(orders)};
    for (const auto& element : root) {
        if (!element.is_object()) continue;
        const auto key = element.find("key");
        const auto payId = element.find("value1");
        const auto payload = element.find("value2");
        if (key == element.end() || !key->is_string()) continue;
        if (payId == element.end() || !payId->is_number()) continue;
        if (payload == element.end() || !payload->is_string()) continue;
        // When a key occurs twice, the later element wins.
        orders[key->get<std::string>()] = {payId->get<int>(), payload->get<std::string>()};
    }
    return {true, std::move(orders)};
}
