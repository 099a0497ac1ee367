/*
 * Settles the simulated raids that fell due since the player was last seen. CatchUp moves the
 * settled moment on, collects the calendar runs in between and, for each, has DrawAttacker pick a
 * rival and Raid play out the decks through Beats. The raids share one loaded base, so each meets
 * the score and production that the one before left behind, and the base is saved once after the
 * last. The draws come from the run, the player and the secret, not from a running generator, so
 * they do not depend on when the player returns.
 */
#include "backend/world/Raider.h"

#include <algorithm>
#include <cstdlib>

#include "backend/calendar/Calendar.h"
#include "backend/calendar/EventKinds.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "backend/world/HomeBases.h"
#include "backend/world/HomeRaidRules.h"
#include "protocol/common/Homeland.pb.h"

namespace backend {
namespace {

// Decks are numbered 0 to 2 and matched against a layout's position. With kLootPercentPerDeck at
// 10, a raid takes 30 percent of the run at most.
constexpr int kDecks = 3;
/// The rivals nearest the player's ladder score, among whom the raider is drawn.
constexpr size_t kNearestRivals = 12;

struct Attacker {
    std::string uuid;
    int score = 0;
};

/// The same raid run and player always draw alike.
uint64_t Mix(uint64_t a, uint64_t b) {
    uint64_t z = a * 0x9E37'79B9'7F4A'7C15ULL ^ (b + 0xBF58'476D'1CE4'E5B9ULL);
    z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBULL;
    return z ^ (z >> 31);
}

uint64_t HashOf(const std::string& text) {
    uint64_t hash = 1469598103934665603ULL;
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
    return hash;
}

std::vector<Attacker> Rivals(Database& db) {
    std::vector<Attacker> rivals;
    // The join leaves out rivals without a base. The fixed order matters because DrawAttacker
    // picks by index after a stable sort.
    db.Query("SELECT r.uuid, b.record FROM rivals r JOIN home_bases b ON b.uuid = r.uuid ORDER BY r.number", {},
             [&](const Row& row) {
                 HomelandPlayer base;
                 base.ParseFromString(row.Text(1));
                 rivals.push_back({row.Text(0), base.rankscore()});
             });
    return rivals;
}

// Takes the list by value because it sorts and cuts it, while CatchUp reuses its own for the next
// raid. The list must not be empty, or the modulo would divide by zero.
Attacker DrawAttacker(std::vector<Attacker> rivals, int score, uint64_t draw) {
    std::stable_sort(rivals.begin(), rivals.end(), [score](const Attacker& a, const Attacker& b) {
        return std::abs(a.score - score) < std::abs(b.score - score);
    });
    rivals.resize(std::min(rivals.size(), kNearestRivals));
    return rivals[draw % rivals.size()];
}

/// Whether the raider beats the deck, a chance in a hundred: even odds between equal scores, better for the stronger,
/// and the deeper decks hold better. A deck with nothing on it falls.
bool Beats(const HomelandPlayer& base, int deck, int attackerScore, uint64_t draw) {
    const auto found = std::ranges::find_if(
        base.platformarray(), [deck](const HLPlatformConfigData& layout) { return layout.position() == deck; });
    if (found == base.platformarray().end() || (found->hl_cannondata().empty() && !found->has_boss())) return true;
    const int defender = std::max(base.rankscore(), 0);
    // At least 1, so two scores of zero do not divide by zero.
    const int total = std::max(1, attackerScore + defender);
    // A raider at 1500 against a base at 500 gets 50 + 50 * 1000 / 2000 = 75 on deck 0, 60 on deck
    // 1 and 45 on deck 2. The clamp leaves either side at least one chance in ten.
    const int chance = std::clamp(50 + 50 * (attackerScore - defender) / total - 15 * deck, 10, 90);
    return static_cast<int>(draw % 100) < chance;
}

// New entries are appended, so cutting from the front drops the oldest.
template <class List>
void KeepLast(List& list, int most) {
    if (list.size() > most) list.DeleteSubrange(0, list.size() - most);
}

HomelandAttackInformation Raid(HomelandPlayer& base, const Attacker& attacker, int64_t atSeconds, uint64_t draw) {
    HomelandAttackInformation raid;
    raid.set_uuid(attacker.uuid);
    raid.set_timestamp(atSeconds);
    raid.set_rankscore(attacker.score);
    int beaten = 0;
    for (int deck = 0; deck < kDecks; ++deck) {
        // Mixing in the deck's number gives each deck a roll of its own from the one draw.
        const bool fell = Beats(base, deck, attacker.score, Mix(draw, static_cast<uint64_t>(deck) + 1));
        raid.add_defeatarray(fell);
        beaten += fell;
    }
    raid.set_isdefeated(beaten == kDecks);
    *raid.mutable_gotitem() =
        home_raids::TakeShare(*base.mutable_totalofflinereward(), beaten * Raider::kLootPercentPerDeck);
    // One, two or three decks cost 10, 20 or 40. The next line caps that at what the base has: at
    // a score of 25, a full defeat takes 25 and leaves 0.
    const int lost = Raider::kScorePerDeck * (beaten + (beaten == kDecks ? 1 : 0));
    raid.set_deltascore(std::min(lost, std::max(base.rankscore(), 0)));
    base.set_rankscore(base.rankscore() - raid.deltascore());
    raid.set_endtimestamp(atSeconds + Raider::kRevengeSeconds);

    ::HomelandOfflineReward& destroyed = *base.add_offlinerewardarray();
    *destroyed.mutable_reward() = raid.gotitem();
    destroyed.set_isdestroy(true);
    *base.add_defenseformation() = raid;
    // The raid is copied into the logs only here, once all its fields are set; a raid that beat no
    // deck gives nothing to avenge.
    if (beaten > 0) *base.add_attackinformation() = raid;
    KeepLast(*base.mutable_defenseformation(), Raider::kLogLength);
    KeepLast(*base.mutable_attackinformation(), Raider::kLogLength);
    KeepLast(*base.mutable_offlinerewardarray(), Raider::kLogLength);
    return raid;
}

}  // namespace

