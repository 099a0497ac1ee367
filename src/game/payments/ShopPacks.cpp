/*
 * Looks up the shop's gold and gem packs in the running catalogue by index, and settles how much
 * gold a purchase grants. The catalogue lookups go through PackAt, so an index outside the list
 * gives 0 or -1 instead of a bad read. A gem pack's payload takes its amount from the purchase
 * bits, so it has to be built before the bit of that purchase is set.
 */
#include "game/payments/ShopPacks.h"

#include <cmath>
#include <cstdlib>

#include "data/rules/GoldPacks.h"
#include "data/shop/SellInfo.h"
#include "game/payments/PaymentHistory.h"
#include "game/sync/IdleGold.h"
#include "game/sync/ServerSync.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "net/convert/RewardSets.h"
#include "net/http/BackEnd.h"
#include "net/http/HTTPSendClient.h"
#include "protocol/common/Items.pb.h"

namespace shop_packs {

namespace {

/// The server rounds the idle gold its own way; this much apart is the same amount.
constexpr int kGoldTolerance = 4;

template <class List>
auto PackAt(const List& list, int index) -> decltype(list.front()) {
    // The result is a reference, so the empty entry has to be static to outlive the call.
    static const typename List::value_type kNone;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : kNone;
}

}  // namespace

int GoldPackAmount(int index) {
    const auto& pack = PackAt(Running<ShopCatalogue>().GetGoldSellInfo(), index);
    if (!pack) return 0;
    return gold_packs::Amount(Running<IdleGold>().GetTimeCollecGoldVal(true), index, pack->mCount);
}

int GoldPackPrice(int index) {
    const auto& pack = PackAt(Running<ShopCatalogue>().GetGoldSellInfo(), index);
    return pack ? pack->mCost : 0;
}

bool IsFirstGemPurchase(int index) {
    // A set bit marks a pack as bought: with the bits at 5, packs 0 and 2 count once and pack 1
    // still doubles. The bound of 32 keeps the shift inside an int.
    return index >= 0 && index < 32 && (Manager<PaymentHistory>().mBoughtDoubleDiamondBit_ & (1 << index)) == 0;
}

int GemPackGems(int index) {
    const auto& pack = PackAt(Running<ShopCatalogue>().GetDiamonSellInfo(), index);
    if (!pack) return 0;
    return IsFirstGemPurchase(index) ? pack->mCount * 2 : pack->mCount;
}

int GemPackPayId(int index) {
    const auto& pack = PackAt(Running<ShopCatalogue>().GetDiamonSellInfo(), index);
    return pack ? pack->mFeeIndex : -1;
}

std::string GemPackPayload(int index) {
    PaymentItems payment = RewardSets::NewPaymentItems();
    payment.set_diamond(static_cast<uint32_t>(GemPackGems(index)));
    return HTTPSendClient::UEncrypt(payment.SerializeAsString());
}

int GoldToGrant(int local, int server) {
    // An answer of 0 or less counts as no amount. With 1000 here, an answer of 1004 grants 1000
    // and starts a sync, while 1005 grants 1005.
    if (server < 1 || server == local) return local;
    Log::Warning("Buy Gold Server GoldCount differ Local ____ local : {0} Server :{1}", local, server);
    if (std::abs(server - local) <= kGoldTolerance) {
        Manager<ServerSync>().Sync();
        return local;
    }
    return server;
}

}  // namespace shop_packs
