// The shops that take gems, tickets or adverts: gold (36), stamina (14), the in-battle conversion (99), the lucky
// wheel (93), the hourly gem shop (217, 218) and the shop page's free gems and gold (167).

#include <fmt/format.h>

#include <algorithm>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Allowances.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/RewardDraws.h"
#include "backend/ledger/TaskKinds.h"
#include "backend/world/CampaignStages.h"
#include "data/rules/GoldPacks.h"
#include "data/rules/LuckyWheelGold.h"
#include "data/table/DataSets.h"
#include "engine/core/base/RandomSource.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Sweeps.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"
#include "protocol/tcp/shop/Wheels.pb.h"
#include "tables/GemShelf.h"
#include "tables/GoldPack.h"
#include "tables/Item.h"
#include "tables/Stage.h"
#include "tables/WheelPrizes.h"

namespace backend {
namespace {

constexpr int64_t kVideoTicket = GoodsKey(ItemRow::eMovieTicket);
constexpr int64_t kStaminaItem = GoodsKey(ItemRow::ePowerAddItem);

/// Stamina: more for gems, once a day, than for an advert, a ticket or an item.
constexpr int kGemStamina = 20;
constexpr int kGemStaminaPrice = 100;
constexpr int kOtherStamina = 5;
enum StaminaMode : uint32_t { eStaminaForGems, eStaminaForAdvert, eStaminaForTicket, eStaminaForItem };

/// The lucky wheel: its start button once a day, and adverts a few times a day.
enum WheelMode : uint32_t { eWheelFree, eWheelTicket, eWheelAdvert };
/// The in-battle wheel's prizes grow with the stage, which only the client works out.
constexpr int kStageWheel = 1;
/// The spins of the wheels, which seed their draws.
constexpr std::string_view kWheelSpins = "wheel.spins";

constexpr int64_t kHourMillis = 3'600'000;

void CountToday(Call& call, std::string_view name, int most) {
    const std::string counter = fmt::format("day.{}", name);
    const int64_t used = call.ledger.Counter(counter);
    if (used >= most) throw Refusal(ServerError::eLimitReached, fmt::format("{} is used up today", name));
    call.ledger.SetCounter(counter, used + 1);
}

/// The gold of a gold pack, by the one rule of the shop's gold packs: eight hours of the furthest stage's idle gold,
/// tripled for each pack further down, and the pack's own gold. It follows from the record, which the server knows as
/// well as the client does, and never from the amount that a request expects: every window that sells the packs shows
/// and books the gold that the reply brings.
int64_t GoldPackAmount(Call& call, int row) {
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    const int stage = std::min({static_cast<int>(record.stage().chapter()), gold_packs::kLastRatedStage,
                                campaign_stages::Count(call.tables) - 1});
    const int stageRow = campaign_stages::RowOf(call.tables, stage);
    const float perMinute =
        gold_packs::PerMinute(stageRow < 0 ? 0 : call.tables.Read(tables::Stage::GoldPerHour, stageRow));
    return gold_packs::Amount(perMinute, row, call.tables.Read(tables::GoldPack::Gold, row));
}

PlaneTcp::RespBuyGoldOnStore BuyGoldOnStore(Call& call, const PlaneTcp::ReqBuyGoldOnStore& request) {
    if (request.goodsindex() >= static_cast<uint32_t>(call.tables.RowCount(tables::GoldPack::kTable)))
        throw Refusal(ServerError::eNoSuchThing, "no such offer");
    const int row = static_cast<int>(request.goodsindex());
    const int64_t granted = GoldPackAmount(call, row);
    call.ledger.Spend(Holding::eDiamond, 0, call.tables.Read(tables::GoldPack::Price, row));
    call.ledger.Grant(Holding::eGold, 0, granted);
    PlaneTcp::RespBuyGoldOnStore reply;
    reply.set_gold(static_cast<uint32_t>(call.ledger.Balance(Holding::eGold)));
    reply.set_diamond(static_cast<uint32_t>(call.ledger.Balance(Holding::eDiamond)));
    return reply;
}

/// The shop page's free gems and gold, once a day each, for an advert or a video ticket: gems as many as login
/// reported, gold as much as the first gold pack gives. The client grants what the reply names; this books it.
PlaneTcp::RespDailyShopVideoReward DailyShopVideoReward(Call& call, const PlaneTcp::ReqDailyShopVideoReward& request) {
    enum VideoReward : uint32_t { eVideoGems, eVideoGold };
    if (request.typeindex() != eVideoGems && request.typeindex() != eVideoGold)
        throw Refusal(ServerError::eBadRequest, "no such free reward");
    const bool gems = request.typeindex() == eVideoGems;
    const std::string_view taken = gems ? counters::kShopVideoGemsTaken : counters::kShopVideoGoldTaken;
    if (call.ledger.Counter(taken) > 0) throw Refusal(ServerError::eLimitReached, "claimed today already");
    call.ledger.SetCounter(taken, 1);
    PlaneTcp::RespDailyShopVideoReward reply;
    if (request.isuseticket()) {
        call.ledger.Spend(Holding::eGoods, kVideoTicket, 1);
        GoodsItem& ticket = *reply.mutable_reduce()->add_goods();
        ticket.set_itemid(static_cast<uint32_t>(kVideoTicket));
        ticket.set_count(1);
    } else {
        call.ledger.TaskEvent(TaskKind::eAdvert);
    }
    if (gems) {
        call.ledger.Grant(Holding::eDiamond, 0, counters::kShopVideoGems);
        reply.mutable_increase()->set_diamond(counters::kShopVideoGems);
    } else {
        const int64_t gold = GoldPackAmount(call, 0);
        call.ledger.Grant(Holding::eGold, 0, gold);
        reply.mutable_increase()->set_gold(static_cast<uint32_t>(gold));
    }
    reply.set_isdailydiamondgot(call.ledger.Counter(counters::kShopVideoGemsTaken) > 0);
    reply.set_isdailygoldgot(call.ledger.Counter(counters::kShopVideoGoldTaken) > 0);
    return reply;
}

PlaneTcp::RespBuyEnergy BuyEnergy(Call& call, const PlaneTcp::ReqBuyEnergy& request) {
    int stamina = kOtherStamina;
    switch (request.modeindex()) {
        case eStaminaForGems:
            UseAllowance(call.ledger, Allowance::eGemStamina);
            call.ledger.Spend(Holding::eDiamond, 0, kGemStaminaPrice);
            stamina = kGemStamina;
            break;
        case eStaminaForAdvert:
            UseAllowance(call.ledger, Allowance::eFreeStamina);
            call.ledger.TaskEvent(TaskKind::eAdvert);
            break;
        case eStaminaForTicket:
            call.ledger.Spend(Holding::eGoods, kVideoTicket, 1);
            break;
        case eStaminaForItem:
            call.ledger.Spend(Holding::eGoods, kStaminaItem, 1);
            break;
        default:
            throw Refusal(ServerError::eBadRequest, "unknown way to pay for stamina");
    }
    call.ledger.GrantStamina(stamina);
    PlaneTcp::RespBuyEnergy reply;
    reply.set_energycount(static_cast<int32_t>(call.ledger.Stamina()));
    reply.set_refreshtime(call.ledger.StaminaStamp());
    return reply;
}

/// The client takes the gems itself and adds the experience; this books them.
PlaneTcp::RespInGameShopConversion InGameShopConversion(Call& call, const PlaneTcp::ReqInGameShopConversion& request) {
    call.ledger.Spend(Holding::eDiamond, 0, request.diamondamount());
    PlaneTcp::RespInGameShopConversion reply;
    reply.mutable_reduce()->set_diamond(request.diamondamount());
    return reply;
}

/// The prize of a wheel's slot: gold or gems, as many as the table gives, but the first slots of the wheel for a video
/// pay the gold of the stage.
void GrantSlot(Call& call, int wheel, uint32_t slot, int stage, RewardItems& prize) {
    if (wheel == kStageWheel) return;
    for (const DataLinkList& link : call.tables.Links(tables::WheelPrizes::kTable, wheel)) {
        if (link.values.size() < 2 || link.Value(1) != static_cast<int>(slot) || link.table != tables::Item::kNumber) {
            continue;
        }
        const bool byStage = wheel == lucky_wheel::kVideoWheel && link.Value(1) <= lucky_wheel::kLastVideoGoldSlot;
        const int amount = byStage ? lucky_wheel::VideoGold(link.Value(1), stage) : link.Value(0);
        if (amount <= 0) return;
        if (link.row == static_cast<int>(ItemRow::eGold)) prize.set_gold(amount);
        if (link.row == static_cast<int>(ItemRow::eDiamond)) prize.set_diamond(amount);
        return call.ledger.Grant(prize);
    }
}

/// The slots of a wheel, each as likely as the others.
constexpr int kWheelSlots = 6;

/// Takes the cost, draws the slot and books its prize; the reply names the slot, which the wheel turns to and hands
/// out. The slot that the request names is the one that the device drew before it asked, and is not read.
PlaneTcp::RespGetLuckyWheelReward GetLuckyWheelReward(Call& call, const PlaneTcp::ReqGetLuckyWheelReward& request) {
    if (request.wheeltype() >= static_cast<uint32_t>(call.tables.RowCount(tables::WheelPrizes::kTable)))
        throw Refusal(ServerError::eNoSuchThing, "no such wheel");
    const auto wheel = static_cast<int>(request.wheeltype());
    // The stage whose gold the wheel pays is the one flown, which lies no further than the frontier. Compared
    // unsigned, before the cast: a stage past 2^31 once read as a negative one, and its gold wrapped round to that of
    // a stage a thousand past the frontier.
    const uint32_t flown = request.curstageindex();
    if (wheel == lucky_wheel::kVideoWheel &&
        int64_t{flown} > int64_t{Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter()} + 1) {
        throw Refusal(ServerError::eNotUnlocked, "a stage past the frontier");
    }
    const int stage = wheel == lucky_wheel::kVideoWheel ? static_cast<int>(flown) : 0;
    PlaneTcp::RespGetLuckyWheelReward reply;
    switch (request.turnmode()) {
        case eWheelFree:
            // The wheel for a video has no start button: only a ticket or an advert turns it.
            if (wheel == lucky_wheel::kVideoWheel) throw Refusal(ServerError::eBadRequest, "the wheel is not free");
            if (wheel != kStageWheel) CountToday(call, fmt::format("wheel.{}.free", wheel), 1);
            break;
        case eWheelTicket:
            call.ledger.Spend(Holding::eGoods, kVideoTicket, 1);
            reply.mutable_reduce()->add_goods()->set_itemid(static_cast<uint32_t>(kVideoTicket));
            reply.mutable_reduce()->mutable_goods(0)->set_count(1);
            break;
        case eWheelAdvert:
            UseAllowance(call.ledger, Allowance::eAdvertWheel);
            call.ledger.TaskEvent(TaskKind::eAdvert);
            break;
        default:
            throw Refusal(ServerError::eBadRequest, "unknown way to turn the wheel");
    }
    const int64_t spins = call.ledger.Counter(kWheelSpins) + 1;
    call.ledger.SetCounter(kWheelSpins, spins);
    engine::RandomSource random(call.Seed(static_cast<uint64_t>(call.nowMillis) ^
                                          std::hash<std::string>{}(call.ledger.Uuid()) ^
                                          (static_cast<uint64_t>(spins) << 40)));
    const auto slot = static_cast<uint32_t>(random.Range(0, kWheelSlots));
    reply.set_index(slot);
    GrantSlot(call, wheel, slot, stage, *reply.mutable_increase());
    return reply;
}

// The hourly gem shop: each hour one offer from each shelf, the same for every request in that hour. Its end lies in
// the future, or the client asks again every second.

struct Offer {
    int shelf;
    /// The link's place in its shelf's row, by which the client finds the goods and their price.
    int entry;
    int itemRow;
    int count;
    int unitPrice;
};

/// The shelf whose offer is free, once an hour.
constexpr int kFreeShelf = 3;

std::vector<Offer> Offers(Call& call, int64_t version) {
    std::vector<Offer> offers;
    engine::RandomSource random(
        call.Seed(static_cast<uint64_t>(version) ^ std::hash<std::string>{}(call.ledger.Uuid())));
    for (int shelf = 0; shelf < call.tables.RowCount(tables::GemShelf::kTable); ++shelf) {
        const std::vector<DataLinkList> links = call.tables.Links(tables::GemShelf::kTable, shelf);
        // A random item is rolled by the client into a piece that the ledger would never see: those are not sold here.
        std::vector<int> sold;
        for (int entry = 0; entry < static_cast<int>(links.size()); ++entry) {
            const DataLinkList& link = links[entry];
            if (link.values.size() >= 3 && call.tables.Links(tables::Item::kTwin, link.row).empty())
                sold.push_back(entry);
        }
        if (sold.empty()) continue;
        const int entry = sold[random.Range(0, static_cast<int>(sold.size()))];
        const DataLinkList& link = links[entry];
        offers.push_back({shelf, entry, link.row, random.Range(link.Value(0), link.Value(1) + 1), link.Value(2)});
    }
    return offers;
}

std::string BoughtCounter(int64_t version, size_t index) {
    return fmt::format("hourly.{}.{}", version, index);
}

PlaneTcp::DiamondHourlyShop HourlyShop(Call& call) {
    const int64_t version = call.nowMillis / kHourMillis;
    PlaneTcp::DiamondHourlyShop shop;
    shop.set_version(version);
    shop.set_endtimestamp((version + 1) * kHourMillis / 1000);
    const std::vector<Offer> offers = Offers(call, version);
    for (size_t index = 0; index < offers.size(); ++index) {
        PlaneTcp::ShopItem& item = *shop.add_shopcontentarray();
        item.set_shoptype(static_cast<uint32_t>(offers[index].shelf));
        item.set_shopindex(static_cast<uint32_t>(offers[index].entry));
        item.set_shopcount(static_cast<uint32_t>(offers[index].count));
        item.set_isgot(call.ledger.Counter(BoughtCounter(version, index)) != 0);
    }
    return shop;
}

PlaneTcp::RespGetDiamondHourlyShop GetDiamondHourlyShop(Call& call, const PlaneTcp::ReqGetDiamondHourlyShop&) {
    PlaneTcp::RespGetDiamondHourlyShop reply;
    *reply.mutable_diamondshop() = HourlyShop(call);
    return reply;
}

PlaneTcp::RespBuyDiamondHourlyShop BuyDiamondHourlyShop(Call& call, const PlaneTcp::ReqBuyDiamondHourlyShop& request) {
    const int64_t version = call.nowMillis / kHourMillis;
    if (request.shopversion() != version) throw Refusal(ServerError::eLimitReached, "that selection has ended");
    const std::vector<Offer> offers = Offers(call, version);
    if (request.buyindex() < 0 || static_cast<size_t>(request.buyindex()) >= offers.size()) {
        throw Refusal(ServerError::eNoSuchThing, "no such offer");
    }
    const auto index = static_cast<size_t>(request.buyindex());
    const std::string bought = BoughtCounter(version, index);
    if (call.ledger.Counter(bought) != 0) throw Refusal(ServerError::eAlreadyClaimed, "sold");
    const Offer& offer = offers[index];
    if (offer.shelf != kFreeShelf) call.ledger.Spend(Holding::eDiamond, 0, int64_t{offer.unitPrice} * offer.count);
    call.ledger.SetCounter(bought, 1);

    PlaneTcp::RespBuyDiamondHourlyShop reply;
    GoodsItem& goods = *reply.mutable_increase()->add_goods();
    goods.set_itemid(static_cast<uint32_t>(GoodsKey(static_cast<ItemRow>(offer.itemRow))));
    goods.set_count(static_cast<uint32_t>(offer.count));
    // Random pilot badges go out as the badges that they become, which the client grants as they are.
    const int furthestStage = static_cast<int>(Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter());
    RollRandomMaterials(call.tables, *reply.mutable_increase(),
                        call.Seed(static_cast<uint64_t>(call.nowMillis) ^ std::hash<std::string>{}(call.ledger.Uuid())),
                        furthestStage);
    call.ledger.Grant(reply.increase());
    reply.set_diamond(static_cast<uint32_t>(call.ledger.Balance(Holding::eDiamond)));
    *reply.mutable_diamondshop() = HourlyShop(call);
    return reply;
}

const Registration kBuyGold(PlaneTcp::BuyGoldOnStore, &BuyGoldOnStore);
const Registration kBuyEnergy(PlaneTcp::BuyEnergy, &BuyEnergy);
const Registration kShopVideo(PlaneTcp::DailyShopVideoReward, &DailyShopVideoReward);
const Registration kInGameShop(PlaneTcp::InGameShopConversion, &InGameShopConversion);
const Registration kLuckyWheel(PlaneTcp::GetLuckyWheelReward, &GetLuckyWheelReward);
const Registration kGetHourly(PlaneTcp::GetDiamondHourlyShop, &GetDiamondHourlyShop);
const Registration kBuyHourly(PlaneTcp::BuyDiamondHourlyShop, &BuyDiamondHourlyShop);

}  // namespace
}  // namespace backend
