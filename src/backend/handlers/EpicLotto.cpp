// The epic treasure wheel (45) and its chests for the spins of a run (46). A spin costs a lottery ticket or gems,
// lands on a segment of the wheel's table by its weight, and pays what the wheel's results panel lists for that
// segment, as the game builds it: one piece for each count of an equipment segment, gold by the player's idle
// income, evolution cores on segment 1 from stage 15. Every spin counts towards the run's chests, each opened once.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ItemRows.h"
#include "backend/handlers/LackGold.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/RewardDraws.h"
#include "data/table/DataSets.h"
#include "engine/core/base/RandomSource.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "protocol/tcp/shop/Chests.pb.h"
#include "tables/GoldPack.h"
#include "tables/Item.h"
#include "tables/LootWheel.h"
#include "tables/LottoAward.h"

namespace backend {
namespace {

constexpr int kOneSpinGems = 120;
constexpr int kFiveSpinGems = 540;
constexpr int kRunSpins = 5;
constexpr int kLottoTicketRow = 24;
constexpr int kGoldRow = 4;
constexpr int kEvolutionRow = 49;
constexpr int kEvolutionCores = 10;
constexpr int kEvolutionFromStage = 15;
constexpr int kFirstPieceSegment = 0;
constexpr int kSecondPieceSegment = 5;
/// The piece of an equipment segment or chest that the event does not name.
constexpr int kWingmanTable = 2;
constexpr int kFallbackWingmanRow = 3;
constexpr int kWeaponTable = 3;
/// The two chests whose piece the event names, and the weapon rows that stand in for it.
constexpr int kFirstPieceChest = 1;
constexpr int kSecondPieceChest = 4;
constexpr int kFirstChestWeaponRow = 2;
constexpr int kSecondChestWeaponRow = 3;
constexpr int kThirdGoldPack = 2;
constexpr int kGoldPacks = 3;
constexpr int kFallbackGold = 1000;

/// The run that is on, with the names of its counters: the spins made, and a bit for each chest opened.
struct LottoRun {
    EventRun run;
    std::string spins;
    std::string opened;

