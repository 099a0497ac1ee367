// The shop's chests (11 and 158) and the lucky epic box's prizes (240): the price, the draw from the chest's table, and
// the progress towards the epic chest. The client adds the pieces that it shows; the ledger holds them from here on.

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "backend/calendar/Calendar.h"
#include "backend/calendar/EventKinds.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ItemRows.h"
#include "backend/handlers/Sweeps.h"
#include "backend/ledger/Allowances.h"
#include "backend/ledger/CardChest.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/RewardDraws.h"
#include "backend/ledger/TaskKinds.h"
#include "data/table/DataSets.h"
#include "engine/core/base/RandomSource.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/Chests.pb.h"
#include "tables/Chest.h"
#include "tables/EpicChestAward.h"
#include "tables/Item.h"

namespace backend {
namespace {

// The chests as the client numbers them; 4 and 5 are 1 and 2 once the epic chest is due.
enum Chest : uint32_t { eGold, eLegend, eTenLegend, eTenGold, eEpic, eTenEpic };
enum OpenMode : uint32_t { eAdvert = 0, eTicket = 1, eKeys = 2, eGems = 3, eFreeLegend = 4, eMonthCard = 6 };

constexpr int64_t kGoldKey = GoodsKey(ItemRow::eKeyGood);
constexpr int64_t kEpicKey = GoodsKey(ItemRow::eKeyEpic);
constexpr int64_t kVideoTicket = GoodsKey(ItemRow::eMovieTicket);
/// Legend chests opened before the next one is the epic chest.
constexpr uint32_t kEpicChestEvery = 10;
/// A chest bought again at once from the opening window costs this much less.
constexpr int kGoldRepeatDiscount = 10;
constexpr int kLegendRepeatDiscount = 40;
/// A link of this weight lies in the rare pool, from which the epic chest's first piece comes.
constexpr int kRareWeight = 10;
constexpr int kEquipmentTableFactor = 1'000'000;
constexpr int kEquipmentRowFactor = 1000;
/// Obsidian chests opened while the lucky epic box runs, which its prizes are counted against.
constexpr std::string_view kLegendOpened = "ever.chest.legendOpened";
/// The lucky epic box's completed cycles, and a bit for each prize claimed in the present one.
constexpr std::string_view kPrizeCycles = "ever.luckyEpic.cycles";
constexpr std::string_view kPrizesClaimed = "ever.luckyEpic.claimed";
/// The run of the lucky epic box whose openings and claims the three counters above hold.
constexpr std::string_view kPrizesRun = "ever.luckyEpic.run";
constexpr int kGoodsTableFactor = 10000;

bool IsLegend(uint32_t chest) {
    return chest == eLegend || chest == eTenLegend || chest == eEpic || chest == eTenEpic;
}

/// The chest's row of the chest table.
int RowOf(uint32_t chest) {
    return chest == eEpic ? eLegend : chest == eTenEpic ? eTenLegend : static_cast<int>(chest);
}

/// Each chest kind's timer of free openings counts from the last one, Unix ms.
std::string FreeCounter(uint32_t chest) {
    return fmt::format("chest.free.{}", RowOf(chest));
}

void TakeFreeOpening(Call& call, uint32_t chest) {
    const int seconds = call.tables.Read(tables::Chest::FreeSeconds, RowOf(chest));
    const std::string counter = FreeCounter(chest);
    const int64_t last = call.ledger.Counter(counter, -1);
    if (seconds <= 0 || (last >= 0 && call.nowMillis - last < int64_t{seconds} * 1000)) {
        throw Refusal(ServerError::eLimitReached, "the free chest is not due yet");
    }
    call.ledger.SetCounter(counter, call.nowMillis);
}

/// Set while the last opening of a chest kind was bought for gems, which is what the opening window's "again" button
/// repeats: only then is the repeat's discount due.
std::string BoughtForGemsCounter(int row) {
    return fmt::format("chest.lastBoughtForGems.{}", row);
}

/// Takes what the chest costs in the chosen way, or refuses.
void Pay(Call& call, uint32_t chest, uint32_t mode, bool discounted, bool teach) {
    const int row = RowOf(chest);
    const bool single = row == eGold || row == eLegend;
    const std::string boughtForGems = BoughtForGemsCounter(row);
    const bool repeat = call.ledger.Counter(boughtForGems) != 0;
    call.ledger.SetCounter(boughtForGems, mode == eGems ? 1 : 0);
    switch (mode) {
        case eAdvert:
        case eTicket:
            if (chest != eGold) throw Refusal(ServerError::eBadRequest, "only the gold chest opens for an advert");
            TakeFreeOpening(call, chest);
            UseAllowance(call.ledger, Allowance::eGoldChestAdverts);
            if (mode == eTicket) call.ledger.Spend(Holding::eGoods, kVideoTicket, 1);
            return;
        case eKeys:
            if (teach) {
                // The lessons' chest is one legend chest, sent as the epic chest when that is due.
                if (row != eLegend || call.ledger.Counter(counters::kLessonChestBooked) != 0) {
                    throw Refusal(ServerError::eAlreadyClaimed, "the tutorial's chest is opened");
                }
                return call.ledger.SetCounter(counters::kLessonChestBooked, 1);
            }
            return call.ledger.Spend(Holding::eGoods, IsLegend(chest) ? kEpicKey : kGoldKey,
                                     call.tables.Read(tables::Chest::Count, row));
        case eGems: {
            int price = call.tables.Read(tables::Chest::Price, row);
            // A discount asked for without a purchase before it is not given: the chest costs its full price.
            if (discounted && single && repeat) price -= row == eGold ? kGoldRepeatDiscount : kLegendRepeatDiscount;
            return call.ledger.Spend(Holding::eDiamond, 0, std::max(price, 0));
        }
        case eFreeLegend:
            if (row != eLegend) throw Refusal(ServerError::eBadRequest, "only the legend chest opens free");
            return TakeFreeOpening(call, chest);
        case eMonthCard:
            if (row != eLegend || !card_chest::Take(call.ledger)) {
                throw Refusal(ServerError::eAlreadyClaimed, "no month-card chest is waiting");
            }
            return;
        default:
            throw Refusal(ServerError::eBadRequest, "unknown open mode");
    }
}

/// The lucky epic box's run that is on now, its counters made this run's: a new run counts its openings and claims
/// afresh, as the game does. Counters that no run has claimed yet are taken for the first run seen. None while no run
/// is on, when openings count for nothing and no prize is claimed.
std::optional<uint64_t> LuckyEpicRun(Call& call) {
    const std::vector<EventRun> runs = call.Events().Running(events::kLuckyEpicBox, call.Moment());
    if (runs.empty()) return std::nullopt;
    const uint64_t run = runs.front().Id();
    const int64_t kept = call.ledger.Counter(kPrizesRun);
    if (kept != static_cast<int64_t>(run)) {
        if (kept != 0) {
            call.ledger.SetCounter(kLegendOpened, 0);
            call.ledger.SetCounter(kPrizeCycles, 0);
            call.ledger.SetCounter(kPrizesClaimed, 0);
        }
        call.ledger.SetCounter(kPrizesRun, static_cast<int64_t>(run));
    }
    return run;
}

struct Candidate {
    uint32_t itemId;
    int weight;
};

/// The wishing bottle's favour: the wished piece and the three rows below it in its table weigh this many times more.
constexpr int kWishFactor = 3;
constexpr int kWishRowsBelow = 3;

/// The pieces that the chest's row links, by weight: level 1 and no suit. The wish is the piece's table × 1000 + its
/// row, 0 for none.
std::vector<Candidate> Pool(const DataSets& tables, int row, bool rareOnly, int64_t wish) {
    const int64_t wishTable = wish / 1000;
    const int64_t wishRow = wish % 1000;
    std::vector<Candidate> pool;
    for (const DataLinkList& link : tables.Links(tables::Chest::kTable, row)) {
        int weight = link.values.empty() ? 0 : link.Value(0);
        if (weight <= 0 || (rareOnly && weight != kRareWeight)) continue;
        if (wish != 0 && link.table == wishTable && link.row >= wishRow - kWishRowsBelow && link.row <= wishRow) {
            weight *= kWishFactor;
        }
        const auto itemId =
            static_cast<uint32_t>(link.table * kEquipmentTableFactor + link.row * kEquipmentRowFactor + 1);
        pool.push_back({itemId, weight});
    }
    return pool;
}

uint32_t Draw(const std::vector<Candidate>& pool, engine::RandomSource& random) {
    int total = 0;
    for (const Candidate& candidate : pool) total += candidate.weight;
    int roll = random.Range(0, total);
    for (const Candidate& candidate : pool) {
        roll -= candidate.weight;
        if (roll < 0) return candidate.itemId;
    }
    return pool.back().itemId;
}

template <class Reply>
void Fill(Call& call, const PlaneTcp::Person& record, Reply& reply, const std::vector<uint32_t>& drawn) {
    for (const uint32_t itemId : drawn) {
        EquipmentItem& piece = *reply.add_equipments();
        piece.set_itemid(itemId);
        piece.set_count(1);
    }
    reply.set_gold(static_cast<uint32_t>(call.ledger.Balance(Holding::eGold)));
    reply.set_diamond(static_cast<uint32_t>(call.ledger.Balance(Holding::eDiamond)));
    for (const int64_t key : {kGoldKey, kEpicKey, kVideoTicket}) {
        GoodsItem& goods = *reply.add_goods();
        goods.set_itemid(static_cast<uint32_t>(key));
        goods.set_count(static_cast<uint32_t>(call.ledger.Balance(Holding::eGoods, key)));
    }
    reply.set_wishequipindex(static_cast<uint32_t>(call.ledger.Counter(counters::kChestWish)));
    reply.set_wishratecount(static_cast<uint32_t>(call.ledger.Counter(counters::kChestWishRate)));
    reply.set_epic_chest(record.epic_chest());
    reply.set_epic_chestnumber(record.epic_chestnumber());
    reply.set_currentboxchestnumber(record.currentboxchestnumber());
}

template <class Request, class Reply>
Reply BuyChest(Call& call, const Request& request) {
    const uint32_t chest = request.index();
    if (chest > eTenEpic) throw Refusal(ServerError::eNoSuchThing, "no such chest");
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    record.set_epic_chest(true);
    record.set_epic_chestnumber(kEpicChestEvery);
    const bool epic = chest == eEpic || chest == eTenEpic;
    if (epic && record.currentboxchestnumber() < kEpicChestEvery) {
        throw Refusal(ServerError::eNotUnlocked, "the epic chest is not due");
    }
    Pay(call, chest, request.openmode(), request.isdiscounts() == 1, request.isteach());
    // The lessons' chest ends its lesson here too: a game whose own report of the lesson was lost learns it at the
    // next login, rather than offering the chest again only to have it refused.
    if (request.isteach()) record.mutable_teachtags()->set_isopentreasureboxtag(true);

    const int row = RowOf(chest);
    const int count = call.tables.Read(tables::Chest::Count, row);
    const int64_t wish = call.ledger.Counter(counters::kChestWish);
    const std::vector<Candidate> pool = Pool(call.tables, row, false, wish);
    if (pool.empty() || count <= 0) throw Refusal(ServerError::eNoSuchThing, "the chest holds nothing");
    const int64_t draws = call.ledger.Counter("ever.chest.draws");
    engine::RandomSource random(call.Seed(static_cast<uint64_t>(call.nowMillis) ^ (static_cast<uint64_t>(draws) << 32) ^
                                          std::hash<std::string>{}(call.account.uuid)));
    std::vector<uint32_t> drawn;
    const std::vector<Candidate> rare = epic ? Pool(call.tables, row, true, wish) : std::vector<Candidate>{};
    for (int i = 0; i < count; ++i) drawn.push_back(Draw(i == 0 && !rare.empty() ? rare : pool, random));
    for (const uint32_t itemId : drawn) call.ledger.Grant(Holding::eEquipment, EquipmentId(itemId, 0), 1);
    call.ledger.SetCounter("ever.chest.draws", draws + 1);
    call.ledger.TaskEvent(IsLegend(chest) ? TaskKind::eEpicChest : TaskKind::eGoldChest, count);
    if (IsLegend(chest) && LuckyEpicRun(call))
        call.ledger.SetCounter(kLegendOpened, call.ledger.Counter(kLegendOpened) + count);
    if (request.openmode() == eAdvert) call.ledger.TaskEvent(TaskKind::eAdvert);

    if (epic) {
        record.set_currentboxchestnumber(0);
    } else if (IsLegend(chest)) {
        record.set_currentboxchestnumber(std::min(record.currentboxchestnumber() + count, kEpicChestEvery));
    }
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    Reply reply;
    Fill(call, record, reply, drawn);
    return reply;
}

/// The wish names a piece of the legend chest's pool, which is what the wishing bottle lists, or none.
PlaneTcp::RespWishingBottle WishingBottle(Call& call, const PlaneTcp::ReqWishingBottle& request) {
    const int64_t wish = request.wishequipindex();
    const auto& links = call.tables.Links(tables::Chest::kTable, eLegend);
    const bool pooled = std::ranges::any_of(
        links, [&](const DataLinkList& link) { return int64_t{link.table} * 1000 + link.row == wish; });
    if (wish != 0 && !pooled) throw Refusal(ServerError::eNoSuchThing, "the legend chest holds no such piece");
    call.ledger.SetCounter(counters::kChestWish, request.wishequipindex());
    call.ledger.SetCounter(counters::kChestWishRate, 0);
    return {};
}

/// The client names the piece that it chose among the prize's, or the prize's random item, which is rolled here so
/// that the ledger holds the very piece that the client is shown.
PlaneTcp::RespOpenCumulativeBox OpenCumulativeBox(Call& call, const PlaneTcp::ReqOpenCumulativeBox& request) {
    const int prizes = call.tables.RowCount(tables::EpicChestAward::kTable);
    const int index = request.index();
    if (index < 0 || index >= prizes || index >= 31) throw Refusal(ServerError::eNoSuchThing, "no such prize");
    if (!LuckyEpicRun(call)) throw Refusal(ServerError::eNotUnlocked, "the lucky epic box does not run");
    const int64_t cycle = call.tables.Read(tables::EpicChestAward::Openings, prizes - 1);
    const int64_t cycles = call.ledger.Counter(kPrizeCycles);
    const int64_t opened = call.ledger.Counter(kLegendOpened) - cycle * cycles;
    if (opened < call.tables.Read(tables::EpicChestAward::Openings, index)) {
        throw Refusal(ServerError::eNotUnlocked, "not enough obsidian chests opened");
    }
    const int64_t claimed = call.ledger.Counter(kPrizesClaimed);
    if ((claimed >> index) & 1) throw Refusal(ServerError::eAlreadyClaimed, "the prize is claimed");

    RewardItems prize;
    for (const DataLinkList& link : call.tables.Links(tables::EpicChestAward::kTable, index)) {
        if (link.table == tables::Item::kNumber) {
            if (request.itemid() != static_cast<uint32_t>(link.table * kGoodsTableFactor + link.row)) continue;
            GoodsItem& random = *prize.add_goods();
            random.set_itemid(request.itemid());
            random.set_count(1);
            RollRandomPieces(
                call.tables, prize,
                call.Seed(static_cast<uint64_t>(call.nowMillis) ^ std::hash<std::string>{}(call.account.uuid)));
            break;
        }
        const auto itemId =
            static_cast<uint32_t>(link.table * kEquipmentTableFactor + link.row * kEquipmentRowFactor + 1);
        if (request.itemid() / kEquipmentRowFactor != itemId / kEquipmentRowFactor) continue;
        EquipmentItem& piece = *prize.add_equipments();
        piece.set_itemid(itemId);
        piece.set_count(1);
        break;
    }
    if (prize.equipments().empty()) throw Refusal(ServerError::eNoSuchThing, "the prize holds no such piece");
    for (const EquipmentItem& piece : prize.equipments()) {
        call.ledger.Grant(Holding::eEquipment, EquipmentId(piece.itemid(), 0), 1);
    }

    const int64_t nowClaimed = claimed | (int64_t{1} << index);
    if (nowClaimed == (int64_t{1} << prizes) - 1) {
        call.ledger.SetCounter(kPrizesClaimed, 0);
        call.ledger.SetCounter(kPrizeCycles, cycles + 1);
    } else {
        call.ledger.SetCounter(kPrizesClaimed, nowClaimed);
    }
    PlaneTcp::RespOpenCumulativeBox reply;
    *reply.mutable_equipments() = prize.equipments();
    return reply;
}

const Registration kBuyBox(PlaneTcp::BuyBox, &BuyChest<PlaneTcp::ReqBuyBox, PlaneTcp::RespBuyBox>);
const Registration kBuyBoxOne(PlaneTcp::BuyBoxOne, &BuyChest<PlaneTcp::ReqBuyBoxOne, PlaneTcp::RespBuyBoxOne>);
const Registration kWishingBottle(PlaneTcp::WishingBottle, &WishingBottle);
// A claim sent again after a lost reply gets the first answer; a new claim of the same prize is refused.
const Registration kOpenCumulativeBox(PlaneTcp::OpenCumulativeBox, &OpenCumulativeBox,
                                      {.once = true, .identity = &RepeatIdentity});

}  // namespace
}  // namespace backend
