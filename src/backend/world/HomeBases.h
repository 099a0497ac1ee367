#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/common/Homeland.pb.h"
#include "protocol/common/Items.pb.h"

namespace backend {

class Database;

/// The home bases that the server keeps, one to a player, as the homeland record of the login carries them: the
/// layout, the boosters, the ladder score, the production run and the logs of raids made and suffered. A rival's base
/// is laid out when the rivals are seeded; the raider's attacks add to the player's defence log.
class HomeBases {
public:
    /// Nothing for a player whose base the server has never stored.
    static std::optional<HomelandPlayer> Load(Database& db, const std::string& uuid);
    static void Save(Database& db, const std::string& uuid, const HomelandPlayer& base);

    /// What the player owns of the homeland, in `platformArray`, `cannonArray` and `bossPlaneArray`: a platform or
    /// a boss plane once for each kind with its level and deck (-1 for none), and a cannon of each kind and level
    /// with the units in store, those standing on a deck not counted. Empty for a player who has none.
    static RewardItems LoadStock(Database& db, const std::string& uuid);
    static void SaveStock(Database& db, const std::string& uuid, const RewardItems& stock);

    /// The ledger counter of the raids that the player made today.
    static constexpr const char* kRaidsToday = "day.homeland.raids";
    /// The furthest stage from which a player's homeland is open.
    static constexpr int kHomelandStage = 15;
};

/// The homeland ids: table * 1000000 + row * 1000, plus the level for a cannon and 1 for a platform or a boss.
namespace home_ids {

inline constexpr uint32_t kPlatformTable = 110;
inline constexpr uint32_t kCannonTable = 111;
inline constexpr uint32_t kBossTable = 112;
inline constexpr uint32_t kPerTable = 1'000'000;
inline constexpr uint32_t kPerRow = 1000;

inline uint32_t Platform(int row) {
    return kPlatformTable * kPerTable + static_cast<uint32_t>(row) * kPerRow + 1;
}
inline uint32_t Boss(int row) {
    return kBossTable * kPerTable + static_cast<uint32_t>(row) * kPerRow + 1;
}
inline uint32_t Cannon(int row, int level) {
    return kCannonTable * kPerTable + static_cast<uint32_t>(row) * kPerRow + static_cast<uint32_t>(level);
}
/// The table of an id, 0 for none of the three.
inline uint32_t Table(uint32_t id) {
    const uint32_t table = id / kPerTable;
    return table >= kPlatformTable && table <= kBossTable ? table : 0;
}
inline int Row(uint32_t id) {
    return static_cast<int>(id % kPerTable / kPerRow);
}
/// A cannon's level; the remainder of a platform's or a boss's id, which should be 1.
inline int Level(uint32_t id) {
    return static_cast<int>(id % kPerRow);
}

}  // namespace home_ids

/// One player's homeland inside a request: the stored base (or a new, empty one) and the stock, changed in place and
/// written back by `Save` in the request's transaction.
///
///     HomeBase home = HomeBase::Open(call.db, call.account.uuid);
///     HLPlatformConfigData& deck = home.Deck(position);
///     ...
///     home.Save(call.db);
class HomeBase {
public:
    static constexpr int kDecks = 3;
    static constexpr int kBoosterSlots = 4;

    static HomeBase Open(Database& db, std::string uuid);

    HomelandPlayer& Record() { return mRecord_; }
    const HomelandPlayer& Record() const { return mRecord_; }
    RewardItems& Stock() { return mStock_; }
    const RewardItems& Stock() const { return mStock_; }
    /// The server had stored no base for the player before.
    bool IsNew() const { return mIsNew_; }

    /// The layout entry of a deck, or null.
    HLPlatformConfigData* FindDeck(int position);
    /// The layout entry of a deck, made when missing; the entries stay ordered by deck.
    HLPlatformConfigData& Deck(int position);
    /// Takes out a deck's entry when nothing stands on it.
    void DropDeckIfEmpty(int position);

    /// Owned records matched by kind: a platform's or a boss's id names its kind whatever the level field says, and a
    /// cannon's its kind and level. Null when not owned.
    HLPlatformItem* FindPlatform(uint32_t itemId);
    HLBossPlaneItem* FindBoss(uint32_t itemId);
    HLCannonItem* FindCannon(uint32_t itemId);
    /// A cannon stock entry, made with no units when missing.
    HLCannonItem& CannonEntry(uint32_t itemId);
    HLPlatformItem& PlatformEntry(uint32_t itemId);
    HLBossPlaneItem& BossEntry(uint32_t itemId);

    /// Both parts, in the request's transaction.
    void Save(Database& db) const;

private:
    HomeBase() = default;

    std::string mUuid_;
    HomelandPlayer mRecord_;
    RewardItems mStock_;
    bool mIsNew_ = false;
};

}  // namespace backend