    const EpicLotto& Record() const { return run.Record<EpicLotto>(); }
};

std::string SpinsCounter(uint64_t run) {
    return fmt::format("epicLotto.{}.spins", run);
}

std::string OpenedCounter(uint64_t run) {
    return fmt::format("epicLotto.{}.opened", run);
}

std::optional<LottoRun> CurrentRun(Call& call) {
    const std::vector<EventRun> runs = call.Events().Running(events::kEpicLotto, call.Moment());
    if (runs.empty()) return std::nullopt;
    const uint64_t id = runs.front().Id();
    return LottoRun{runs.front(), SpinsCounter(id), OpenedCounter(id)};
}

/// A prize that an event names: table * 1000000 + row * 1000 + count (0 read as 1); a piece comes at level 1.
struct Piece {
    int table = 0;
    int row = 0;
    int count = 1;
};

Piece PieceOf(uint32_t id) {
    const int count = static_cast<int>(id % 1000);
    return {static_cast<int>(id / 1'000'000), static_cast<int>(id % 1'000'000 / 1000), count == 0 ? 1 : count};
}

void AddPiece(RewardItems& items, const Piece& piece) {
    EquipmentItem& item = *items.add_equipments();
    item.set_itemid(static_cast<uint32_t>(piece.table * 1'000'000 + piece.row * 1000 + 1));
    item.set_count(static_cast<uint32_t>(piece.count));
}

void AddGoods(RewardItems& items, int table, int row, int count) {
    if (table == tables::Item::kNumber && row == kGoldRow) return items.set_gold(items.gold() + count);
    if (table == tables::Item::kNumber && row == static_cast<int>(ItemRow::eDiamond))
        return items.set_diamond(items.diamond() + count);
    if (table != tables::Item::kNumber) return AddPiece(items, {table, row, count});
    for (GoodsItem& held : *items.mutable_goods()) {
        if (held.itemid() == static_cast<uint32_t>(table * 10000 + row)) {
            held.set_count(held.count() + static_cast<uint32_t>(count));
            return;
        }
    }
    GoodsItem& goods = *items.add_goods();
    goods.set_itemid(static_cast<uint32_t>(table * 10000 + row));
    goods.set_count(static_cast<uint32_t>(count));
}

/// The gold of a segment of that many minutes: the third gold pack's gold and the player's idle gold a minute, plus
/// one, for those minutes, as the wheel shows it.
int CoinCount(const Call& call, const PlaneTcp::Person& record, int minutes) {
    if (call.tables.RowCount(tables::GoldPack::kTable) != kGoldPacks) return kFallbackGold;
    // In single precision, as the wheel reckons it.
    const float perMinute = LackShopPerMinute(call.tables, record) + 1.f;
    const int64_t gold = call.tables.Read(tables::GoldPack::Gold, kThirdGoldPack) +
                         static_cast<int64_t>(std::ceil(perMinute * static_cast<float>(std::max(minutes, 0))));
    return gold == 0 ? kFallbackGold : static_cast<int>(std::min<int64_t>(gold, 2'000'000'000));
}

std::vector<DataLinkList> Segments(const Call& call) {
    std::vector<DataLinkList> links = call.tables.Links(tables::LootWheel::kTable, tables::LootWheel::row::Wheel);
    std::erase_if(links, [](const DataLinkList& link) { return link.values.size() < 2; });
    return links;
}

/// What the wheel's panel lists for one landing on a segment.
void AddSegment(const Call& call, const PlaneTcp::Person& record, const EpicLotto& event, int segment,
                const DataLinkList& link, RewardItems& items) {
    const int count = link.Value(1);
    if (segment == kFirstPieceSegment || segment == kSecondPieceSegment) {
        const auto& named = event.tableequipments();
        const int place = segment == kFirstPieceSegment ? 0 : 1;
        const Piece piece =
            place < named.size() ? PieceOf(named.Get(place)) : Piece{kWingmanTable, kFallbackWingmanRow, 1};
        return AddGoods(items, piece.table, piece.row, piece.count);
    }
    if (link.table == tables::Item::kNumber && link.row == kGoldRow)
        return AddGoods(items, link.table, link.row, CoinCount(call, record, count));
    if (segment == 1 && static_cast<int>(record.stage().chapter()) >= kEvolutionFromStage)
        return AddGoods(items, tables::Item::kNumber, kEvolutionRow, kEvolutionCores);
    AddGoods(items, link.table, link.row, count);
}

int LandOn(const std::vector<DataLinkList>& segments, engine::RandomSource& random) {
    int total = 0;
    for (const DataLinkList& link : segments) total += std::max(link.Value(0), 0);
    if (total <= 0) throw Refusal(ServerError::eServerFault, "the wheel has no weights");
    int roll = random.Range(0, total);
    for (size_t segment = 0; segment < segments.size(); ++segment) {
        roll -= std::max(segments[segment].Value(0), 0);
        if (roll < 0) return static_cast<int>(segment);
    }
    return static_cast<int>(segments.size()) - 1;
}

int MostSpins(const Call& call) {
    const int chests = call.tables.RowCount(tables::LottoAward::kTable);
    return chests > 0 ? call.tables.Read(tables::LottoAward::Draws, chests - 1) : 0;
}

PlaneTcp::RespTurnLootEpic TurnLootEpic(Call& call, const PlaneTcp::ReqTurnLootEpic& request) {
    if (request.turnmode() > 1 || request.consumemode() > 1) throw Refusal(ServerError::eBadRequest, "no such spin");
    const std::optional<LottoRun> run = CurrentRun(call);
    if (!run) throw Refusal(ServerError::eNotUnlocked, "the epic treasure is not on");
    const int spins = request.turnmode() == 1 ? kRunSpins : 1;
    RewardItems cost;
    if (request.consumemode() == 1) {
        GoodsItem& tickets = *cost.add_goods();
        tickets.set_itemid(static_cast<uint32_t>(tables::Item::kNumber * 10000 + kLottoTicketRow));
        tickets.set_count(static_cast<uint32_t>(spins));
    } else {
        cost.set_diamond(spins == 1 ? kOneSpinGems : kFiveSpinGems);
    }
    call.ledger.Spend(cost);

    const std::vector<DataLinkList> segments = Segments(call);
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    const int64_t before = call.ledger.Counter(run->spins);
    engine::RandomSource random(call.Seed(static_cast<uint64_t>(call.nowMillis) ^
                                          (static_cast<uint64_t>(before) << 40) ^
                                          std::hash<std::string>{}(call.account.uuid)));
    PlaneTcp::RespTurnLootEpic reply;
    for (int spin = 0; spin < spins; ++spin) {
        const int segment = LandOn(segments, random);
        reply.add_randindex(static_cast<uint32_t>(segment));
        AddSegment(call, record, run->Record(), segment, segments[static_cast<size_t>(segment)],
                   *reply.mutable_reward());
    }
    call.ledger.Grant(reply.reward());
    call.ledger.SetCounter(run->spins, before + spins);
    *reply.mutable_reduce() = cost;
    return reply;
}

PlaneTcp::RespOpenLootEpicBox OpenLootEpicBox(Call& call, const PlaneTcp::ReqOpenLootEpicBox& request) {
    const int chests = call.tables.RowCount(tables::LottoAward::kTable);
    if (request.index() >= static_cast<uint32_t>(chests)) throw Refusal(ServerError::eNoSuchThing, "no such chest");
    const int chest = static_cast<int>(request.index());
    const std::optional<LottoRun> run = CurrentRun(call);
    if (!run) throw Refusal(ServerError::eNotUnlocked, "the epic treasure is not on");
    if (call.ledger.Counter(run->spins) < call.tables.Read(tables::LottoAward::Draws, chest))
        throw Refusal(ServerError::eNotUnlocked, "not enough spins for that chest");
    const int64_t opened = call.ledger.Counter(run->opened);
    if (opened & (int64_t{1} << chest)) throw Refusal(ServerError::eAlreadyClaimed);
    call.ledger.SetCounter(run->opened, opened | (int64_t{1} << chest));

    PlaneTcp::RespOpenLootEpicBox reply;
    if (chest == kFirstPieceChest || chest == kSecondPieceChest) {
        const auto& named = chest == kFirstPieceChest ? run->Record().equipments1() : run->Record().equipments2();
        const Piece piece =
            !named.empty()
                ? PieceOf(named.Get(0))
                : Piece{kWeaponTable, chest == kFirstPieceChest ? kFirstChestWeaponRow : kSecondChestWeaponRow, 1};
        AddGoods(*reply.mutable_reward(), piece.table, piece.row, piece.count);
        call.ledger.Grant(reply.reward());
    } else {
        PaymentItems paid;
        const int stage = static_cast<int>(Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter());
        GrantLinks(call.ledger, call.tables, call.tables.Links(tables::LottoAward::kTable, chest),
                   call.Seed(static_cast<uint64_t>(call.nowMillis) ^ std::hash<std::string>{}(call.account.uuid)),
                   stage, paid);
        RewardItems& reward = *reply.mutable_reward();
        reward.set_gold(paid.gold());
        reward.set_diamond(paid.diamond());
        *reward.mutable_goods() = paid.goods();
        *reward.mutable_equipments() = paid.equipments();
    }
    for (int other = 0; other < chests; ++other) {
        if ((opened | (int64_t{1} << chest)) & (int64_t{1} << other))
            reply.add_epiclottogettedrewardindexs(static_cast<uint32_t>(other));
    }
    return reply;
}

/// The player's spins, as far as the last chest counts them, and the chests opened.
void PutProgress(Call& call, const EventRun& run, google::protobuf::Message& message) {
    auto& lotto = static_cast<EpicLotto&>(message);
    const int64_t spins = call.ledger.Counter(SpinsCounter(run.Id()));
    const int64_t opened = call.ledger.Counter(OpenedCounter(run.Id()));
    lotto.set_grandtotaltimes(static_cast<uint32_t>(std::min<int64_t>(spins, MostSpins(call))));
    lotto.clear_gettedrewardindexs();
    for (int chest = 0; chest < call.tables.RowCount(tables::LottoAward::kTable); ++chest) {
        if (opened & (int64_t{1} << chest)) lotto.add_gettedrewardindexs(static_cast<uint32_t>(chest));
    }
}

int64_t ProgressVersion(Call& call) {
    const std::optional<LottoRun> run = CurrentRun(call);
    return run ? call.ledger.Counter(run->spins) * 64 + call.ledger.Counter(run->opened) : 0;
}

/// A resent request carries its envelope's token and gets its first answer; a new spin is a new request.
std::string ResentIdentity(const google::protobuf::Message& request) {
    const auto* field = request.GetDescriptor()->FindFieldByName("reqBase");
    const auto& envelope = static_cast<const PlaneTcp::ReqBase&>(request.GetReflection()->GetMessage(request, field));
    return envelope.token() + "/" + Handlers::ContentIdentity(request);
}

/// The timed refresh that sends the lotto's record tells the tickets held, which the game takes as its count of them.
void PutTickets(Call& call, PlaneTcp::RespGetTimedRefreshDatas& reply) {
    reply.set_epiclottoitemsnum(static_cast<int32_t>(
        call.ledger.Balance(Holding::eGoods, int64_t{tables::Item::kNumber} * 10000 + kLottoTicketRow)));
}

const EventPartRegistration kProgressPart(
    {.kind = events::kEpicLotto, .personalise = &PutProgress, .refresh = &PutTickets, .version = &ProgressVersion});
const Registration kTurnLootEpic(PlaneTcp::TurnLootEpic, &TurnLootEpic, {.once = true, .identity = &ResentIdentity});
const Registration kOpenLootEpicBox(PlaneTcp::OpenLootEpicBox, &OpenLootEpicBox,
                                    {.once = true, .identity = &ResentIdentity});

}  // namespace
}  // namespace backend
