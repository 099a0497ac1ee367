// Store purchases (16). The request carries only the store's order text, which names the product and the order
// (StoreOrder); the order is delivered only against the pretend store's receipt of it for this account, which holds
// the payload that the game built. Gem packs, store planes and pilots, the month cards and the medals are delivered
// by their rows; packs by their contents in the store's table, checked against the payload where the player picks;
// each order once, whoever sends it again.

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "backend/calendar/Calendar.h"
#include "backend/calendar/EventKinds.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/BallPass.h"
#include "backend/handlers/TotalPay.h"
#include "backend/ledger/CardChest.h"
#include "backend/ledger/CardMails.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PassSeason.h"
#include "backend/ledger/RewardDraws.h"
#include "backend/sales/GrowthFunds.h"
#include "backend/sales/MonthlyPacks.h"
#include "backend/sales/OncePacks.h"
#include "backend/sales/PackRules.h"
#include "backend/sales/ServerOffers.h"
#include "backend/sales/StoreReceipts.h"
#include "backend/store/Database.h"
#include "data/table/DataSets.h"
#include "net/wire/StoreOrder.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "tables/GemPack.h"
#include "tables/PayId.h"
#include "tables/Pilot.h"
#include "tables/Plane.h"

namespace backend {
namespace {

/// The entry of the tables' list Unlock for a product of the store.
constexpr int kUnlockByPurchase = 2;

std::string FirstBuyCounter(int pack) {
    return counters::kGemPackBought + std::to_string(pack);
}

/// The row of a table whose price column names this pay id, for rows sold in the store.
std::optional<int> RowSoldAs(const DataSets& tables, TableId table, Column<int> unlock, Column<int> price, int payId) {
    for (int row = 0; row < tables.RowCount(table); ++row) {
        if (tables.Read(unlock, row) == kUnlockByPurchase && tables.Read(price, row) == payId) return row;
    }
    return std::nullopt;
}

std::optional<int> GemPackOf(const DataSets& tables, int payId) {
    for (int row = 0; row < tables.RowCount(tables::GemPack::kTable); ++row) {
        if (tables.Read(tables::GemPack::PayId, row) == payId) return row;
    }
    return std::nullopt;
}

/// The product's price in cents, from the store's list; 0 for a product that it does not list.
int64_t PriceCents(const DataSets& tables, int payId) {
    for (int row = 0; row < tables.RowCount(tables::PayId::kTable); ++row) {
        if (tables.Read(tables::PayId::Number, row) == payId) {
            return std::llround(tables.Read(tables::PayId::ShowPay, row) * 100.0f);
        }
    }
    return 0;
}

/// The product's row in the store's list, which is its charge type; none for a product that it does not list.
std::optional<int> ProductRow(const DataSets& tables, int payId) {
    for (int row = 0; row < tables.RowCount(tables::PayId::kTable); ++row) {
        if (tables.Read(tables::PayId::Number, row) == payId) return row;
    }
    return std::nullopt;
}

// Charge types that the server delivers by the row of the product rather than by a table of goods.
constexpr int kMedals[] = {20, 21, 36, 37, 42, 43};
constexpr int kDiscountCards[] = {33, 215, 267};
constexpr int kHonourCards[] = {83, 216, 268};
constexpr int kDiscountCardByCoupon = 267;
constexpr int kHonourCardByCoupon = 268;
/// The coupons of the cards at a discount, goods of the item table.
constexpr int64_t kDiscountCardCoupon = 110'140;
constexpr int64_t kHonourCardCoupon = 110'141;
constexpr int kDiscountCardForever = 217;
constexpr int kHonourCardForever = 218;
/// The season's pass, which unlocks the paid track.
constexpr int kSeasonPasses[] = {22, 130};

bool IsOneOf(std::optional<int> type, std::span<const int> types) {
    return type && std::ranges::find(types, *type) != types.end();
}

/// The reply that an order got when it was first delivered, if this account had it.
std::optional<PlaneTcp::RespPay> DeliveredBefore(Call& call, const std::string& text) {
    std::optional<std::string> kept;
    call.db.Query("SELECT reply FROM replies WHERE uuid = ? AND handler = ? AND identity = ?",
                  {call.account.uuid, int64_t{PlaneTcp::Pay}, Blob{text}}, [&](const Row& row) { kept = row.Text(0); });
    if (!kept) return std::nullopt;
    PlaneTcp::RespPay reply;
    if (!reply.ParseFromString(*kept)) throw std::runtime_error("a kept payment reply does not read");
    return reply;
}

/// An order is delivered to one account: another that sends the same text is refused.
void RefuseTakenOrder(Call& call, const std::string& text) {
    const std::optional<std::string> owner = call.db.QueryText(
        "SELECT uuid FROM replies WHERE handler = ? AND identity = ?", {int64_t{PlaneTcp::Pay}, Blob{text}});
    if (owner) throw Refusal(ServerError::eAlreadyClaimed, "the order was delivered to another account");
}

/// The receipt of the order for this account, or a refusal: an order that the store did not sell delivers nothing.
StoreReceipt ReceiptFor(Call& call, const std::string& text) {
    std::optional<StoreReceipt> receipt = FindReceipt(call.db, text);
    if (!receipt) throw Refusal(ServerError::eBadRequest, "the store has no receipt of this order");
    if (receipt->uuid != call.account.uuid)
        throw Refusal(ServerError::eNotYourAccount, "the store sold this order to another account");
    return *std::move(receipt);
}

/// Grants a pack's contents, its random pieces and materials rolled by the server, and reports them in the reply.
void GrantPack(Call& call, RewardItems contents, const std::string& order, PaymentItems& rewards) {
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    const uint64_t seed =
        call.Seed(std::hash<std::string>{}(call.account.uuid + order) ^ static_cast<uint64_t>(call.nowMillis));
    RollRandomPieces(call.tables, contents, seed);
    RollRandomMaterials(call.tables, contents, seed, static_cast<int>(record.stage().chapter()));
    call.ledger.Grant(contents);
    rewards.set_gold(contents.gold());
    rewards.set_diamond(contents.diamond());
    *rewards.mutable_goods() = contents.goods();
    *rewards.mutable_equipments() = contents.equipments();
    *rewards.mutable_cns() = contents.cns();
    rewards.set_getplaneindex(contents.getplaneindex());
    rewards.set_getpilotindex(contents.getpilotindex());
}

/// The server's offer that the store sold, as it stood at the sale: an order may come after its run has ended, sent
/// again after a relaunch, a lost link or a stopped server, and then still brings that week's bank or that day's
/// pack. A pay id that nothing offered at the sale is delivered as what it offers now. Of offers that share the pay
/// id, the one that the window showed, as the payload names it.
std::optional<ServerOffer> OfferSold(Call& call, int payId, int64_t soldAtMillis, const PaymentItems* shown) {
    if (soldAtMillis > 0) {
        Call atSale = call;
        atSale.nowMillis = soldAtMillis;
        if (std::optional<ServerOffer> offer = FindServerOffer(atSale, payId, shown)) return offer;
    }
    return FindServerOffer(call, payId, shown);
}

/// The custom gifts, whose packs the player puts together while the calendar runs one.
constexpr int kCustomGifts[] = {93, 94, 95};

/// Whether a run of the kind was on for the player at the sale, or is on now: as an offer of the server's own that
/// ran at neither moment is not delivered.
bool RunsForSale(Call& call, std::string_view kind, int64_t soldAtMillis) {
    Call atSale = call;
    atSale.nowMillis = soldAtMillis;
    return (soldAtMillis > 0 && !atSale.Events().Running(kind, atSale.Moment()).empty()) ||
           !call.Events().Running(kind, call.Moment()).empty();
}

/// Delivers what the product brings into the ledger and the reply; refuses a product that is not delivered here.
void Deliver(Call& call, int payId, const StoreReceipt& receipt, PaymentItems& rewards) {
    Ledger& ledger = call.ledger;
    const std::optional<int> type = ProductRow(call.tables, payId);
    PaymentItems asked;
    if (receipt.items && !asked.ParseFromString(*receipt.items))
        throw std::runtime_error("a kept payload does not read");
    const PaymentItems* shown = receipt.items ? &asked : nullptr;
    if (const std::optional<int> pack = GemPackOf(call.tables, payId)) {
        // Each pack's first purchase brings twice its gems.
        const std::string bought = FirstBuyCounter(*pack);
        const int64_t gems =
            int64_t{call.tables.Read(tables::GemPack::Gems, *pack)} * (ledger.Counter(bought) == 0 ? 2 : 1);
        ledger.SetCounter(bought, ledger.Counter(bought) + 1);
        ledger.Grant(Holding::eDiamond, 0, gems);
        rewards.set_diamond(static_cast<uint32_t>(gems));
    } else if (const std::optional<int> plane =
                   RowSoldAs(call.tables, tables::Plane::kTable, tables::Plane::Unlock, tables::Plane::Price, payId)) {
        if (ledger.Balance(Holding::ePlane, *plane) == 0) ledger.SetLevel(Holding::ePlane, *plane, 1);
        rewards.set_getplaneindex(std::to_string(*plane));
    } else if (const std::optional<int> pilot =
                   RowSoldAs(call.tables, tables::Pilot::kTable, tables::Pilot::Unlock, tables::Pilot::Price, payId)) {
        if (ledger.Balance(Holding::ePilot, *pilot) == 0) ledger.SetLevel(Holding::ePilot, *pilot, 1);
        rewards.set_getpilotindex(std::to_string(*pilot));
    } else if (const std::optional<ServerOffer> offer = OfferSold(call, payId, receipt.soldAtMillis, shown)) {
        // A pack of the server's own offers brings what its record names, whatever the payload says, and one sold a
        // few times a run only while some are left.
        if (!offer->boughtCounter.empty()) {
            if (offer->pack.lefttimes() == 0)
                throw Refusal(ServerError::eAlreadyClaimed, "none of this pack is left in this run");
            ledger.SetCounter(offer->boughtCounter, ledger.Counter(offer->boughtCounter) + 1);
        }
        if (offer->sold) offer->sold(call, *offer);
        GrantPack(call, OfferContents(call.tables, Accounts::LoadRecord(call.db, call.account.uuid), *offer),
                  receipt.order, rewards);
    } else if (BookBallTrack(call, payId)) {  // NOLINT(bugprone-branch-clone): the booking is the delivery
        // The ball pass's paid track: its request opens it.
    } else if (!type) {
        throw Refusal(ServerError::eBadRequest, "no such product");
    } else if (IsOneOf(type, kDiscountCards)) {
        // A month of the card from now; its gems come by mail, the first at once. The card at a discount takes one
        // of the player's coupons for it.
        if (*type == kDiscountCardByCoupon) ledger.Spend(Holding::eGoods, kDiscountCardCoupon, 1);
        ledger.SetCounter(counters::kDiscountCardBought, call.nowMillis);
        card_chest::Offer(ledger);
    } else if (IsOneOf(type, kHonourCards)) {
        if (*type == kHonourCardByCoupon) ledger.Spend(Holding::eGoods, kHonourCardCoupon, 1);
        ledger.SetCounter(counters::kHonourCardBought, call.nowMillis);
        card_chest::Offer(ledger);
    } else if (type == kDiscountCardForever) {
        ledger.SetCounter(counters::kDiscountCardForever, call.nowMillis);
        card_chest::Offer(ledger);
    } else if (type == kHonourCardForever) {
        ledger.SetCounter(counters::kHonourCardForever, call.nowMillis);
        card_chest::Offer(ledger);
    } else if (IsOneOf(type, kSeasonPasses)) {
        // The paid track of the running season; a second purchase in a season adds nothing.
        const PassSeason season = PassSeason::At(call.tables, call.nowMillis);
        PassClaims claims = PassClaimsOf(ledger, season);
        claims.hasToken = true;
        SetPassClaims(ledger, season, claims);
    } else if (IsOneOf(type, kMedals)) {
        // A medal brings no goods: the client marks it when the delivery comes.
    } else if (std::optional<RewardItems> contents =
                   PackContents(call.tables, Accounts::LoadRecord(call.db, call.account.uuid), *type, asked)) {
        // A custom gift is sold only while its run is on, as its window is shown only then.
        if (IsOneOf(type, kCustomGifts) && !RunsForSale(call, events::kCustomGift, receipt.soldAtMillis))
            throw Refusal(ServerError::eNotUnlocked, "no custom gift runs for this sale");
        // A pack that the player's progress offers for a while is sold only once the record has come to it.
        RefuseUnoffered(ledger, Accounts::LoadRecord(call.db, call.account.uuid), *type);
        // A monthly pack is sold once a month; a second sale in the month grants nothing.
        if (const std::optional<int> monthly = monthly_packs::IndexOf(*type)) monthly_packs::Book(ledger, *monthly);
        if (once_packs::IsOncePack(*type)) once_packs::Book(ledger, *type);
        if (growth_funds::IsFund(*type)) growth_funds::Book(ledger, call.tables, *type);
        GrantPack(call, *std::move(contents), receipt.order, rewards);
    } else {
        // Offers and passes come with their windows; until then the order stays pending on the client.
        throw Refusal(ServerError::eNotServedYet, "no delivery for this product yet");
    }
}

/// Keeps its own record of the orders that it delivered rather than the registry's kept replies, so that a repeat
/// can say that it is one: the client, which merged the player's record at login, must not add the goods again.
PlaneTcp::RespPay Pay(Call& call, const PlaneTcp::ReqPay& request) {
    const std::optional<StoreOrder> order = StoreOrder::Parse(request.orderinfo());
    if (!order) throw Refusal(ServerError::eBadRequest, "not a store order");
    if (std::optional<PlaneTcp::RespPay> before = DeliveredBefore(call, request.orderinfo())) {
        before->set_deliveredbefore(true);
        return *std::move(before);
    }
    RefuseTakenOrder(call, request.orderinfo());
    const StoreReceipt receipt = ReceiptFor(call, request.orderinfo());

    PlaneTcp::RespPay reply;
    PaymentItems& rewards = *reply.mutable_rewards();
    rewards.set_uuid(call.account.uuid);
    Deliver(call, order->payId, receipt, rewards);
    SendDueCardMails(call.db, call.ledger, call.texts);

    Ledger& ledger = call.ledger;
    const int64_t total = ledger.Counter(counters::kTotalPaidCents) + PriceCents(call.tables, order->payId);
    ledger.SetCounter(counters::kTotalPaidCents, total);
    ledger.SetCounter(counters::kPayments, ledger.Counter(counters::kPayments) + 1);
    CountTotalPay(call, PriceCents(call.tables, order->payId));
    reply.set_totalpay(static_cast<float>(total) / 100.0f);
    reply.set_totalpayjudge(reply.totalpay());
    call.db.Execute(
        "INSERT INTO replies (uuid, handler, identity, status, reply) VALUES (?, ?, ?, 0, ?)",
        {call.account.uuid, int64_t{PlaneTcp::Pay}, Blob{request.orderinfo()}, Blob{reply.SerializeAsString()}});
    return reply;
}

const Registration kPay(PlaneTcp::Pay, &Pay);

}  // namespace
}  // namespace backend
