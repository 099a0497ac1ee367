// The seeded rivals: made once, from a seed, when a store is new. Every figure is drawn from one stream of the seed,
// in one fixed order, so that the same seed gives the same world.

#include "backend/world/Rivals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "backend/core/Accounts.h"
#include "backend/core/ServerKeys.h"
#include "backend/http/RankingBoards.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "backend/world/HomeBases.h"
#include "data/table/DataSets.h"
#include "net/wire/Aes.h"
#include "net/wire/SecureRandom.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/http/Rankings.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Armor.h"
#include "tables/Avatar.h"
#include "tables/Cannon.h"
#include "tables/Guardian.h"
#include "tables/Pilot.h"
#include "tables/Plane.h"
#include "tables/Platform.h"
#include "tables/Talent.h"
#include "tables/Weapon.h"

namespace backend {
namespace {

/// The boards by zone are kept on the war zone of every player.
constexpr int64_t kWarZone = Rivals::kWarZone;
// Goes into the uuid field of the cards that BoardCard makes; the cards of StageCard carry the
// rival's own uuid in that field.
constexpr std::string_view kGameAppId = "3017";
// In characters, with the rival's number counted in.
constexpr int kLongestName = 15;
constexpr int kHighestRank = 60;
constexpr int kHighestPlaneLevel = 100;
constexpr int kHighestPilotLevel = 80;
constexpr int kHighestTalentLevel = 20;
// Upper bound of a sketch's cleared stages, from which the record's chapter, game time and kills
// and the account's age are derived.
constexpr int kMostStages = 43;
/// Stages whose boards the rivals fill, from the first.
constexpr int kRankedStages = 10;
// Rivals 8, 17, 26 and so on take over the scores of the rival just before them, so that the
// boards hold real ties.
constexpr int kTieEvery = 9;
// Must stay larger than any endless time in seconds, or a slow run could fall below one with fewer
// waves. Draw gives at most 64 waves and 60 + 64 * 40 = 2620 seconds.
constexpr int kEndlessScorePerWave = 1'000'000;
constexpr uint32_t kWeaponSlot = 0;
constexpr uint32_t kArmorSlot = 1;
constexpr int kDecks = 3;
constexpr int kCannonsPerDeck = 4;
// The cannon table is read as families of five neighbouring rows, one row for each quality: family
// 2 at quality 3 is row 13.
constexpr int kCannonQualities = 5;
constexpr int64_t kMillisPerDay = 86'400'000;
/// What a homeland item's id adds to its table and row.
constexpr uint32_t kPerTable = 1'000'000;
// An item id is table * 1,000,000 + row * 1000 + level: table 7, row 9, level 21 gives 7,009,021.
// Row and level must each stay below 1000, or they spill into the part before them and LevelOf and
// PowerOf read back the wrong piece.
constexpr uint32_t kPerRow = 1000;

// Pick takes a draw modulo the size of the list, so a word added, removed or moved here changes
// the names that a given seed yields. The same holds for the other lists.
constexpr std::array<std::string_view, 24> kFirstParts = {
    "Swift", "Iron",  "Crimson", "Silent", "Storm", "Night",  "Solar", "Frost", "Ember", "Rogue", "Azure", "Wild",
    "Steel", "Ghost", "Thunder", "Lucky",  "Nova",  "Shadow", "Blaze", "Sky",   "Lunar", "Vex",   "Echo",  "Rapid"};
constexpr std::array<std::string_view, 24> kSecondParts = {
    "Falcon", "Viper", "Hawk",  "Ace",  "Wolf",  "Comet", "Raven", "Jet",   "Fox",   "Lynx", "Bolt",  "Kite",
    "Pilot",  "Orbit", "Drake", "Wing", "Cobra", "Dart",  "Rider", "Sabre", "Finch", "Gale", "Talon", "Arrow"};
constexpr std::array<std::string_view, 32> kCountries = {
    "US", "GB", "DE", "FR", "JP", "KR", "BR", "RU", "ES", "IT", "TR", "ID", "MX", "CA", "AU", "IN",
    "TW", "PL", "NL", "SE", "UA", "AR", "TH", "VN", "PH", "MY", "SA", "EG", "ZA", "PT", "CN", "SG"};

/// SplitMix64: small, fast, and the same on every machine, which the standard's distributions are not.
class Draws {
public:
    // Any seed will do, 0 as well, since the state is stepped on before it is first mixed.
    explicit Draws(uint64_t seed) : mState_(seed) {}

