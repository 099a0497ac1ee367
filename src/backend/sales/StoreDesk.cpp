#include "backend/sales/StoreDesk.h"

#include <optional>

#include "backend/core/ServerKeys.h"
#include "backend/core/Service.h"
#include "backend/sales/StoreReceipts.h"
#include "backend/store/Database.h"
#include "net/wire/Aes.h"
#include "protocol/common/Items.pb.h"

namespace backend {

std::string SellInStore(Service& service, const ServerKeys& keys, const std::string& uuid, int payId,
                        const std::string& payload, const std::string& saleKey, int64_t openedAtMillis) {
    // The store sells whatever the game asks for; what an order delivers is the game server's business.
    if (payId <= 0 || uuid.empty() || payload.size() > kMostPayloadBytes || saleKey.size() > kMostSaleKeyBytes)
        return {};
    std::optional<std::string> items;
    if (const std::optional<std::string> bytes = wire::AesDecryptFromBase64(payload, keys.httpKey, keys.httpIv)) {
        if (PaymentItems message; message.ParseFromString(*bytes)) items = *bytes;
    }
    const int64_t now = service.Now();
    const bool opened = openedAtMillis > 0 && openedAtMillis <= now && now - openedAtMillis <= kLongestSheetMillis;
    return service.Locked([&](Database& db) {
        return RecordSale(db, uuid, payId, payload, std::move(items), opened ? openedAtMillis : now, saleKey);
    });
}

}  // namespace backend
