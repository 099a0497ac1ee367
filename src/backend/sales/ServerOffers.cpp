#include "backend/sales/ServerOffers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ItemRows.h"
#include "backend/handlers/LackGold.h"
#include "data/table/DataSets.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/GoldPack.h"
#include "tables/Item.h"

namespace backend {
namespace {

std::vector<OfferSource>& Sources() {
    static std::vector<OfferSource> sources;
    return sources;
}

constexpr uint32_t kGoldGoods = static_cast<uint32_t>(GoodsKey(ItemRow::eGold));
constexpr uint32_t kDiamondGoods = static_cast<uint32_t>(GoodsKey(ItemRow::eDiamond));

/// A flash sale's gold of `hours` of idle income: the second gold pack's gold and 36 hours of the older gold a minute
/// plus one, for each whole 36 hours asked.
int64_t FlashSaleGold(const DataSets& tables, const PlaneTcp::Person& record, int64_t hours) {
    constexpr int kSecondPack = 1;
    constexpr int64_t kHoursAPack = 36;
    if (tables.RowCount(tables::GoldPack::kTable) != 3) return 0;
    const double perMinute = static_cast<double>(LackShopPerMinute(tables, record)) + 1.0;
    const int64_t pack = tables.Read(tables::GoldPack::Gold, kSecondPack) +
                         static_cast<int64_t>(std::ceil(perMinute * kHoursAPack * 60));
    return pack * (hours / kHoursAPack);
}

/// As the flash sale shows its gold: whole ten thousands from ten thousand on, else thousands half up, at least 1000.
int64_t RegularGold(int64_t gold) {
    if (gold >= 10'000) return gold / 10'000 * 10'000;
    return std::max<int64_t>(gold / 1000 * 1000 + (gold % 1000 >= 500 ? 1000 : 0), 1000);
}

/// What a window shows of a pack, to tell one pack from another of the same pay id: whether it brings gold (whose
/// amount follows the player's idle income, which the window reckons itself), its gems, goods, pieces and pilot.
struct Shown {
    bool gold = false;
    int64_t gems = 0;
    std::map<uint32_t, int64_t> goods;
    int pieces = 0;
    std::string pilot;

    bool operator==(const Shown&) const = default;

    void Add(const GoodsItem& item) {
        if (item.itemid() == kGoldGoods) {
            gold = gold || item.count() > 0;
        } else if (item.itemid() == kDiamondGoods) {
            gems += item.count();
        } else {
            goods[item.itemid()] += item.count();
        }
    }
};

/// A row as decimal text, or empty for none ("-1" and empty alike).
std::string RowText(const std::string& text) {
    return text.empty() || text.starts_with('-') ? std::string() : text;
}

template <class Items>
Shown ShownOf(const Items& items) {
    Shown shown{.gold = items.gold() > 0, .gems = items.diamond(), .pieces = items.equipments_size()};
    for (const GoodsItem& goods : items.goods()) shown.Add(goods);
    shown.pilot = RowText(items.getpilotindex());
    return shown;
}

}  // namespace

OfferSourceRegistration::OfferSourceRegistration(OfferSource source) {
    Sources().push_back(source);
}

std::optional<ServerOffer> FindServerOffer(Call& call, int payId, const PaymentItems* shown) {
    if (payId <= 0) return std::nullopt;
    std::vector<ServerOffer> found;
    for (const OfferSource source : Sources()) {
        for (ServerOffer& offer : source(call)) {
            if (offer.pack.payid() == static_cast<uint32_t>(payId)) found.push_back(std::move(offer));
        }
    }
    if (found.size() <= 1) return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
    if (!shown) return std::nullopt;
    // The contents are compared as the window drew them, which the player's record decides as it decides the window.
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    const Shown asked = ShownOf(*shown);
    for (ServerOffer& offer : found) {
        if (ShownOf(OfferContents(call.tables, record, offer)) == asked) return std::move(offer);
    }
    return std::nullopt;
}

RewardItems OfferContents(const DataSets& tables, const PlaneTcp::Person& record, const ServerOffer& offer) {
    const KAC& pack = offer.pack;
    RewardItems reward;
    int64_t gold = offer.goldInHours ? FlashSaleGold(tables, record, pack.gold()) : pack.gold();
    int64_t gems = pack.diamond();
    for (const GoodsItem& goods : pack.goods()) {
        if (goods.itemid() == kGoldGoods) {
            gold += offer.goldInHours ? FlashSaleGold(tables, record, goods.count()) : goods.count();
        } else if (goods.itemid() == kDiamondGoods) {
            gems += goods.count();
        } else {
            *reward.add_goods() = goods;
        }
    }
    if (offer.goldInHours && gold > 0) gold = RegularGold(gold);
    reward.set_gold(static_cast<uint32_t>(std::clamp<int64_t>(gold, 0, UINT32_MAX)));
    reward.set_diamond(static_cast<uint32_t>(std::clamp<int64_t>(gems, 0, UINT32_MAX)));
    *reward.mutable_equipments() = pack.equipments();
    *reward.mutable_cns() = pack.cns();
    if (pack.planeindexes() > 0) reward.set_getplaneindex(std::to_string(pack.planeindexes() - 1));
    if (pack.pilotindex() > 0) reward.set_getpilotindex(std::to_string(pack.pilotindex() - 1));
    return reward;
}

}  // namespace backend
