#include "services/sdk/desktop/StoreSales.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/base/Files.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/System.h"
#include "net/wire/SecureRandom.h"
#include "net/wire/StoreOrder.h"

namespace store_sales {

namespace {

// A run's own: the next run, such as a test's next game, sets the desk that its server gives.
engine::PerRun<ReceiptDesk> gDesk;

ReceiptDesk& Desk() {
    return *gDesk;
}

std::filesystem::path BookFile() {
    return engine::Engine::Current().DataFolder() / "Platform" / "StoreSales.json";
}

void Write(const std::vector<Sale>& sales) {
    nlohmann::json book = nlohmann::json::array();
    for (const Sale& sale : sales) {
        book.push_back({{"billingId", sale.billingId},
                        {"payload", sale.payload},
                        {"order", sale.order},
                        {"key", sale.key},
                        {"openedAt", sale.openedAtMillis}});
    }
    engine::WriteFileAtomically(BookFile(), book.dump());
}

/// Replaces the book's sale of that key, or adds it.
void Book(const Sale& sale) {
    std::vector<Sale> sales = Unfinished();
    const auto same = std::ranges::find(sales, sale.key, &Sale::key);
    if (same == sales.end()) {
        sales.push_back(sale);
    } else {
        *same = sale;
    }
    Write(sales);
}

void Unbook(std::string_view key) {
    std::vector<Sale> sales = Unfinished();
    const auto removed = std::ranges::remove(sales, key, &Sale::key);
    if (removed.empty()) return;
    sales.erase(removed.begin(), removed.end());
    Write(sales);
}

/// Asks the desk for the order of a booked sale; without a desk the store names the order itself.
void Ask(const Sale& sale, DeskAnswer answer) {
    if (Desk()) return Desk()(sale, std::move(answer));
    answer(StoreOrder{sale.billingId, wire::RandomUuid()}.Text());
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
        // A book written before sales had keys names each sale by its order.
        const auto key = entry.find("key");
        const std::string named = key != entry.end() && key->is_string() && !key->get<std::string>().empty()
                                      ? key->get<std::string>()
                                      : order->get<std::string>();
        if (named.empty()) continue;
        // A book written before sales kept their sheet's moment has none: such a sale is made when it is asked.
        const auto opened = entry.find("openedAt");
        const int64_t openedAt = opened != entry.end() && opened->is_number_integer() ? opened->get<int64_t>() : 0;
        sales.push_back({id->get<int>(), payload->get<std::string>(), order->get<std::string>(), named, openedAt});
    }
    return sales;
}

void SetReceiptDesk(ReceiptDesk desk) {
    Desk() = std::move(desk);
}

const ReceiptDesk& CurrentDesk() {
    return Desk();
}

void Sell(int billingId, const std::string& payload, int64_t openedAtMillis,
          std::function<void(std::optional<Sale> sold)> answer) {
    // The money is taken now: the sale is on the book before its desk is asked.
    Sale sale{billingId, payload, {}, wire::RandomUuid(), openedAtMillis};
    Book(sale);
    Ask(sale, [sale, answer = std::move(answer)](std::optional<std::string> order) mutable {
        if (!order || order->empty()) {
            Unbook(sale.key);
            return answer(std::nullopt);
        }
        sale.order = *std::move(order);
        Book(sale);
        answer(std::move(sale));
    });
}

void AskAgain(const std::function<void(const Sale& sale)>& sold) {
    for (Sale sale : Unfinished()) {
        if (!sale.order.empty()) continue;
        Ask(sale, [sale, sold](std::optional<std::string> order) mutable {
            if (!order) return;
            if (order->empty()) return Unbook(sale.key);
            sale.order = *std::move(order);
            Book(sale);
            sold(sale);
        });
    }
}

void Finish(std::string_view order) {
    if (order.empty()) return;
    std::vector<Sale> sales = Unfinished();
    const auto removed = std::ranges::remove(sales, order, &Sale::order);
    if (removed.empty()) return;
    sales.erase(removed.begin(), removed.end());
    Write(sales);
}

}  // namespace store_sales
