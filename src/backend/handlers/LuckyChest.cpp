// The lucky chest (135, 141, 215, 216): the player chooses a prize from the board's list, then turns cards, each of
// which shows a prize drawn here, until the chosen one shows. Every card turned counts towards the cumulative tiers,
// claimed one at a time. Each player's board lives beside the account, one per run of the event: a new run starts a
// fresh board.

#include <algorithm>
#include <map>

#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/RewardDraws.h"
#include "backend/store/Database.h"
#include "data/table/DataSets.h"
#include "engine/core/base/RandomSource.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/LuckyChest.pb.h"
#include "tables/Item.h"
#include "tables/LuckyChest.h"
#include "tables/LuckyChestTier.h"

namespace backend {
namespace {

/// The kinds of prize that the board lists apart, and how many of each it may list.
constexpr int kGroups = 5;
constexpr int kPerGroup = 10;
constexpr int kItemGroup = 4;
/// A card after the first of a cycle, when no lucky stone pays for it.
constexpr int64_t kGemsPerCard = 200;
constexpr int kLuckyStoneRow = 81;
constexpr uint32_t kPayWithStone = 1;
constexpr int kGoodsTableFactor = 10000;
constexpr int kEquipmentTableFactor = 1'000'000;
constexpr int kEquipmentRowFactor = 1000;
/// Bumped by every change to a board, so that the event's data set is sent again.
constexpr std::string_view kBoardChanges = "luckyChest.changes";

int64_t LuckyStoneKey() {
    return int64_t{tables::Item::kNumber} * kGoodsTableFactor + kLuckyStoneRow;
}

/// The group of a table's prizes: weapons, armor, chips, wingmen, items; -1 for a table that the board cannot list.
int GroupOfTable(int table) {
    switch (table) {
        case 3:
            return 0;
        case 4:
            return 1;
        case 5:
            return 2;
        case 2:
            return 3;
        case 11:
            return kItemGroup;
        default:
            return -1;
    }
}

const EventRun* CurrentRun(const std::vector<EventRun>& runs) {
    return runs.empty() ? nullptr : &runs.front();
}

/// The board that a run gives, before the player has done anything on it.
LuckyChestDataThirty FreshBoard(const DataSets& tables, const EventRun& run) {
    LuckyChestDataThirty board;
    board.set_luckychestindex(-1);
    const int rows = tables.RowCount(tables::LuckyChest::kTable);
    const int64_t wanted = run.row ? run.row->IntParam("board") : 0;
    board.set_rewardlist(rows > 0 ? static_cast<int32_t>(std::clamp<int64_t>(wanted, 0, rows - 1)) : 0);
    for (int tier = 0; tier < tables.RowCount(tables::LuckyChestTier::kTable); ++tier) board.add_cumrewards(0);
    return board;
}

/// The player's board of the run, fresh when it belongs to another run or there is none.
LuckyChestDataThirty LoadBoard(Call& call, const EventRun& run) {
    std::optional<LuckyChestDataThirty> kept;
    call.db.Query("SELECT run, record FROM lucky_boards WHERE uuid = ?", {call.account.uuid}, [&](const auto& row) {
        if (static_cast<uint64_t>(row.Int(0)) != run.Id()) return;
        LuckyChestDataThirty board;
        if (!board.ParseFromString(row.Text(1))) throw std::runtime_error("a stored lucky chest board is damaged");
        kept = board;
    });
    return kept ? *kept : FreshBoard(call.tables, run);
}

void SaveBoard(Call& call, const EventRun& run, const LuckyChestDataThirty& board) {
    call.db.Execute(
        "INSERT INTO lucky_boards (uuid, run, record) VALUES (?, ?, ?) "
        "ON CONFLICT (uuid) DO UPDATE SET run = excluded.run, record = excluded.record",
        {call.account.uuid, static_cast<int64_t>(run.Id()), Blob{board.SerializeAsString()}});
    call.ledger.SetCounter(kBoardChanges, call.ledger.Counter(kBoardChanges) + 1);
}

struct Board {
    EventRun run;
    LuckyChestDataThirty data;
};

Board OpenBoard(Call& call) {
    const std::vector<EventRun> runs = RunningFor(call, events::kLuckyChest);
    const EventRun* run = CurrentRun(runs);
    if (!run) throw Refusal(ServerError::eNotUnlocked, "no lucky chest runs now");
    Board board{*run, LoadBoard(call, *run)};
    return board;
}

/// What one link of the board gives: a piece of level 1, or goods as the item table counts them.
RewardItems PrizeOfLink(const DataLinkList& link) {
    RewardItems prize;
    const int count = link.values.empty() ? 1 : std::max(link.Value(0), 1);
    if (link.table == tables::Item::kNumber) return RewardOfLinks({link});
    EquipmentItem& piece = *prize.add_equipments();
    piece.set_itemid(static_cast<uint32_t>(link.table * kEquipmentTableFactor + link.row * kEquipmentRowFactor + 1));
    piece.set_count(static_cast<uint32_t>(count));
    return prize;
}

/// The choosable prizes by group, in link order, as the window lists them.
std::map<int, std::vector<DataLinkList>> Targets(const DataSets& tables, int list) {
    std::map<int, std::vector<DataLinkList>> groups;
    for (const DataLinkList& link : tables.Links(tables::LuckyChest::kTable, list)) {
        if (link.values.size() < 2 || link.Value(1) != 0) continue;
        const int group = GroupOfTable(link.table);
        if (group < 0 || groups[group].size() >= kPerGroup) continue;
        groups[group].push_back(link);
    }
    return groups;
}

/// The other prizes of the board by number, the first link of each number.
std::map<int, DataLinkList> Pool(const DataSets& tables, int list) {
    std::map<int, DataLinkList> pool;
    for (const DataLinkList& link : tables.Links(tables::LuckyChest::kTable, list)) {
        if (link.values.size() < 2 || link.Value(1) <= 0) continue;
        pool.emplace(link.Value(1), link);
    }
    return pool;
}

bool TargetTurned(const LuckyChestDataThirty& board) {
    return std::ranges::find(board.rewardindex(), 0u) != board.rewardindex().end();
}

uint64_t Seed(const Call& call, const LuckyChestDataThirty& board) {
    return call.Seed(static_cast<uint64_t>(call.nowMillis) ^ (uint64_t{board.opentimes()} << 40) ^
                     std::hash<std::string>{}(call.account.uuid));
}

int FurthestStage(Call& call) {
    return static_cast<int>(Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter());
}

/// Rolls the random goods of a prize into what they stand for, so that the client shows what the ledger holds.
void MakeConcrete(Call& call, RewardItems& prize, uint64_t seed) {
    RollRandomPieces(call.tables, prize, seed);
    RollRandomMaterials(call.tables, prize, seed, FurthestStage(call));
}

PlaneTcp::RespChooseLuckyChestThirtyTwo Choose(Call& call, const PlaneTcp::ReqChooseLuckyChestThirtyTwo& request) {
    Board board = OpenBoard(call);
    LuckyChestDataThirty& data = board.data;
    if (request.rewardlistindex() != data.rewardlist()) {
        throw Refusal(ServerError::eBadRequest, "the prize is chosen from another board");
    }
    const int code = request.luckychestindex();
    if (code < 0 || code >= kGroups * kPerGroup) throw Refusal(ServerError::eNoSuchThing, "no such prize");
    const auto groups = Targets(call.tables, data.rewardlist());
    const auto group = groups.find(code / kPerGroup);
    if (group == groups.end() || code % kPerGroup >= static_cast<int>(group->second.size())) {
        throw Refusal(ServerError::eNoSuchThing, "no such prize");
    }
    // Once the chosen prize has shown, only a reset starts the next cycle.
    if (data.luckychestindex() >= 0 && TargetTurned(data)) {
        throw Refusal(ServerError::eAlreadyClaimed, "the chosen prize has shown: reset the board");
    }
    // The prize is the board's own, whatever the request names; a replacement keeps the cards already turned.
    const RewardItems prize = PrizeOfLink(group->second[code % kPerGroup]);
    data.clear_reward();
    data.clear_rewarditem();
    if (!prize.equipments().empty()) {
        *data.mutable_reward() = prize.equipments(0);
    } else {
        GoodsItem& goods = *data.mutable_rewarditem();
        if (!prize.goods().empty()) {
            goods = prize.goods(0);
        } else {
            const DataLinkList& link = group->second[code % kPerGroup];
            goods.set_itemid(static_cast<uint32_t>(link.table * kGoodsTableFactor + link.row));
            goods.set_count(static_cast<uint32_t>(std::max(link.Value(0), 1)));
        }
    }
    data.set_luckychestindex(code);
    SaveBoard(call, board.run, data);
    PlaneTcp::RespChooseLuckyChestThirtyTwo reply;
    *reply.mutable_chestdata() = data;
    return reply;
}

PlaneTcp::RespResetLuckyChestThirty Reset(Call& call, const PlaneTcp::ReqResetLuckyChestThirty&) {
    Board board = OpenBoard(call);
    LuckyChestDataThirty& data = board.data;
    if (data.luckychestindex() < 0) throw Refusal(ServerError::eAlreadyClaimed, "no prize is chosen");
    if (!TargetTurned(data)) throw Refusal(ServerError::eNotUnlocked, "the chosen prize has not shown yet");
    // The count of cards turned and the tiers claimed outlive the cycle.
    data.set_luckychestindex(-1);
    data.clear_rewardindex();
    data.clear_clientuiindex();
    data.clear_reward();
    data.clear_rewarditem();
    SaveBoard(call, board.run, data);
    PlaneTcp::RespResetLuckyChestThirty reply;
    *reply.mutable_chestdata() = data;
    return reply;
}

PlaneTcp::RespOpenLuckyChestThirtyTwo Open(Call& call, const PlaneTcp::ReqOpenLuckyChestThirtyTwo& request) {
    Board board = OpenBoard(call);
    LuckyChestDataThirty& data = board.data;
    // Once the chosen prize has shown, the cards still face down can be turned too, at the same price, until the
    // board is reset or every prize has shown.
    if (data.luckychestindex() < 0) throw Refusal(ServerError::eNotUnlocked, "no prize is chosen");
    const std::map<int, DataLinkList> pool = Pool(call.tables, data.rewardlist());
    const uint32_t cards = static_cast<uint32_t>(pool.size()) + 1;
    const uint32_t place = request.openindex();
    if (place >= cards) throw Refusal(ServerError::eNoSuchThing, "no such card");
    if (std::ranges::find(data.clientuiindex(), place) != data.clientuiindex().end()) {
        throw Refusal(ServerError::eAlreadyClaimed, "the card is turned");
    }

    // The first card of a cycle is free, however the client says that it pays.
    RewardItems cost;
    if (!data.rewardindex().empty()) {
        if (request.opentype() == kPayWithStone) {
            call.ledger.Spend(Holding::eGoods, LuckyStoneKey(), 1);
            GoodsItem& stone = *cost.add_goods();
            stone.set_itemid(static_cast<uint32_t>(LuckyStoneKey()));
            stone.set_count(1);
        } else {
            call.ledger.Spend(Holding::eDiamond, 0, kGemsPerCard);
            cost.set_diamond(kGemsPerCard);
        }
    }

    // One of the prizes that no card of the cycle has shown yet: the chosen one is 0, the pool's are theirs.
    std::vector<uint32_t> hidden;
    for (uint32_t prize = 0; prize < cards; ++prize) {
        if (prize != 0 && !pool.contains(static_cast<int>(prize))) continue;
        if (std::ranges::find(data.rewardindex(), prize) == data.rewardindex().end()) hidden.push_back(prize);
    }
    if (hidden.empty()) throw Refusal(ServerError::eAlreadyClaimed, "every prize has shown");
    const uint64_t seed = Seed(call, data);
    engine::RandomSource random(seed);
    const uint32_t shown = hidden[random.Range(0, static_cast<int32_t>(hidden.size()))];

    RewardItems prize;
    if (shown == 0) {
        if (data.has_reward() && data.reward().itemid() != 0) {
            *prize.add_equipments() = data.reward();
        } else if (data.has_rewarditem()) {
            const GoodsItem& goods = data.rewarditem();
            DataLinkList link;
            link.table = static_cast<int>(goods.itemid() / kGoodsTableFactor);
            link.row = static_cast<int>(goods.itemid() % kGoodsTableFactor);
            link.values = {static_cast<int>(goods.count())};
            prize = RewardOfLinks({link});
        }
    } else {
        prize = PrizeOfLink(pool.at(static_cast<int>(shown)));
    }
    MakeConcrete(call, prize, seed);
    call.ledger.Grant(prize);

    data.add_rewardindex(shown);
    data.add_clientuiindex(place);
    data.set_opentimes(data.opentimes() + 1);
    SaveBoard(call, board.run, data);

    PlaneTcp::RespOpenLuckyChestThirtyTwo reply;
    reply.set_isfinal(shown == 0);
    *reply.mutable_increase() = prize;
    *reply.mutable_reduce() = cost;
    *reply.mutable_chestdata() = data;
    return reply;
}

PlaneTcp::RespLuckyChestThirtyCumReward ClaimTier(Call& call, const PlaneTcp::ReqLuckyChestThirtyCumReward& request) {
    Board board = OpenBoard(call);
    LuckyChestDataThirty& data = board.data;
    const int tiers = call.tables.RowCount(tables::LuckyChestTier::kTable);
    if (request.openindex() >= static_cast<uint32_t>(tiers)) throw Refusal(ServerError::eNoSuchThing, "no such tier");
    const int tier = static_cast<int>(request.openindex());
    if (static_cast<int>(data.opentimes()) < call.tables.Read(tables::LuckyChestTier::Opens, tier)) {
        throw Refusal(ServerError::eNotUnlocked, "not enough cards turned");
    }
    while (data.cumrewards_size() < tiers) data.add_cumrewards(0);
    if (data.cumrewards(tier) != 0) throw Refusal(ServerError::eAlreadyClaimed, "the tier is claimed");

    std::vector<DataLinkList> links;
    for (const DataLinkList& link : call.tables.Links(tables::LuckyChestTier::kTable, tier)) {
        if (link.values.size() >= 2 && link.Value(1) == data.rewardlist() + 1) links.push_back(link);
    }
    RewardItems prize = RewardOfLinks(links);
    MakeConcrete(call, prize, Seed(call, data) ^ static_cast<uint64_t>(tier));
    call.ledger.Grant(prize);
    data.set_cumrewards(tier, 1);
    SaveBoard(call, board.run, data);

    PlaneTcp::RespLuckyChestThirtyCumReward reply;
    *reply.mutable_increase() = prize;
    *reply.mutable_chestdata() = data;
    return reply;
}

/// Login and the refresh carry the player's own board in the run's record.
void PutBoard(Call& call, const EventRun& run, google::protobuf::Message& record) {
    *static_cast<LuckyChestConfig30&>(record).mutable_chestdata() = LoadBoard(call, run);
}

int64_t BoardVersion(Call& call) {
    return call.ledger.Counter(kBoardChanges);
}

const EventPartRegistration kBoardPart({.kind = events::kLuckyChest,
                                        .personalise = &PutBoard,
                                        .version = &BoardVersion});

const Registration kChoose(PlaneTcp::ChooseLuckyChestThirtyTwo, &Choose);
const Registration kReset(PlaneTcp::ResetLuckyChestThirty, &Reset);
const Registration kOpen(PlaneTcp::OpenLuckyChestThirtyTwo, &Open);
const Registration kClaimTier(PlaneTcp::LuckyChestThirtyCumReward, &ClaimTier);

}  // namespace
}  // namespace backend
