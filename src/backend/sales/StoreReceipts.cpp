#include "backend/sales/StoreReceipts.h"

#include "backend/store/Database.h"
#include "net/wire/SecureRandom.h"
#include "net/wire/StoreOrder.h"

namespace backend {

std::string RecordSale(Database& db, const std::string& uuid, int payId, const std::string& payload,
                       std::optional<std::string> items, int64_t nowMillis, const std::string& saleKey) {
    return db.InTransaction([&] {
        if (!saleKey.empty()) {
            std::optional<std::string> before;
            db.Query("SELECT order_text FROM store_sale_keys WHERE uuid = ? AND sale_key = ?", {uuid, saleKey},
                     [&](const Row& row) { before = row.Text(0); });
            if (before) return *before;
        }
        const std::string order = StoreOrder{payId, wire::RandomUuid()}.Text();
        db.Execute(
            "INSERT INTO store_receipts (order_text, uuid, pay_id, payload, items, sold_ms) VALUES (?, ?, ?, ?, ?, ?)",
            {order, uuid, int64_t{payId}, payload, items ? SqlValue{Blob{*std::move(items)}} : SqlValue{nullptr},
             nowMillis});
        if (!saleKey.empty()) {
            db.Execute("INSERT INTO store_sale_keys (uuid, sale_key, order_text) VALUES (?, ?, ?)",
                       {uuid, saleKey, order});
        }
        return order;
    });
}

std::optional<StoreReceipt> FindReceipt(Database& db, std::string_view order) {
    std::optional<StoreReceipt> receipt;
    db.Query("SELECT order_text, uuid, pay_id, payload, items, sold_ms FROM store_receipts WHERE order_text = ?",
             {std::string(order)}, [&](const Row& row) {
                 receipt = StoreReceipt{.order = row.Text(0),
                                        .uuid = row.Text(1),
                                        .payId = static_cast<int>(row.Int(2)),
                                        .payload = row.Text(3),
                                        .items = row.IsNull(4) ? std::nullopt : std::optional(row.Text(4)),
                                        .soldAtMillis = row.Int(5)};
             });
    return receipt;
}

}  // namespace backend
