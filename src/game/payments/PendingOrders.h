#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/core/runtime/Routine.h"
#include "game/Facets.h"

/// A facet of GameManager: the store's purchases that the game server has not confirmed yet. Each is kept in the
/// settings store under "PayOrders", written to disk before its request goes, and sent again once in each run after
/// the login until the server has answered it.
class PendingOrders : public ManagerFacet {
public:
    static constexpr std::string_view kSettingsKey = "PayOrders";

    /// Pay id and payload text.
    using Order = std::pair<int, std::string>;
    /// By the store's order text, in the order stored.
    using OrderTable = OrderedMap<std::string, Order>;

    /// Reads the table from the settings store, unless it is read already. Whatever does not read is an empty table.
    void LoadLeakOrders();
    void AddNewOrder(const std::string& orderInfo, int payId, const std::string& payload);
    /// Changes nothing, and writes nothing, for an order that is not pending.
    void ConsumeOrder(const std::string& orderInfo);
    void ClearOrderData();

    /// Sends every pending order again, once the connection and the login stand.
    void StartLeakOrderCheck();
    void CheckLeakOrder();
    void DoLeakOrderLogic(int result, int billingId, const std::string& payload, const std::string& orderInfo);
    /// The first kept order of that product, by its order text, with its payload.
    std::optional<std::pair<std::string, std::string>> FindOrder(int payId);

    static std::string GenerateJsonStr(const OrderTable& orders);
    /// False, with an empty table, for an empty text; elements that are not well formed are skipped.
    static std::pair<bool, OrderTable> LoadFromJsonStr(const std::string& text);

    /// Absent until first loaded.
    std::optional<OrderTable> mOrderInfos;

private:
    /// The table, read first if it is not yet.
    OrderTable& Orders();
    Routine WaitTcpConnectAndDoCheckLeakOrder();
    void WriteOrders();
};
