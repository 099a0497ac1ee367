#include "services/sdk/desktop/StoreSales.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/base/Files.h"
#include "engine/core/runtime/Engine.h"
#include "net/wire/SecureRandom.h"
#include "net/wire/StoreOrder.h"

namespace store_sales {

namespace {

ReceiptDesk& Desk() {
    static ReceiptDesk desk;
    return desk;
}

std::filesystem::path BookFile() {
    return engine::Engine::Current().DataFolder() / "Platform" / "StoreSales.json";
}

void Write(const std::vector<Sale>& sales) {
    nlohmann::json book = nlohmann::json::array();
    for (const Sale& sale : sales)
        book.push_back({{"billingId", sale.billingId}, {"payload", sale.payload}, {"order", sale.order}});
    engine::WriteFileAtomically(BookFile(), book.dump());
}

}  // namespace

std::vector<Sale> Unfinished() {
    std::vector<Sale> sales;
    const std::optional<std::string> text = engine::ReadFile(BookFile());
    if (!text) return sales;
    const nlohmann::json book = nlohmann::json::parse(*text, nullptr, false);
    if (!book.is_array()) return sales;
    for (const nlohmann::json& entry : book) {
        if (!entry.is_object()) continue;
        const auto id = entry.find("billingId");
        const auto payload = entry.find("payload");
        const auto order = entry.find("order");
        if (id == entry.end() || !id->is_number_integer() || payload == entry.end() || !payload->is_string() ||
            order == entry.end() || !order->is_string())
            continue;
        sales.push_back({id->get<int>(), payload->get<std::string>(), order->get<std::string>()});
    }
    return sales;
}

void SetReceiptDesk(ReceiptDesk desk) {
    Desk() = std::move(desk);
}

std::string Sell(int billingId, const std::string& payload) {
    if (Desk()) return Desk()(billingId, payload);
    return StoreOrder{billingId, wire::RandomUuid()}.Text();
}

void Record(const Sale& sale) {
    std::vector<Sale> sales = Unfinished();
    sales.push_back(sale);
    Write(sales);
}

void Finish(std::string_view order) {
    std::vector<Sale> sales = Unfinished();
    const auto removed = std::ranges::remove_if(sales, [&](const Sale& sale) { return sale.order == order; });
    if (removed.empty()) return;
    sales.erase(removed.begin(), removed.end());
    Write(sales);
}

}  // namespace store_sales
