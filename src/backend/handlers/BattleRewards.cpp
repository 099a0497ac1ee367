/*
 * Keeps and repeats settlement replies, and turns a battle's figures into what the ledger and the
 * player's record take. Kept replies are rows of one table, found by account, handler and
 * identity, and deleted by handler. The two shop checks share one walk over the shop's table
 * links, which yields the items that a purchase can bring; goods and random pieces are then
 * bounded separately by the number of purchases. Those checks only build lists: the caller grants
 * them, and hands the drops it granted to the piece check.
 */
#include "backend/handlers/BattleRewards.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PassSeason.h"
#include "backend/ledger/TaskKinds.h"
#include "backend/store/Database.h"
#include "backend/world/CampaignStages.h"
#include "data/table/DataSets.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Armor.h"
#include "tables/Chip.h"
#include "tables/Item.h"
#include "tables/Rank.h"
#include "tables/Stage.h"
#include "tables/SupplyPool.h"
#include "tables/SupplyShop.h"
#include "tables/Wave.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

namespace backend {
namespace {

constexpr int64_t kGemsPerRank = 20;
constexpr uint32_t kHighestRank = 99;
constexpr uint32_t kGoodsTableFactor = 10000;
constexpr int kGoldRow = 4;
constexpr int kDiamondRow = 5;
// A piece's key is its table, row and level in one number: row 12 of table 7 at level 1 is
// 7,012,001. Rows must stay below 1000, or they would run into the next table's keys.
constexpr uint32_t kEquipmentTableFactor = 1'000'000;
constexpr uint32_t kEquipmentRowFactor = 1000;

uint32_t KeyOf(int row) {
    return static_cast<uint32_t>(tables::Item::kNumber) * kGoodsTableFactor + static_cast<uint32_t>(row);
}

/// A random piece: an item whose second row links only to equipment.
bool IsRandomPiece(const DataSets& tables, int row) {
    // The empty case is turned away first, because all_of holds for an empty list and an item
    // without links would pass as a random piece.
    const std::vector<DataLinkList> pieces = tables.Links(tables::Item::kTwin, row);
    return !pieces.empty() && std::ranges::all_of(pieces, [](const DataLinkList& link) {
        return link.table == tables::Weapon::kNumber || link.table == tables::Armor::kNumber ||
               link.table == tables::Chip::kNumber || link.table == tables::Wingman::kNumber;
    });
}

/// Calls `offer` with each item row that one purchase in any of the shop's rows may bring, and its count.
void WalkOffers(const DataSets& tables, TableId shop, const std::vector<int>& rows,
                const std::function<void(int, int64_t)>& offer) {
    for (const int row : rows) {
        if (row < 0 || row >= tables.RowCount(shop)) continue;
        for (const DataLinkList& link : tables.Links(shop, row)) {
            // A link that carries no values stands for a single item.
            const int64_t count = link.values.empty() ? 1 : link.Value(0);
            if (link.table == tables::Item::kNumber) {
                offer(link.row, count);
            } else if (link.table == tables::SupplyPool::kNumber) {
                // A pool's items are each offered with the count of the shop's link to the pool;
                // values on the pool's own links are not read.
                for (const DataLinkList& pooled : tables.Links(tables::SupplyPool::kTable, link.row)) {
                    if (pooled.table == tables::Item::kNumber) offer(pooled.row, count);
                }
            }
        }
    }
}

/// The most of each item that one purchase in any of the shop's rows can bring.
std::map<uint32_t, int64_t> Offered(const DataSets& tables, TableId shop, const std::vector<int>& rows) {
    std::map<uint32_t, int64_t> most;
    const auto offer = [&](int row, int64_t count) {
        // Diamonds are left out along with gold, so a report that names them as shop goods finds
        // no offer and gets none.
        if (row == kGoldRow || row == kDiamondRow || IsRandomPiece(tables, row)) return;
        // A new key starts at 0, so the larger count stays: slots of 3 and 5 of one item leave 5.
        int64_t& kept = most[KeyOf(row)];
        kept = std::max(kept, count);
    };
    WalkOffers(tables, shop, rows, offer);
    return most;
}

/// The pieces that the shop's random pieces may roll into, level 1, and the most of them that one purchase brings.
struct RandomPieces {
    std::set<uint32_t> outcomes;
    int64_t most = 0;
};

RandomPieces OfferedPieces(const DataSets& tables, TableId shop, const std::vector<int>& rows) {
    RandomPieces offered;
    const auto offer = [&](int row, int64_t count) {
        if (!IsRandomPiece(tables, row)) return;
        // One count stands for all outcomes, the largest of any random piece, while the set holds
        // a piece once however many links lead to it.
        offered.most = std::max(offered.most, count);
        for (const DataLinkList& piece : tables.Links(tables::Item::kTwin, row)) {
            offered.outcomes.insert(static_cast<uint32_t>(piece.table) * kEquipmentTableFactor +
                                    static_cast<uint32_t>(piece.row) * kEquipmentRowFactor + 1);
        }
    };
    WalkOffers(tables, shop, rows, offer);
    return offered;
}

}  // namespace

std::optional<std::string> KeptReply(Call& call, int handler, const std::string& identity) {
    return call.db.QueryText("SELECT reply FROM replies WHERE uuid = ? AND handler = ? AND identity = ?",
                             {call.account.uuid, int64_t{handler}, Blob{identity}});
}

void KeepReply(Call& call, int handler, const std::string& identity, const google::protobuf::Message& reply) {
    call.db.Execute("INSERT INTO replies (uuid, handler, identity, status, reply) VALUES (?, ?, ?, 0, ?)",
                    {call.account.uuid, int64_t{handler}, Blob{identity}, Blob{reply.SerializeAsString()}});
}

void CountBattleKills(Call& call, int monsters, int bosses) {
    // Widened to 64 bits before they are added, so that two large counts cannot overflow.
    const int64_t enemies = std::max(monsters, 0);
    const int64_t bossesKilled = std::max(bosses, 0);
    CountPassKills(call.ledger, PassSeason::At(call.tables, call.nowMillis), enemies + bossesKilled);
    call.ledger.TaskEvent(TaskKind::eKills, enemies);
    call.ledger.TaskEvent(TaskKind::eBosses, bossesKilled);
    // The total on the player's card: login hands the record back, and the client takes its count from there.
    if (enemies + bossesKilled == 0) return;
    // The record is loaded and saved here on its own. A caller that holds a changed copy must save
    // it before this call, or its later save would undo the new total.
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    record.set_killcount(static_cast<uint32_t>(
        std::min<int64_t>(int64_t{record.killcount()} + enemies + bossesKilled, std::numeric_limits<int32_t>::max())));
    Accounts::SaveRecord(call.db, call.account.uuid, record);
}

void ForgetKeptReplies(Call& call, std::initializer_list<int> handlers) {
    for (const int handler : handlers) {
        // Every identity under the handler goes, so this must run before the new battle's replies
        // are kept, not after.
        call.db.Execute("DELETE FROM replies WHERE uuid = ? AND handler = ?", {call.account.uuid, int64_t{handler}});
    }
}

// Changes only the record in hand, which the caller must save; the gems go to the ledger at once.
// With 100 needed at rank 0 and 150 at rank 1, a player at rank 0 with 90 points who gains 200
// passes both, and ends at rank 2 with 40 points and 40 gems.
void AddRankExperience(Call& call, PlaneTcp::Person& record, int64_t experience) {
    const int rows = call.tables.RowCount(tables::Rank::kTable);
    const auto needed = [&](uint32_t rank) {
        return rows > 0 ? call.tables.Read(tables::Rank::Experience, std::min(static_cast<int>(rank), rows - 1)) : 0;
    };
    uint32_t rank = record.level();
    int64_t held = record.exp() + std::max<int64_t>(experience, 0);
    // A need of 0, as from an empty table, ends the climb; without that test each pass would take
    // no experience and still pay gems.
    while (needed(rank) > 0 && held >= needed(rank)) {
        if (rank >= kHighestRank) {
            held = needed(rank) - 1;
            break;
        }
        held -= needed(rank);
        ++rank;
        call.ledger.Grant(Holding::eDiamond, 0, kGemsPerRank);
    }
    record.set_level(rank);
    record.set_exp(static_cast<uint32_t>(held));
}

int64_t GemGold(const Call& call, int stage, const PlaneTcp::Person& record, int gems) {
    if (gems <= 0) return 0;
    const int stages = campaign_stages::Count(call.tables);
    // The furthest stage can lie past the table, so it is held to the last one. It is read from
    // the record as passed, so the caller should ask before it moves the frontier on.
    if (stage < 0 || stage >= stages) stage = std::min(static_cast<int>(record.stage().chapter()), stages - 1);
    const int row = campaign_stages::RowOf(call.tables, stage);
    return row < 0 ? 0 : int64_t{call.tables.Read(tables::Stage::GoldPerGem, row)} * gems;
}

std::vector<int> ShopsOfStage(const DataSets& tables, int number) {
    std::vector<int> shops;
    const int stage = campaign_stages::RowOf(tables, number);
    if (stage < 0) return shops;
    for (const DataLinkList& wave : tables.Links(tables::Stage::kTable, stage)) {
        if (wave.table != tables::Wave::kNumber) continue;
        for (const DataLinkList& link : tables.Links(tables::Wave::kTable, wave.row)) {
            // A shop that several waves open is listed once, in the order first met; the number of
            // openings has to come in through the purchases.
            if (link.table == tables::SupplyShop::kNumber && std::ranges::find(shops, link.row) == shops.end()) {
                shops.push_back(link.row);
            }
        }
    }
    return shops;
}

RewardItems AllowedShopGoods(const DataSets& tables, TableId shop, const std::vector<int>& rows,
                             const google::protobuf::RepeatedPtrField<GoodsItem>& goods, int purchases) {
    RewardItems allowed;
    if (purchases <= 0) return allowed;
    const std::map<uint32_t, int64_t> offered = Offered(tables, shop, rows);
    // Each purchase brings one slot's goods: no more in all than the largest slot's count for each.
    int64_t left = 0;
    // Two purchases from slots of 5 A and 3 B leave 10 in all. A report of 8 A and then 6 B is
    // granted 8 A and only 2 B, so the report's order decides who is cut.
    for (const auto& [key, most] : offered) left = std::max(left, most * purchases);
    for (const GoodsItem& item : goods) {
        const auto found = offered.find(item.itemid());
        if (found == offered.end()) continue;
        const int64_t count = std::min({int64_t{item.count()}, found->second * purchases, left});
        if (count <= 0) continue;
        left -= count;
        GoodsItem& granted = *allowed.add_goods();
        granted.set_itemid(item.itemid());
        granted.set_count(static_cast<uint32_t>(count));
    }
    return allowed;
}

RewardItems AllowedShopPieces(const DataSets& tables, TableId shop, const std::vector<int>& rows,
                              const google::protobuf::RepeatedPtrField<EquipmentItem>& pieces,
                              const RewardItems& granted, int purchases) {
    RewardItems allowed;
    const RandomPieces offered = OfferedPieces(tables, shop, rows);
    // Unlike goods, pieces have no limit of their own: all outcomes draw on this one allowance.
    int64_t left = offered.most * std::max(purchases, 0);
    if (left <= 0) return allowed;
    // What the drop plan granted of a reported piece is not the shop's.
    std::map<std::pair<uint32_t, uint32_t>, int64_t> taken;
    // Summed by piece and suit, since the same piece of another suit is a different grant.
    for (const EquipmentItem& piece : granted.equipments()) taken[{piece.itemid(), piece.suitindex()}] += piece.count();
    for (const EquipmentItem& piece : pieces) {
        int64_t count = piece.count();
        int64_t& already = taken[{piece.itemid(), piece.suitindex()}];
        // The granted count is used up across entries. With 1 granted and 3 reported, 1 is the
        // plan's and 2 are left for the shop, if its allowance holds them.
        const int64_t planned = std::min(count, already);
        already -= planned;
        count = std::min(count - planned, left);
        // Tested after the granted share is taken off, so that a refused entry still uses up its
        // part of the drops but none of the shop's allowance.
        if (count <= 0 || piece.suitindex() != 0 || !offered.outcomes.contains(piece.itemid())) continue;
        EquipmentItem& kept = *allowed.add_equipments();
        kept.set_itemid(piece.itemid());
        kept.set_count(static_cast<uint32_t>(count));
        left -= count;
    }
    return allowed;
}

}  // namespace backend