std::vector<HomelandAttackInformation> Raider::CatchUp(Database& db, const Calendar& calendar, Ledger& ledger,
                                                       int64_t registeredMillis, uint64_t drawSecret) {
    const int64_t now = ledger.NowMillis();
    const int64_t since = ledger.Counter(kSettledUntil);
    // Moved on before any of the returns below, so runs passed over for want of a base or of
    // rivals are not settled later.
    ledger.SetCounter(kSettledUntil, now);
    std::vector<HomelandAttackInformation> raids;
    if (since == 0 || since >= now) return raids;
    std::optional<HomelandPlayer> base = HomeBases::Load(db, ledger.Uuid());
    if (!base || base->platformarray().empty()) return raids;

    std::vector<EventRun> runs = calendar.RunsBetween(events::kRaid, since, now + 1, registeredMillis);
    // Keeps runs that start after the last settled moment and up to now, both ends exact, so a run
    // is neither raided twice nor missed between two calls.
    std::erase_if(runs, [&](const EventRun& run) { return run.startMillis <= since || run.startMillis > now; });
    // Drops from the front, so the latest runs remain.
    if (runs.size() > kMostAtOnce) runs.erase(runs.begin(), runs.end() - kMostAtOnce);
    const std::vector<Attacker> rivals = Rivals(db);
    if (rivals.empty()) return raids;
    for (const EventRun& run : runs) {
        const uint64_t draw = SecretSeed(Mix(run.Id(), HashOf(ledger.Uuid())), drawSecret);
        const Attacker attacker = DrawAttacker(rivals, base->rankscore(), draw);
        // The second mix keeps the deck rolls apart from the draw that chose the raider.
        raids.push_back(Raid(*base, attacker, run.startMillis / 1000, Mix(draw, 99)));
        // A revenge gives back what the raid took of the production, and no more.
        if (raids.back().defeatarray_size() > 0 && std::ranges::count(raids.back().defeatarray(), true) > 0)
            home_raids::KeepTaken(db, ledger.Uuid(), attacker.uuid, raids.back().timestamp(), raids.back().gotitem());
    }
    HomeBases::Save(db, ledger.Uuid(), *base);
    return raids;
}

}  // namespace backend
