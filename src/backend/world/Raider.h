#pragma once

#include <cstdint>
#include <string>
#include <vector>

class HomelandAttackInformation;

namespace backend {

class Calendar;
class Database;
class Ledger;

/// The simulated raider: at each run of the calendar's raid rows, one of the seeded rivals attacks the player's home
/// base. Raids are settled when the player is next seen (login, or a look at the base's logs), each at its run's start,
/// so that a player who was away finds every raid of the time away, up to `kMostAtOnce`.
///
/// A raid beats each deck with a chance that grows with the raider's ladder score against the player's, and the
/// deeper decks hold better. It takes a share of the production run for each deck beaten (`kLootPerDeck`), which the
/// run loses, and ladder score (`kScorePerDeck` a deck, and as much again for the whole base). It is written to the
/// base's defence log and, when a deck fell, to the raids that can be avenged, for `kRevengeSeconds`.
class Raider {
public:
    static constexpr int kMostAtOnce = 5;
    /// Entries kept in the defence log and in the list of raids to avenge.
    static constexpr int kLogLength = 20;
    static constexpr int kLootPercentPerDeck = 10;
    static constexpr int kScorePerDeck = 10;
    static constexpr int64_t kRevengeSeconds = int64_t{4} * 3600;
    /// The ledger counter of the last moment up to which raids were settled, Unix ms.
    static constexpr const char* kSettledUntil = "raider.settledUntil";

    /// Settles the raids that have run since the last time, and gives them, earliest first. The first time for a
    /// player only marks the moment: no raid comes from before it. Each raid's rival and decks are drawn with the
    /// server's draw secret, as every other draw is, so that no client can tell from the run and its uuid who comes.
    static std::vector<HomelandAttackInformation> CatchUp(Database& db, const Calendar& calendar, Ledger& ledger,
                                                          int64_t registeredMillis, uint64_t drawSecret);
};

}  // namespace backend
