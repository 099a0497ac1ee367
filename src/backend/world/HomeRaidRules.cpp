/*
 * Works out whom a player may raid and what a raid wins or takes, and records the takings for a
 * later revenge. Targets draws on the stored bases, then adds computer opponents scored by
 * ComputerScore. LootOf sets the prize for a whole base and ShareOf cuts it to the decks beaten,
 * while TakeShare changes the run it is given. KeepTaken and TakeBack meet through the key of
 * victim, raider and second, so both need exactly the same values.
 */
#include "backend/world/HomeRaidRules.h"

#include <algorithm>
#include <cstdlib>

#include "backend/store/Database.h"
#include "backend/world/ComputerOpponents.h"
#include "tables/Item.h"

namespace backend::home_raids {
namespace {

constexpr int kPercent = 100;
constexpr int64_t kDayMillis = int64_t{24} * 3600 * 1000;
constexpr uint32_t kGoodsPerTable = 10000;
/// How far a computer's opponent's score lies from the player's, either way.
constexpr int kComputerScoreSpread = 150;

// Table 3, row 12 would give 30012; a row has to stay below 10000, or its id would run into the
// next table's.
uint32_t GoodsId(int row) {
    return static_cast<uint32_t>(tables::Item::kNumber) * kGoodsPerTable + static_cast<uint32_t>(row);
}

// Unlike std::hash, whose values depend on the implementation, this gives a text the same number
// in any build, so the day's opponents survive a restart.
uint64_t HashOf(std::string_view text) {
    uint64_t hash = 1469598103934665603ULL;
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
    return hash;
}

void AddGoods(RewardItems& set, int row, uint32_t count) {
    if (count == 0) return;
    GoodsItem& goods = *set.add_goods();
    goods.set_itemid(GoodsId(row));
    goods.set_count(count);
}

}  // namespace

std::vector<Target> Targets(Database& db, const std::string& self, int score, int64_t nowMillis) {
    std::vector<Target> players;
    db.Query("SELECT uuid, record FROM home_bases WHERE uuid != ? ORDER BY uuid", {self}, [&](const Row& row) {
        HomelandPlayer base;
        // Skipped before the sort, so an unreadable or empty base never uses up one of the listed
        // places.
        if (!base.ParseFromString(row.Text(1)) || base.platformarray().empty()) return;
        Target& target = players.emplace_back();
        target.uuid = row.Text(0);
        target.score = base.rankscore();
        *target.layout.mutable_platformarray() = base.platformarray();
        target.layout.set_rankscore(base.rankscore());
    });
    // Stable, so bases equally far from the score stay in the query's uuid order and the list does
    // not shuffle between calls.
    std::ranges::stable_sort(players, [score](const Target& a, const Target& b) {
        return std::abs(a.score - score) < std::abs(b.score - score);
    });
    if (players.size() > kPlayersListed) players.resize(kPlayersListed);

    // The same opponents all day, others the next.
    const uint64_t draw = HashOf(self) + static_cast<uint64_t>(nowMillis / kDayMillis) * 7919;
    for (int i = 0; i < kComputersListed; ++i) {
        // Steps of 397 within 1190 keep the three numbers apart: a draw with remainder 1000 gives
        // 1001, 208 and 605.
        const int number = static_cast<int>((draw + static_cast<uint64_t>(i) * 397) % kMostComputerNumber) + 1;
        Target& computer = players.emplace_back();
        computer.uuid = ComputerOpponents::Uuid(number);
        computer.score = ComputerScore(computer.uuid, score);
    }
    return players;
}

int ComputerScore(const std::string& uuid, int playerScore) {
    const int number = ComputerOpponents::NumberOf(uuid).value_or(0);
    // The offset runs from -150 to 150 and follows from the number alone, so no score needs
    // storing. Number 10 gives 370 % 301 - 150 = -81, so a player at 1000 meets 919.
    const int offset = number * 37 % (2 * kComputerScoreSpread + 1) - kComputerScoreSpread;
    return std::max(playerScore + offset, 0);
}

// A score of 2500 brings 7000 gold, 18 Fort and 2 Chieftain; below 1000 AddGoods leaves the
// Chieftain entry out.
RewardItems LootOf(int score) {
    const int points = std::max(score, 0);
    RewardItems loot;
    loot.set_gold(static_cast<uint32_t>(2000 + points * 2));
    AddGoods(loot, tables::Item::row::Fort, static_cast<uint32_t>(6 + points / 200));
    AddGoods(loot, tables::Item::row::Chieftain, static_cast<uint32_t>(points / 1000));
    return loot;
}

RewardItems ShareOf(const RewardItems& loot, int beaten) {
    // Multiplies in 64 bits before dividing, and rounds down: 7000 gold for two decks of three is
    // 4666. Expects beaten from 0 to kDecks.
    const auto part = [beaten](uint32_t count) { return static_cast<uint32_t>(uint64_t{count} * beaten / kDecks); };
    RewardItems share;
    share.set_gold(part(loot.gold()));
    share.set_diamond(part(loot.diamond()));
    for (const GoodsItem& goods : loot.goods())
        if (const uint32_t count = part(goods.count()); count > 0) {
            GoodsItem& item = *share.add_goods();
            item.set_itemid(goods.itemid());
            item.set_count(count);
        }
    return share;
}

int ScoreOfDecks(int beaten) {
    return kScorePerDeck * (beaten + (beaten == kDecks ? 1 : 0));
}

// What is taken plus what stays equals what was there, since each count is rounded once and then
// subtracted. The percent must lie in 0 to 100, or the unsigned subtraction would wrap.
RewardItems TakeShare(RewardItems& run, int percent) {
    RewardItems taken;
    const auto share = [percent](uint32_t count) {
        return static_cast<uint32_t>(uint64_t{count} * percent / kPercent);
    };
    taken.set_gold(share(run.gold()));
    run.set_gold(run.gold() - taken.gold());
    taken.set_diamond(share(run.diamond()));
    run.set_diamond(run.diamond() - taken.diamond());
    for (GoodsItem& goods : *run.mutable_goods()) {
        const uint32_t count = share(goods.count());
        if (count == 0) continue;
        GoodsItem& lost = *taken.add_goods();
        // Copies the whole entry first so that its other fields come along, then replaces the
        // count.
        lost = goods;
        lost.set_count(count);
        goods.set_count(goods.count() - count);
    }
    return taken;
}

void KeepTaken(Database& db, const std::string& victim, const std::string& raider, int64_t raidedSeconds,
               const RewardItems& taken) {
    db.Execute("INSERT OR REPLACE INTO home_raid_takings (victim, raider, raided_s, taken) VALUES (?, ?, ?, ?)",
               {victim, raider, raidedSeconds, Blob{taken.SerializeAsString()}});
}

std::optional<RewardItems> TakeBack(Database& db, const std::string& victim, const std::string& raider,
                                    int64_t raidedSeconds) {
    const std::vector<SqlValue> key{victim, raider, raidedSeconds};
    std::optional<RewardItems> taken;
    db.Query("SELECT taken FROM home_raid_takings WHERE victim = ? AND raider = ? AND raided_s = ?", key,
             [&](const Row& row) {
                 RewardItems items;
                 if (items.ParseFromString(row.Text(0))) taken = std::move(items);
             });
    // Runs whether or not the record could be read, so a second call with the same key finds
    // nothing.
    db.Execute("DELETE FROM home_raid_takings WHERE victim = ? AND raider = ? AND raided_s = ?", key);
    return taken;
}

}  // namespace backend::home_raids