    // Each call moves the state one step, so a value depends on how many draws came before it. A
    // draw put in or taken out anywhere shifts all the later ones.
    uint64_t Next() {
        uint64_t z = (mState_ += 0x9E37'79B9'7F4A'7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBULL;
        return z ^ (z >> 31);
    }
    /// From `low` to `high`, both included.
    int Between(int low, int high) {
        // An empty or single-value range returns without taking a draw, so the stream does not
        // move on. A range whose bounds come from a table can therefore change the values drawn
        // after it.
        if (high <= low) return low;
        // Between(-2, 1) spans four values: the draw modulo 4 is 0 to 3, which gives -2 to 1.
        return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1));
    }
    // The list must not be empty, as its size is the divisor. The result refers into the list and
    // lives no longer than it does.
    template <class List>
    const auto& Pick(const List& list) {
        return list[Next() % list.size()];
    }
    // Takes one draw for every eight bytes begun: 16 bytes cost two draws, 3 bytes cost one and
    // the rest of that word is dropped.
    std::string Bytes(size_t count) {
        std::string bytes;
        while (bytes.size() < count) {
            const uint64_t word = Next();
            // Shifting takes the lowest byte first whatever the byte order of the machine, which a
            // plain copy of the word would not.
            for (int i = 0; i < 8 && bytes.size() < count; ++i) bytes += static_cast<char>(word >> (8 * i));
        }
        return bytes;
    }

private:
    uint64_t mState_;
};

/// The scores of one rival on every board.
struct Scores {
    int power = 0;
    int endlessWaves = 0;
    int endlessSeconds = 0;
    int worldBossDamage = 0;
    int trialField = 0;
    int illegalZone = 0;
    int bossRushWaves = 0;
    int bossRushSeconds = 0;
    int homeland = 0;
    int pvp = 0;
    int pvpWins = 0;
    // Indexed by stage from 0, with an entry only for stages that were cleared and have a board.
    // PostScores negates the values for the boards.
    std::vector<int> clearSeconds;
};

// All that is drawn for one rival before anything is written. Draw fills it, Seed may replace its
// scores for a tie, and Store, RecordOf and PostScores then only read it.
struct Sketch {
    Rival rival;
    int icon = 0;
    int vip = 0;
    int rank = 0;
    // A row of the plane table, as the pilot below is a row of the pilot table and the icon one of
    // the avatar table.
    int plane = 0;
    int planeLevel = 1;
    int pilot = 0;
    int pilotLevel = 1;
    std::vector<EquipedEQ> worn;
    // One level for each row of the talent table, in row order; 0 means not learned.
    std::vector<int> talentLevels;
    int stagesCleared = 0;
    Scores scores;
};

std::string Name(Draws& draws, int number) {
    std::string name = std::string(draws.Pick(kFirstParts)) + std::string(draws.Pick(kSecondParts));
    // The number keeps two rivals of the same words apart.
    const std::string digits = std::to_string(number);
    // Only the words are cut, never the digits, so names stay distinct: "CrimsonFalcon" with
    // number 123 keeps 15 - 3 = 12 letters and becomes "CrimsonFalco123".
    name = name.substr(0, kLongestName - digits.size()) + digits;
    return name;
}

/// A row of a piece's table that a player can wear, at a level within its range.
EquipedEQ Piece(Draws& draws, const DataSets& tables, TableId table, int tableNumber, Column<int> maxLevel,
                uint32_t slot, double strength) {
    const int rows = tables.RowCount(table);
    // With 20 rows and a strength of 0.5 this is 9 or 10. The factor 0.9 keeps most rivals off the
    // last rows, and the bound holds the extra step inside the table, which must have at least one
    // row.
    const int row = std::min(rows - 1, static_cast<int>(strength * rows * 0.9) + draws.Between(0, 1));
    // At least 1, because std::clamp below needs an upper bound that is not under its lower one.
    const int most = std::max(1, tables.Read(maxLevel, row));
    EquipedEQ piece;
    piece.set_pos(slot);
    const int level = std::clamp(static_cast<int>(strength * most) + draws.Between(0, 3), 1, most);
    piece.set_itemid(static_cast<uint32_t>(tableNumber) * kPerTable + static_cast<uint32_t>(row) * kPerRow +
                     static_cast<uint32_t>(level));
    return piece;
}

int LevelOf(const EquipedEQ& piece) {
    return static_cast<int>(piece.itemid() % kPerRow);
}

// Level 1 is the bare base value: base 100 with step 10 gives 140 at level 5.
int AtLevel(int base, int step, int level) {
    return base + step * (level - 1);
}

/// The power that the client's card shows for such a player, but for the bonuses of planes and pieces that it adds
/// on top: the attack and hit points of the plane, the pilot and the two pieces at their levels, weighted as the card
/// weighs them, and each talent's power for each of its levels.
int PowerOf(const Sketch& sketch, const DataSets& tables) {
    namespace plane = tables::Plane;
    namespace pilot = tables::Pilot;
    int attack = AtLevel(tables.Read(plane::Attack, sketch.plane), tables.Read(plane::AttackPerLevel, sketch.plane),
                         sketch.planeLevel) +
                 AtLevel(tables.Read(pilot::Attack, sketch.pilot), tables.Read(pilot::AttackPerLevel, sketch.pilot),
                         sketch.pilotLevel);
    int hp =
        AtLevel(tables.Read(plane::Hp, sketch.plane), tables.Read(plane::HpPerLevel, sketch.plane), sketch.planeLevel) +
        AtLevel(tables.Read(pilot::Hp, sketch.pilot), tables.Read(pilot::HpPerLevel, sketch.pilot), sketch.pilotLevel);
    // The row is read back out of the item id: 7,009,021 / 1000 is 7009, and modulo 1000 that is
    // row 9. A piece in any slot but the weapon's is looked up in the armor table, so a third kind
    // of piece would need a branch of its own.
    for (const EquipedEQ& piece : sketch.worn) {
        const int row = static_cast<int>(piece.itemid() / kPerRow % kPerRow);
        if (piece.pos() == kWeaponSlot) {
            attack += AtLevel(tables.Read(tables::Weapon::Attack, row),
                              tables.Read(tables::Weapon::AttackPerLevel, row), LevelOf(piece));
        } else {
            hp += AtLevel(tables.Read(tables::Armor::Hp, row), tables.Read(tables::Armor::HpPerLevel, row),
                          LevelOf(piece));
        }
    }
    // Rounded up after the two weighted parts are added: attack 101 and 200 hit points give 181.8
    // + 230 = 411.8, so 412. Talents come on top unweighted.
    int power = static_cast<int>(std::ceil(static_cast<float>(attack) * 1.8f + static_cast<float>(hp) * 1.15f));
    for (size_t row = 0; row < sketch.talentLevels.size(); ++row)
        power += tables.Read(tables::Talent::Power, static_cast<int>(row)) * sketch.talentLevels[row];
    return power;
}

// Makes one rival from the stream, strongest for number 0. Strength is a fraction from 0.02 to 1
// that scales nearly every figure below, each with its own small noise. The order of the
// statements is the order of the draws, so moving one changes the world that a seed gives.
Sketch Draw(Draws& draws, const DataSets& tables, int number) {
    // Strength falls from the first rival to the last, with a little noise so that boards do not all agree.
    const double strength = std::clamp(1.0 - (number + draws.Between(0, 6)) / (Rivals::kCount + 6.0), 0.02, 1.0);
    Sketch sketch;
    sketch.rival.number = number;
    // Drawn from the stream, not from the secure source, so that the same seed gives the rivals
    // the same ids.
    sketch.rival.uuid = wire::UuidOf(draws.Bytes(16));
    sketch.rival.name = Name(draws, number);
    sketch.rival.country = std::string(draws.Pick(kCountries));
    sketch.icon = draws.Between(0, tables.RowCount(tables::Avatar::kTable) - 1);
    // About one rival in four has a level from 1 to 3. The second draw is taken only for those, so
    // rivals do not all use the same number of draws.
    sketch.vip = draws.Between(0, 3) == 0 ? draws.Between(1, 3) : 0;
    sketch.rank = std::clamp(static_cast<int>(strength * kHighestRank) + draws.Between(-3, 3), 1, kHighestRank);
    // With 10 planes a strength of 0.5 gives row 4 or 5. At full strength the product is 10, one
    // past the table, which the bound brings back to 9.
    sketch.plane = std::min(tables.RowCount(tables::Plane::kTable) - 1,
                            static_cast<int>(strength * tables.RowCount(tables::Plane::kTable)) + draws.Between(-1, 0));
    // The noise can take the weakest rivals to -1.
    sketch.plane = std::max(sketch.plane, 0);
    sketch.planeLevel =
        std::clamp(static_cast<int>(strength * kHighestPlaneLevel) + draws.Between(-5, 5), 1, kHighestPlaneLevel);
    sketch.pilot = std::clamp(static_cast<int>(strength * tables.RowCount(tables::Pilot::kTable)) - 1, 0,
                              tables.RowCount(tables::Pilot::kTable) - 1);
    sketch.pilotLevel = std::clamp(static_cast<int>(strength * kHighestPilotLevel), 1, kHighestPilotLevel);
    sketch.worn.push_back(Piece(draws, tables, tables::Weapon::kTable, tables::Weapon::kNumber,
                                tables::Weapon::MaxLevel, kWeaponSlot, strength));
    sketch.worn.push_back(Piece(draws, tables, tables::Armor::kTable, tables::Armor::kNumber, tables::Armor::MaxLevel,
                                kArmorSlot, strength));
    // At strength 0.5 and a highest level of 20, a talent lands between 8 and 11. A talent whose
    // table allows no level stays at 0, but still takes its draw.
    for (int row = 0; row < tables.RowCount(tables::Talent::kTable); ++row) {
        const int most = std::min(kHighestTalentLevel, std::max(0, tables.Read(tables::Talent::MaxLevel, row)));
        sketch.talentLevels.push_back(std::clamp(static_cast<int>(strength * most) + draws.Between(-2, 1), 0, most));
    }
    // At least one stage, so each rival has a time on the first stage's boards.
    sketch.stagesCleared = std::clamp(static_cast<int>(strength * kMostStages) + draws.Between(-2, 2), 1, kMostStages);

    Scores& scores = sketch.scores;
    // Must come after the plane, the pilot, the worn pieces and the talents are set, since PowerOf
    // reads them all from the sketch.
    scores.power = PowerOf(sketch, tables);
    scores.endlessWaves = 5 + static_cast<int>(strength * 55) + draws.Between(0, 4);
    // Seconds grow with the waves: 30 waves take from 660 to 1260.
    scores.endlessSeconds = 60 + scores.endlessWaves * draws.Between(20, 40);
    // Squared, so the damage falls off faster than the other scores: half the strength does about
    // a quarter of the damage.
    scores.worldBossDamage = static_cast<int>(strength * strength * 4'000'000) + draws.Between(1000, 50'000);
    scores.trialField = static_cast<int>(strength * 3000) + draws.Between(0, 99);
    scores.illegalZone = static_cast<int>(strength * 2400) + draws.Between(0, 99);
    scores.bossRushWaves = 1 + static_cast<int>(strength * 19);
    scores.bossRushSeconds = 40 * scores.bossRushWaves + draws.Between(0, 120);
    // Used twice: as the score on the homeland board and, in Seed, as the ladder score from which
    // BaseOf builds the base.
    scores.homeland = static_cast<int>(strength * 3200) + draws.Between(0, 49);
    scores.pvp = static_cast<int>(strength * 2500) + draws.Between(0, 49);
    scores.pvpWins = static_cast<int>(strength * 300) + draws.Between(0, 9);
    // A rival with two cleared stages gets times for stages 0 and 1 only. At strength 0.5, stage 3
    // takes 90 + 45 + 60 seconds plus 0 to 30, so 195 to 225.
    for (int stage = 0; stage < std::min(sketch.stagesCleared, kRankedStages); ++stage)
        scores.clearSeconds.push_back(90 + stage * 15 + static_cast<int>((1.0 - strength) * 120) +
                                      draws.Between(0, 30));
    sketch.rival.power = scores.power;
    return sketch;
}

/// A base for a rival of that ladder score: better decks, guns and guardians as the score grows, and guns only as
/// far as each deck's energy carries them.
HomelandPlayer BaseOf(Draws& draws, const DataSets& tables, int score) {
    HomelandPlayer base;
    base.set_rankscore(score);
    base.set_highestscore(score);
    const int platforms = tables.RowCount(tables::Platform::kTable);
    const int cannons = tables.RowCount(tables::Cannon::kTable);
    const int guardians = tables.RowCount(tables::Guardian::kTable);
    // One tier for each 800 points: 1700 gives tier 2, and 3200 or more gives the highest, 4.
    const int tier = std::clamp(score / 800, 0, kCannonQualities - 1);
    for (int deck = 0; deck < kDecks; ++deck) {
        HLPlatformConfigData& layout = *base.add_platformarray();
        layout.set_position(deck);
        // Each further deck is a step weaker: at tier 2 the decks draw rows 2 to 3, 1 to 2 and 0
        // to 1, cut to the table.
        const int platformRow = std::clamp(tier - deck + draws.Between(0, 1), 0, platforms - 1);
        const int platformLevel = std::clamp(score / 100 + draws.Between(1, 5), 1,
                                             std::max(1, tables.Read(tables::Platform::MaxLevel, platformRow)));
        HLPlatformItem& platform = *layout.mutable_platform();
        // The id of a platform ends in 1 whatever its level, which goes in its own field below.
        // Guardians do the same, while a cannon carries its level in the id.
        platform.set_itemid(tables::Platform::kNumber * kPerTable + static_cast<uint32_t>(platformRow) * kPerRow + 1);
        platform.set_count(1);
        platform.set_position(deck);
        platform.set_level(platformLevel);

        // What the deck can spend on guns: a base of 20 with 2 for each level gives 28 at level 5.
        int energy = tables.Read(tables::Platform::Energy, platformRow) +
                     tables.Read(tables::Platform::EnergyPerLevel, platformRow) * (platformLevel - 1);
        for (int slot = 0; slot < kCannonsPerDeck && cannons > 0; ++slot) {
            // Counts whole families only: 12 cannons make two, so rows 10 and 11 are not used.
            // With fewer than five cannons the range is empty, Between returns 0, and the bound on
            // the row below keeps it inside the table.
            const int family = draws.Between(0, cannons / kCannonQualities - 1);
            const int quality = std::clamp(tier + draws.Between(-1, 0), 0, kCannonQualities - 1);
            const int row = std::min(family * kCannonQualities + quality, cannons - 1);
            const int most = std::max(1, tables.Read(tables::Cannon::MaxLevel, row));
            const int level = std::clamp(score / 150 + draws.Between(1, 4), 1, most);
            const int cost = tables.Read(tables::Cannon::Energy, row) +
                             tables.Read(tables::Cannon::EnergyPerLevel, row) * (level - 1);
            // The first gun that costs too much ends the deck, even if a cheaper one would still
            // fit. Filled slots thus run from 0 without gaps, and a deck may hold fewer than four
            // guns.
            if (cost > energy) break;
            energy -= cost;
            HLCannonConfigData& placed = *layout.add_hl_cannondata();
            placed.mutable_cannon()->set_itemid(tables::Cannon::kNumber * kPerTable +
                                                static_cast<uint32_t>(row) * kPerRow + static_cast<uint32_t>(level));
            placed.mutable_cannon()->set_count(1);
            placed.set_equipbatteryindex(slot);
        }
        if (guardians > 0) {
            const int row = std::clamp(tier / 2 + draws.Between(-1, 0), 0, guardians - 1);
            HLBossPlaneItem& boss = *layout.mutable_boss();
            boss.set_itemid(tables::Guardian::kNumber * kPerTable + static_cast<uint32_t>(row) * kPerRow + 1);
            boss.set_count(1);
            boss.set_position(deck);
            boss.set_level(
                std::clamp(score / 60 + draws.Between(1, 5), 1, tables.Read(tables::Guardian::MaxLevel, row)));
        }
    }
    return base;
}

// Serialized, encrypted with the http key and put in Base64. If the encryption fails the card is
// an empty string, and the score is still stored with it.
std::string Card(const google::protobuf::Message& card, const ServerKeys& keys) {
    return wire::AesEncryptToBase64(card.SerializeAsString(), keys.httpKey, keys.httpIv).value_or("");
}

/// The card that the client puts on a plain or timed board.
std::string BoardCard(const Sketch& sketch, uint32_t rankType, int64_t score, uint64_t time, const ServerKeys& keys) {
    ReqCommitRankingList card;
    card.set_ranktype(rankType);
    card.set_rankscore(static_cast<uint32_t>(score));
    card.set_iconindex(static_cast<uint32_t>(sketch.icon));
    card.set_namestr(sketch.rival.name);
    card.set_countrycode(sketch.rival.country);
    card.set_vipindex(static_cast<uint32_t>(sketch.vip));
    card.set_monthcardindex(static_cast<uint32_t>(sketch.vip));
    card.set_ranktime(time);
    card.set_uuid(std::string(kGameAppId));
    return Card(card, keys);
}

// The record must be the one that RecordOf made from the same sketch: the worn pieces and talents
// are copied from it, the rest comes from the sketch.
std::string StageCard(const Sketch& sketch, const PlaneTcp::Person& record, uint64_t seconds, const ServerKeys& keys) {
    StageRankingShowData card;
    card.set_uuid(sketch.rival.uuid);
    card.set_iconindex(static_cast<uint32_t>(sketch.icon));
    card.set_namestr(sketch.rival.name);
    card.set_countrycode(sketch.rival.country);
    card.set_vipindex(static_cast<uint32_t>(sketch.vip));
    card.set_monthcardindex(static_cast<uint32_t>(sketch.vip));
    card.set_ranktime(seconds);
    *card.mutable_equipedeqs() = record.equipedeqs();
    card.set_curplaneindex(static_cast<uint32_t>(sketch.plane));
    card.add_gettedplane(sketch.plane);
    card.set_curpilotindex(static_cast<uint32_t>(sketch.pilot));
    card.add_gettedpilot(sketch.pilot);
    *card.mutable_talent() = record.talent();
    return Card(card, keys);
}

void PutScore(Database& db, std::string_view kind, std::string_view rankId, int64_t partition, const std::string& uid,
              int64_t score, int64_t timer, const std::string& card) {
    // The reader has to build the board key from the same kind, id, partition and final 0, as
    // Rivals::All does for power.
    db.Execute("INSERT OR REPLACE INTO rankings (board, uid, score, timer, user_info) VALUES (?, ?, ?, ?, ?)",
               {RankingBoardKey(kind, rankId, partition, 0), uid, score, timer, card});
}

/// The rank types of the client's boards.
enum RankType : uint32_t {
    // These numbers are written into the encrypted cards, so a changed value would not match the
    // cards already stored.
    eIllegalZone = 0,
    eWorldBoss = 1,
    eBossRush = 2,
    eEndless = 3,
    ePower = 4,
    eTrialField = 5,
    eHomeland = 6
};

void PostScores(Database& db, const Sketch& sketch, const PlaneTcp::Person& record, const ServerKeys& keys) {
    namespace kinds = ranking_kinds;
    const std::string& uid = sketch.rival.uuid;
    const Scores& s = sketch.scores;
    // Packs waves and time into one number: 30 waves in 900 seconds give 31,000,000 - 900 =
    // 30,999,100. More waves score higher, and with equal waves the shorter time does.
    const int64_t endless = int64_t{s.endlessWaves + 1} * kEndlessScorePerWave - s.endlessSeconds;
    const struct {
        std::string_view rankId;
        RankType type;
        int64_t score;
    } plain[] = {{"power", ePower, s.power},
                 {"endless_mode", eEndless, endless},
                 {"world_boss", eWorldBoss, s.worldBossDamage},
                 {"trial_field", eTrialField, s.trialField},
                 {"illegal_zone", eIllegalZone, s.illegalZone}};
    for (const auto& board : plain)
        PutScore(db, kinds::kZone, board.rankId, kWarZone, uid, board.score, 0,
                 BoardCard(sketch, board.type, board.score, 0, keys));
    // Here the time is not folded into the score but kept in the timer column, and repeated in the
    // card.
    PutScore(db, kinds::kTimed, "boss_rush", kWarZone, uid, s.bossRushWaves, s.bossRushSeconds,
             BoardCard(sketch, eBossRush, s.bossRushWaves, static_cast<uint64_t>(s.bossRushSeconds), keys));
    // Stored under partition 0, unlike the other boards, which are kept on the war zone.
    PutScore(db, kinds::kRuntime, "homeland", 0, uid, s.homeland, 0, BoardCard(sketch, eHomeland, s.homeland, 0, keys));
    // Times are stored negated so that a quicker clear is the greater score: -195 is above -225.
    // Both boards of a stage get the same score and card, and the card holds the time as a
    // positive number.
    for (size_t stage = 0; stage < s.clearSeconds.size(); ++stage) {
        const int seconds = s.clearSeconds[stage];
        const std::string card = StageCard(sketch, record, static_cast<uint64_t>(seconds), keys);
        for (const char* prefix : {"chapter_first_", "chapter_quick_"})
            PutScore(db, kinds::kZone, prefix + std::to_string(stage), kWarZone, uid, -seconds, 0, card);
    }
}

// Takes no draws: figures that the sketch lacks are derived from its number and cleared stages, so
// 10 stages give a kill count of 4200.
PlaneTcp::Person RecordOf(const Sketch& sketch) {
    PlaneTcp::Person record;
    record.set_namestr(sketch.rival.name);
    record.set_iconindex(static_cast<uint32_t>(sketch.icon));
    record.set_vipindex(static_cast<uint32_t>(sketch.vip));
    record.set_level(static_cast<uint32_t>(sketch.rank));
    record.set_curplaneindex(static_cast<uint32_t>(sketch.plane));
    record.set_curpilotindex(static_cast<uint32_t>(sketch.pilot));
    record.set_sexindex(static_cast<uint32_t>(sketch.rival.number % 3));
    record.set_gametime(static_cast<uint64_t>(sketch.stagesCleared) * 1800);
    record.set_killcount(static_cast<uint32_t>(sketch.stagesCleared) * 420);
    record.mutable_stage()->set_chapter(static_cast<uint32_t>(sketch.stagesCleared));
    record.set_sweependlessmaxwave(static_cast<uint32_t>(sketch.scores.endlessWaves));
    record.set_pvprankscore(static_cast<uint32_t>(sketch.scores.pvp));
    record.set_pvpwins(static_cast<uint32_t>(sketch.scores.pvpWins));
    for (const EquipedEQ& piece : sketch.worn) *record.add_equipedeqs() = piece;
    // Index and level are parallel lists: the entries at the same position belong to one talent,
    // so both must be added together.
    for (size_t row = 0; row < sketch.talentLevels.size(); ++row) {
        record.mutable_talent()->add_index(static_cast<uint32_t>(row));
        record.mutable_talent()->add_level(static_cast<uint32_t>(sketch.talentLevels[row]));
    }
    return record;
}

void Store(Database& db, const Sketch& sketch, int64_t nowMillis) {
    const Rival& rival = sketch.rival;
    // No handshake can name this device: it is drawn from the machine's secure source, and never leaves the store.
    const std::string device = "rival:" + wire::RandomUuid();
    // One day for each cleared stage and one more: a rival with 10 stages registered 11 days
    // before the seeding.
    const int64_t registered = nowMillis - int64_t{sketch.stagesCleared + 1} * kMillisPerDay;
    db.Execute(
        "INSERT INTO accounts (uuid, device, open_id, registered_ms, last_login_ms, sync_version, need_sync) "
        "VALUES (?, ?, '', ?, ?, 1, 0)",
        {rival.uuid, device, registered, nowMillis});
    db.Execute("INSERT INTO rivals (uuid, number) VALUES (?, ?)", {rival.uuid, int64_t{rival.number}});
    Countries::Set(db, rival.uuid, rival.country);

    Ledger ledger(db, rival.uuid, nowMillis);
    // Plane 0 and pilot 0 are written first at level 1, so that for a rival whose own plane or
    // pilot is row 0 the drawn level is the last one written.
    ledger.SetLevel(Holding::ePlane, 0, 1);
    ledger.SetLevel(Holding::ePlane, sketch.plane, sketch.planeLevel);
    ledger.SetLevel(Holding::ePilot, 0, 1);
    ledger.SetLevel(Holding::ePilot, sketch.pilot, sketch.pilotLevel);
    for (const EquipedEQ& piece : sketch.worn) ledger.Grant(Holding::eEquipment, EquipmentId(piece.itemid(), 0), 1);
}

}  // namespace

void Rivals::Seed(Database& db, const DataSets& tables, const ServerKeys& keys, uint64_t seed, int64_t nowMillis) {
    // A single rival is enough to leave the store as it is, so a new seed or changed tables have
    // no effect on a world already made.
    if (db.QueryText("SELECT uuid FROM rivals LIMIT 1")) return;
    // One transaction for all rivals: if only some of them were kept, the check above would take
    // the world for finished on the next start.
    db.InTransaction([&] {
        Draws draws(seed);
        std::vector<Sketch> sketches;
        for (int number = 0; number < kCount; ++number) {
            Sketch sketch = Draw(draws, tables, number);
            // Rival 0 never meets this, so there is always one before to copy from. The whole
            // Scores is taken over, power included, while the plane, pieces and record details
            // stay the rival's own.
            if (number % kTieEvery == kTieEvery - 1) {
                sketch.scores = sketches.back().scores;
                sketch.rival.power = sketch.scores.power;
            }
            sketches.push_back(std::move(sketch));
        }
        // A second loop on purpose: BaseOf draws from the same stream, so the bases use the draws
        // that follow those of all the sketches. Merging the loops would change every rival after
        // the first.
        for (const Sketch& sketch : sketches) {
            Store(db, sketch, nowMillis);
            const PlaneTcp::Person record = RecordOf(sketch);
            Accounts::SaveRecord(db, sketch.rival.uuid, record);
            HomeBases::Save(db, sketch.rival.uuid, BaseOf(draws, tables, sketch.scores.homeland));
            PostScores(db, sketch, record, keys);
        }
    });
}

bool Rivals::IsRival(Database& db, const std::string& uuid) {
    return db.QueryText("SELECT uuid FROM rivals WHERE uuid = ?", {uuid}).has_value();
}

std::vector<Rival> Rivals::All(Database& db) {
    std::vector<Rival> all;
    // A rival without an account row is left out, while one without a country is still listed.
    // Power is not in these tables and is filled in below.
    db.Query(
        "SELECT r.number, r.uuid, a.record, c.code FROM rivals r JOIN accounts a ON a.uuid = r.uuid "
        "LEFT JOIN countries c ON c.uuid = r.uuid ORDER BY r.number",
        {}, [&](const Row& row) {
            PlaneTcp::Person record;
            record.ParseFromString(row.Text(2));
            Rival rival{static_cast<int>(row.Int(0)), row.Text(1), record.namestr(), row.Text(3), 0};
            all.push_back(std::move(rival));
        });
    for (Rival& rival : all) {
        // Read from the zone board under the key that PostScores wrote, as text because QueryText
        // returns strings. A rival with no row there gets 0.
        const std::optional<std::string> score =
            db.QueryText("SELECT CAST(score AS TEXT) FROM rankings WHERE uid = ? AND board = ?",
                         {rival.uuid, RankingBoardKey(ranking_kinds::kZone, "power", kWarZone, 0)});
        rival.power = score ? std::stoi(*score) : 0;
    }
    return all;
}

std::optional<Rival> Rivals::ByNumber(Database& db, int number) {
    // Loads the whole list, with a score query for each rival, to find one; callers that need
    // several rivals do better to call All once.
    for (Rival& rival : All(db))
        if (rival.number == number) return rival;
    return std::nullopt;
}

void Countries::Set(Database& db, const std::string& uuid, const std::string& code) {
    // A player has one country: setting it again overwrites the code.
    db.Execute("INSERT INTO countries (uuid, code) VALUES (?, ?) ON CONFLICT (uuid) DO UPDATE SET code = excluded.code",
               {uuid, code});
}

std::string Countries::Of(Database& db, const std::string& uuid) {
    // An empty string stands for a player with no country stored.
    return db.QueryText("SELECT code FROM countries WHERE uuid = ?", {uuid}).value_or("");
}

}  // namespace backend
