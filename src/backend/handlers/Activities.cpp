// The activity stages' entries (200) and their stamina (178), their settlements (202, and the forbidden zone's, with
// the progress that the game sends after them, 91), their sweeps (180), and the stamina that has recovered (86). The
// client pays an entry by itself: gems, or one of the day's entries and then the stage's stamina, which it reports
// once more by 178. Each entry is charged once, and settled once.

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ActivityRules.h"
#include "backend/handlers/BattleBounds.h"
#include "backend/handlers/BattleRewards.h"
#include "backend/handlers/BattleTime.h"
#include "backend/handlers/DropPlan.h"
#include "backend/handlers/ItemRows.h"
#include "backend/handlers/Sweeps.h"
#include "backend/judge/Flown.h"
#include "backend/judge/JudgedBattles.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/NewPlayer.h"
#include "backend/ledger/PersonComposer.h"
#include "backend/ledger/TaskKinds.h"
#include "data/table/DataSets.h"
#include "engine/core/base/Log.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/judge/Judge.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Activities.pb.h"
#include "protocol/tcp/battle/Sweeps.pb.h"
#include "protocol/tcp/battle/Waves.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Activity.h"
#include "tables/ActivityWave.h"
#include "tables/DropPool.h"
#include "tables/Plane.h"
#include "tables/PlaneBonus.h"
#include "tables/PlaneUpgrade.h"

namespace backend {
namespace {

constexpr int64_t kSweepStamina = 5;

constexpr std::string_view kStaminaOwed = kActivityStaminaOwed;
constexpr std::string_view kEntriesTaken = "activity.entries.taken";
constexpr int kFirstActivitySweep = 1, kLastActivitySweep = 4;
/// The sweeps of the activities, as the client numbers its sweep kinds.
constexpr int kBossRushSweep = 1, kAnnihilationSweep = 2, kChaseSweep = 3, kZoneSweep = 4;
/// The activity (its row + 1) whose entry is open and not yet settled, or 0; and the stage that it flies.
constexpr std::string_view kOpenStage = "activity.open.stage";
/// When that entry was opened, in the server's ms: a battle's damage takes time.
constexpr std::string_view kOpenedAt = "activity.open.at";
/// The place in the forbidden zone's chain of the level entered last, plus 1; and the furthest of those settled.
constexpr std::string_view kZoneLevelEntered = "zone.entered";
constexpr std::string_view kZoneLevelSettled = "zone.settled";
/// The best flown score of each level of the zone, by its place.
constexpr std::string_view kZoneFlownScore = "zone.flown.";
/// The world boss's coins are its own currency, not gold.
constexpr int kWorldBossKind = 0;
/// The kinds of the table's list ActivityKind that are flown through an entry of their own, never this one: the
/// expedition's map, the duel's stake, the ball game's start, and the proving ground, which opens none.
constexpr int kExpeditionKind = 2, kDuelKind = 3, kBallKind = 6, kTrialFieldKind = 7;
constexpr std::string_view kJudgedActivity = judged::kActivity;

std::string EntryIdentity(int64_t entry) {
    return "activity entry " + std::to_string(entry);
}

std::string EnteredCounter(int activity) {
    return "day.activity." + std::to_string(activity) + ".entered";
}

std::string BoughtCounter(int activity) {
    return "day.activity." + std::to_string(activity) + ".bought";
}

bool HonourCardHeld(const Ledger& ledger) {
    return IsCardActive(ledger.Counter(counters::kHonourCardBought), ledger.Counter(counters::kHonourCardForever),
                        ledger.NowMillis());
}

/// Both month cards at once: the honour card and the discount card.
bool BothCardsHeld(const Ledger& ledger) {
    return HonourCardHeld(ledger) && IsCardActive(ledger.Counter(counters::kDiscountCardBought),
                                                  ledger.Counter(counters::kDiscountCardForever), ledger.NowMillis());
}

/// The day's entries of each activity: the honour card sells one more, and the two cards together give one more
/// free. The game adds them itself when a card is bought, and counts on the lists that follow to hold them.
int64_t FreeEntries(const Ledger& ledger) {
    return kActivityFreeEntries + (BothCardsHeld(ledger) ? 1 : 0);
}

int64_t BoughtEntries(const Ledger& ledger) {
    return kActivityBoughtEntries + (HonourCardHeld(ledger) ? 1 : 0);
}

int64_t EntriesLeft(const Ledger& ledger, int activity) {
    return FreeEntries(ledger) - ledger.Counter(EnteredCounter(activity));
}

int64_t BuysLeft(const Ledger& ledger, int activity) {
    return BoughtEntries(ledger) - ledger.Counter(BoughtCounter(activity));
}

int RowOf(const Call& call, int activity) {
    if (activity < 0 || activity >= call.tables.RowCount(tables::Activity::kTable)) {
        throw Refusal(ServerError::eNoSuchThing, "no such activity");
    }
    return activity;
}

/// An activity is entered here only while its event runs, as the game's list of activities has it, and only one of
/// those that are flown from their own ready screen.
void RequireRunning(Call& call, int activity) {
    const int kind = call.tables.Read(tables::Activity::Kind, activity);
    if (kind == kExpeditionKind || kind == kDuelKind || kind == kBallKind || kind == kTrialFieldKind) {
        throw Refusal(ServerError::eBadRequest, "the activity has an entry of its own");
    }
    for (const EventRun& run : call.Events().Running(events::kActivity, call.Moment())) {
        if (run.record && run.Record<::Activity>().activityid() == static_cast<uint32_t>(activity)) return;
    }
    throw Refusal(ServerError::eNotUnlocked, "the activity does not run now");
}

/// The level that an entry names, and its place in the chain of levels: the activity itself, at 0, or a row that its
/// chain leads to, as the forbidden zone's do. Any other stage is not the activity's to fly.
struct Level {
    int row = 0;
    int place = 0;
};
Level LevelOf(const Call& call, int activity, int named) {
    if (named < 0) return {.row = activity};
    int level = activity;
    for (int step = 0; level >= 0 && step < call.tables.RowCount(tables::Activity::kTable); ++step) {
        if (level == named) return {.row = level, .place = step};
        level = call.tables.Read(tables::Activity::NextLevel, level).row;
    }
    throw Refusal(ServerError::eNoSuchThing, "no such level of the activity");
}

/// The forbidden zone's levels passed, as the player's record keeps them and login hands them back.
int ZoneLevelsPassed(const PlaneTcp::Person& record) {
    return ReadUd(record).illegalzonearchivedcount();
}

/// A level of a chain is flown once those before it are passed: the next one, or one passed before.
void RequireReached(Call& call, int activity, Level level) {
    if (call.tables.Read(tables::Activity::NextLevel, activity).row < 0) return;
    if (level.place > ZoneLevelsPassed(Accounts::LoadRecord(call.db, call.account.uuid))) {
        throw Refusal(ServerError::eNotUnlocked, "the level before it is not passed");
    }
    call.ledger.SetCounter(kZoneLevelEntered, level.place + 1);
}

void RequireUnlocked(const Call& call, int row) {
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    if (static_cast<int>(record.stage().chapter()) < call.tables.Read(tables::Activity::UnlockStage, row)) {
        throw Refusal(ServerError::eNotUnlocked);
    }
}

/// One of the day's entries, free or bought with gems.
void TakeEntry(Ledger& ledger, int activity, bool withGems) {
    if (withGems) {
        if (BuysLeft(ledger, activity) <= 0) throw Refusal(ServerError::eLimitReached);
        ledger.Spend(Holding::eDiamond, 0, kActivityEntryGems);
        ledger.SetCounter(BoughtCounter(activity), ledger.Counter(BoughtCounter(activity)) + 1);
        return;
    }
    if (EntriesLeft(ledger, activity) <= 0) throw Refusal(ServerError::eLimitReached);
    ledger.SetCounter(EnteredCounter(activity), ledger.Counter(EnteredCounter(activity)) + 1);
}

PlaneTcp::RespEnterActivityLevelNew EnterActivityLevelNew(Call& call,
                                                          const PlaneTcp::ReqEnterActivityLevelNew& request) {
    const int activity = RowOf(call, request.activityindex());
    RequireRunning(call, activity);
    // The forbidden zone names the level that is flown; every other activity is its own stage.
    const Level level = LevelOf(call, activity, request.activityexindex());
    const int stage = level.row;
    RequireUnlocked(call, stage);
    RequireReached(call, activity, level);
    Ledger& ledger = call.ledger;
    TakeEntry(ledger, activity, request.usediamond());
    // Only the entry just opened can owe stamina: one paid with gems owes none.
    if (request.usediamond()) {
        ledger.SetCounter(kStaminaOwed, 0);
        ledger.SetCounter(kActivityStaminaCharged, 0);
    } else {
        ChargeEntryStamina(call, call.tables.Read(tables::Activity::Stamina, stage));
    }

    const int64_t entry = ledger.Counter(kEntriesTaken) + 1;
    ledger.SetCounter(kEntriesTaken, entry);
    ForgetKeptReplies(call, {PlaneTcp::EnterActivityLevelNew, PlaneTcp::ActivityLevelOverAboutData,
                             PlaneTcp::IllegalZoneModeOverAboutData});
    const DropRules rules{
        .pool = tables::DropPool::kTable,
        .poolRow = call.tables.Read(tables::Activity::Drops, stage).row,
        .waves = call.tables.Read(tables::Activity::Waves, stage),
        .dropRate = call.tables.Read(tables::Activity::DropRate, stage),
        .mostEquipment = call.tables.Read(tables::Activity::MostEquipment, stage),
        .mostItems = call.tables.Read(tables::Activity::MostItems, stage),
        .furthestStage = static_cast<int>(Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter())};
    PlaneTcp::RespEnterActivityLevelNew reply;
    PlaneTcp::StageDrop plan;
    if (rules.poolRow >= 0) {
        engine::RandomSource random(call.Seed(DropSeed(call.account.uuid, entry, call.nowMillis)));
        for (PlaneTcp::DropInfo& wave : PlanDrops(call.tables, rules, random)) *plan.add_droparray() = std::move(wave);
    }
    for (const PlaneTcp::DropInfo& wave : plan.droparray()) *reply.add_dropinfo() = wave;
    // The settlement grants no more than this plan.
    KeepReply(call, PlaneTcp::EnterActivityLevelNew, EntryIdentity(entry), plan);
    ledger.SetCounter(kOpenActivity, activity + 1);
    ledger.SetCounter(kOpenStage, stage);
    ledger.SetCounter(kOpenedAt, call.nowMillis);
    reply.set_diamond(static_cast<uint32_t>(ledger.Balance(Holding::eDiamond)));
    reply.set_buyremainingtimes(static_cast<int32_t>(BuysLeft(ledger, activity)));
    reply.set_enterremainingtimes(static_cast<int32_t>(EntriesLeft(ledger, activity)));
    judged::Enter(call, kJudgedActivity, reply);
    return reply;
}

}  // namespace

void OpenActivityBattle(Call& call, int activity) {
    const int row = RowOf(call, activity);
    Ledger& ledger = call.ledger;
    const int64_t entry = ledger.Counter(kEntriesTaken) + 1;
    ledger.SetCounter(kEntriesTaken, entry);
    ForgetKeptReplies(call, {PlaneTcp::EnterActivityLevelNew, PlaneTcp::ActivityLevelOverAboutData,
                             PlaneTcp::IllegalZoneModeOverAboutData});
    KeepReply(call, PlaneTcp::EnterActivityLevelNew, EntryIdentity(entry), PlaneTcp::StageDrop());
    ledger.SetCounter(kOpenActivity, row + 1);
    ledger.SetCounter(kOpenStage, row);
    ledger.SetCounter(kOpenedAt, call.nowMillis);
}

namespace {

/// What an activity battle's report says, whichever request carries it.
struct ActivityReport {
    int64_t coins = 0;
    const google::protobuf::RepeatedPtrField<GoodsItem>* goods = nullptr;
    const google::protobuf::RepeatedPtrField<EquipmentItem>* equipment = nullptr;
    /// Rank experience, no more than the stage gives for all of its waves.
    int64_t experience = 0;
    int gems = 0;
    int monsters = 0;
    int bosses = 0;
    /// The waves passed, as far as the report says.
    int waves = 0;
};

/// The world boss drops one of its own coins, worth one, for each 5,000 damage up to a million and each 50,000 beyond,
/// at most one a hit; its battle has no time limit and ends when every plane of the player's formation has died.
constexpr int64_t kBossCoinStep = 5'000, kBossLateCoinStep = 50'000, kBossEarlyDamage = 1'000'000;
/// The formation's guns are armed 8.2 s after it is placed, which is after the entry's reply.
constexpr int64_t kFormationArmingMillis = 8'000;
/// Damage a second for each point of the formation's attack, at the most. The formation's guns are the starter gun
/// at the attack of their planes, with no critical hits, and neither pilots nor equipment reach them. Measured with
/// the planes unharmed, over the best ten seconds of a run: 3.95 for each point of the guns' attack with all fifteen
/// at level 100, 4.4 with one plane at level 1, and 7.7 with every skill of the battle taken three times.
constexpr int64_t kMostDamagePerAttack = 10;
/// The kills, boss kills and gems of the world boss's one wave, as a campaign wave's.
constexpr WavePace kWorldBossWave{.kills = 40, .bosses = 8, .gems = 15};
/// An entry left open longer than a week, the boss's own, counts a week of fire: the damage stays far from overflowing.
constexpr int64_t kMostFiringSeconds = int64_t{7} * 86'400;
/// The table's list PlaneStat.
constexpr int kAttackStat = 0;
/// The planes' bonuses keep their value and the level from which it counts.
constexpr int kBonusValue = 0, kBonusLevel = 1;

/// The coins that a run of this damage drops.
int64_t BossCoinsOf(int64_t damage) {
    const int64_t early = std::min(damage, kBossEarlyDamage);
    return early / kBossCoinStep + std::max<int64_t>(damage - kBossEarlyDamage, 0) / kBossLateCoinStep;
}

/// The most attack that the world boss's formation of this player has: every plane that the ledger holds flies in it
/// with its attack at its level, and each of them gains the sum of the attack bonuses that the planes' levels have
/// reached (the game adds those that count for the whole fleet and those of the plane chosen to fly: all count here),
/// then the fleet's factor.
int64_t FormationAttack(const DataSets& tables, const Ledger& ledger) {
    // A plane rises no higher than its upgrades go.
    const int64_t top = tables.RowCount(tables::PlaneUpgrade::kTable) + 1;
    std::vector<std::pair<int64_t, int64_t>> planes;
    for (const auto& [row, level] : ledger.All(Holding::ePlane)) {
        if (row >= 0 && row < tables.RowCount(tables::Plane::kTable))
            planes.emplace_back(row, std::clamp<int64_t>(level, 1, top));
    }
    // Every player has the first plane.
    if (planes.empty()) planes.emplace_back(0, 1);
    int64_t bonus = 0, attack = 0;
    for (const auto& [row, level] : planes) {
        const int plane = static_cast<int>(row);
        attack += std::max<int64_t>(tables.Read(tables::Plane::Attack, plane) +
                                        int64_t{tables.Read(tables::Plane::AttackPerLevel, plane)} * (level - 1),
                                    0);
        for (const DataLinkList& link : tables.Links(tables::Plane::kTable, plane)) {
            if (link.table != tables::PlaneBonus::kNumber || link.row < 0 ||
                link.row >= tables.RowCount(tables::PlaneBonus::kTable) || link.values.size() <= kBonusLevel ||
                tables.Read(tables::PlaneBonus::Stat, link.row) != kAttackStat || level < link.Value(kBonusLevel)) {
                continue;
            }
            bonus += std::max(link.Value(kBonusValue), 0);
        }
    }
    const int64_t count = std::ssize(planes);
    // The fleet's factor: 1 for fewer than three planes, 1.05 to eight, 1.1 from nine.
    const int64_t percent = count < 3 ? 100 : count < 9 ? 105 : 110;
    return (attack + bonus * count) * percent / 100;
}

/// The most damage that the formation can have done since the last entry was opened, and how long its guns fired.
int64_t MostDamageSinceEntry(const DataSets& tables, const Ledger& ledger, int64_t nowMillis, int64_t& firing) {
    firing = nowMillis - ledger.Counter(kOpenedAt) - kFormationArmingMillis;
    // A second begun counts whole.
    const int64_t seconds = std::clamp<int64_t>(firing / 1000 + (firing % 1000 > 0 ? 1 : 0), 0, kMostFiringSeconds);
    const int64_t attack = FormationAttack(tables, ledger);
    const int64_t perAttack = seconds * kMostDamagePerAttack;
    return attack > 0 && perAttack > std::numeric_limits<int64_t>::max() / attack ? std::numeric_limits<int64_t>::max()
                                                                                  : perAttack * attack;
}

/// What the world boss can give this run: the coins of the most damage that the player's formation can have done in
/// the time since the entry was opened, and the kills, boss kills and gems of its one wave once its guns fire.
BattleReach WorldBossReach(const Call& call, int stage) {
    int64_t firing = 0;
    const int64_t damage = MostDamageSinceEntry(call.tables, call.ledger, call.nowMillis, firing);
    BattleReach reach{.mode = "world boss",
                      .waves = call.tables.Read(tables::Activity::Waves, stage),
                      .waveRounds = 1,
                      .waveCoinValues = 1,
                      .pace = firing > 0 ? kWorldBossWave : WavePace{}};
    reach.pace.coins = BossCoinsOf(damage);
    return reach;
}

/// The activity table's list Layout.
constexpr int kScrollMapLayout = 1;

/// What an activity's stage can give: its waves, each at the pace of its layout, and each coin at the most that the
/// game values a coin of that wave for this player. A report of `reportedWaves` has flown those and one more.
BattleReach ReachOf(const Call& call, int stage, int reportedWaves) {
    const DataSets& tables = call.tables;
    const int waves = tables.Read(tables::Activity::Waves, stage);
    if (tables.Read(tables::Activity::Kind, stage) == kWorldBossKind) return WorldBossReach(call, stage);
    BattleReach reach{.mode = "activity", .waves = waves};
    reach.pace = tables.Read(tables::Activity::Layout, stage) == kScrollMapLayout ? kScrollMapPace : kCampaignPace;
    std::vector<int> rows;
    for (const DataLinkList& link : tables.Links(tables::Activity::kTable, stage)) {
        if (link.table == tables::ActivityWave::kNumber && link.row >= 0 &&
            link.row < tables.RowCount(tables::ActivityWave::kTable)) {
            rows.push_back(link.row);
        }
    }
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    const int furthest = static_cast<int>(record.stage().chapter());
    const int rank = static_cast<int>(record.level());
    const int64_t ownGold = std::max(tables.Read(tables::Activity::GoldPerEnemy, stage), 0);
    const int64_t flown = std::clamp<int64_t>(int64_t{reportedWaves} + 1, 1, std::max(waves, 1));
    reach.waveRounds = flown;
    for (int64_t wave = 0; wave < flown; ++wave) {
        const int64_t gold = wave < std::ssize(rows)
                                 ? std::max(tables.Read(tables::ActivityWave::Gold, rows[wave]),
                                            tables.Read(tables::ActivityWave::AlchemyGold, rows[wave]))
                                 : MostWaveGold(tables, furthest);
        reach.waveCoinValues += ActivityCoinValue(gold, ownGold, furthest, rank);
    }
    return reach;
}

/// The coins of an activity as reported, as far as its waves can give them (it pays no bonus on the server's reckoning,
/// and the client takes this figure), the world boss's as its own coins; the planned drops, the rank experience and the
/// gems' gold, which it returns. What a settlement paid: the coins, cut to the stage's reach, and the gold of the gems
/// left.
struct Settled {
    int64_t coins = 0;
    int64_t gemGold = 0;
};

Settled SettleActivity(Call& call, int stage, ActivityReport report) {
    Ledger& ledger = call.ledger;
    const BattleReport bounded = Bound(call, ReachOf(call, stage, report.waves),
                                       {.coins = report.coins,
                                        .waves = report.waves,
                                        .monsters = report.monsters,
                                        .bosses = report.bosses,
                                        .gems = report.gems});
    report.coins = bounded.coins;
    report.monsters = bounded.monsters;
    report.bosses = bounded.bosses;
    report.gems = bounded.gems;
    const int64_t coins = report.coins;
    if (call.tables.Read(tables::Activity::Kind, stage) == kWorldBossKind) {
        RewardItems bossCoins;
        GoodsItem& goods = *bossCoins.add_goods();
        goods.set_itemid(static_cast<uint32_t>(GoodsKey(ItemRow::eWorldBossCoin)));
        goods.set_count(static_cast<uint32_t>(coins));
        if (coins > 0) ledger.Grant(bossCoins);
    } else {
        ledger.Grant(Holding::eGold, 0, coins);
    }
    PlaneTcp::StageDrop plan;
    const std::string entry = EntryIdentity(ledger.Counter(kEntriesTaken));
    if (const std::optional<std::string> kept = KeptReply(call, PlaneTcp::EnterActivityLevelNew, entry)) {
        plan.ParseFromString(*kept);
    }
    const google::protobuf::RepeatedPtrField<EquipmentItem> none;
    ledger.Grant(AllowedDrops(plan, *report.goods, report.equipment ? *report.equipment : none));
    CountBattleKills(call, report.monsters, report.bosses);

    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    const int64_t most = call.tables.Read(tables::Activity::Exp, stage) +
                         int64_t{call.tables.Read(tables::Activity::ExpPerWave, stage)} *
                             call.tables.Read(tables::Activity::Waves, stage);
    AddRankExperience(call, record, std::clamp<int64_t>(report.experience, 0, most));
    const int64_t gemGold = GemGold(call, -1, record, report.gems);
    ledger.Grant(Holding::eGold, 0, gemGold);
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    ledger.SetCounter(kOpenActivity, 0);
    // A ball game's battle is closed by its score's report.
    if (call.tables.Read(tables::Activity::Kind, stage) != kBallKind) judged::Close(call, kJudgedActivity);
    return {.coins = coins, .gemGold = gemGold};
}

/// A whole run of an activity that has a sweep opens that sweep, on the record that login hands back.
void UnlockSweep(Call& call, int stage) {
    const int sweep = stage == tables::Activity::row::BossRush       ? kBossRushSweep
                      : stage == tables::Activity::row::Annihilation ? kAnnihilationSweep
                      : stage == tables::Activity::row::Chase        ? kChaseSweep
                                                                     : -1;
    if (sweep < 0) return;
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    if (std::ranges::find(record.sweeptypeunlucktag(), static_cast<uint32_t>(sweep)) !=
        record.sweeptypeunlucktag().end()) {
        return;
    }
    record.add_sweeptypeunlucktag(static_cast<uint32_t>(sweep));
    Accounts::SaveRecord(call.db, call.account.uuid, record);
}

/// A proving-ground level's kills count as any battle's, cut to what its waves hold, and it pays the rank experience
/// that the game's settlement shows and grants for it, the level's own and that of each wave passed; once a battle.
/// A level's ticket is spent only at its score, so at most one report counts for each score and one ahead of them: a
/// battle left before its score counts only as that one ahead. A report the same as the last counted, with no score
/// since, is that one sent again after a time-out; one with the envelope of the last counted, whenever it comes, is a
/// copy of it that a connection which the game gave up delivered late.
void CountProvingGroundKills(Call& call, int stage, const PlaneTcp::ReqActivityLevelOverAboutData& request) {
    Ledger& ledger = call.ledger;
    const int64_t scores = ledger.Counter(kProvingGroundScores);
    const int64_t counted = ledger.Counter(kProvingGroundReportsCounted);
    const auto report = static_cast<int64_t>(std::hash<std::string>{}(Handlers::ContentIdentity(request)));
    const std::string& token = request.reqbase().token();
    const int64_t envelope = token.empty() ? 0 : static_cast<int64_t>(std::hash<std::string>{}(token)) | 1;
    if (envelope != 0 && ledger.Counter(kProvingGroundKillsToken) == envelope) return;
    if (ledger.Counter(kProvingGroundKillsAt) == scores && ledger.Counter(kProvingGroundKillsReport) == report) return;
    if (counted >= scores + 1) return;
    ledger.SetCounter(kProvingGroundReportsCounted, counted + 1);
    ledger.SetCounter(kProvingGroundKillsAt, scores);
    ledger.SetCounter(kProvingGroundKillsReport, report);
    ledger.SetCounter(kProvingGroundKillsToken, envelope);
    const BattleReport bounded = Bound(
        call, ReachOf(call, stage, request.passwavecount()),
        {.waves = request.passwavecount(), .monsters = request.monsterkillcount(), .bosses = request.bosskillcount()});
    CountBattleKills(call, bounded.monsters, bounded.bosses);
    const int waves = std::clamp(request.passwavecount(), 0, call.tables.Read(tables::Activity::Waves, stage));
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    AddRankExperience(call, record,
                      call.tables.Read(tables::Activity::Exp, stage) +
                          int64_t{call.tables.Read(tables::Activity::ExpPerWave, stage)} * waves);
    Accounts::SaveRecord(call.db, call.account.uuid, record);
}

/// The waves that a report passed, as far as the time since its battle's entry allows.
int WavesInTime(const Call& call, int reported) {
    return battle_time::WavesInTime("an activity's", call.account.uuid, call.ledger.Counter(kOpenedAt), call.nowMillis,
                                    reported);
}

/// The battle that an activity's report settles: a proving-ground level's (whose score's report pays it), a ball
/// game's (whose score's report ends it), or the activity entered.
std::string JudgedBattleOf(const google::protobuf::Message& message, const DataSets& tables) {
    const int activity = static_cast<const PlaneTcp::ReqActivityLevelOverAboutData&>(message).activityindex();
    if (activity < 0 || activity >= tables.RowCount(tables::Activity::kTable)) return std::string(kJudgedActivity);
    const int kind = tables.Read(tables::Activity::Kind, activity);
    if (kind == kTrialFieldKind) return std::string(judged::kProvingGround);
    if (kind == kBallKind) return std::string(judged::kBallGame);
    return std::string(kJudgedActivity);
}

/// A report sent again after a time-out is answered as the first one was; one for no open entry is refused.
template <class Reply>
std::optional<Reply> Repeated(Call& call, PlaneTcp::ReqType handler) {
    if (call.ledger.Counter(kOpenActivity) != 0) return std::nullopt;
    return KeptSettlement<Reply>(call, handler, EntryIdentity(call.ledger.Counter(kEntriesTaken)));
}

/// The figures are those of the server's own flight of the battle, never the report's.
PlaneTcp::RespActivityLevelOverAboutData ActivityLevelOverAboutData(
    Call& call, const PlaneTcp::ReqActivityLevelOverAboutData& told) {
    using Reply = PlaneTcp::RespActivityLevelOverAboutData;
    const auto request = judged::Flown(call, told, {"activityIndex"});
    // A proving-ground level opens no entry: its score's report (122) takes its pass and pays its coins, so this
    // report books only the battle's kills.
    if (request.activityindex() >= 0 && request.activityindex() < call.tables.RowCount(tables::Activity::kTable) &&
        call.tables.Read(tables::Activity::Kind, request.activityindex()) == kTrialFieldKind &&
        call.ledger.Counter(kOpenActivity) != request.activityindex() + 1) {
        CountProvingGroundKills(call, request.activityindex(), request);
        return Reply();
    }
    if (auto kept = Repeated<Reply>(call, PlaneTcp::ActivityLevelOverAboutData)) return *kept;
    if (call.ledger.Counter(kOpenActivity) != request.activityindex() + 1) {
        throw Refusal(ServerError::eBadRequest, "another activity runs");
    }
    const int stage = static_cast<int>(call.ledger.Counter(kOpenStage));
    const int waves =
        WavesInTime(call, std::clamp(request.passwavecount(), 0, call.tables.Read(tables::Activity::Waves, stage)));
    const int64_t experience = call.tables.Read(tables::Activity::Exp, stage) +
                               int64_t{call.tables.Read(tables::Activity::ExpPerWave, stage)} * waves;
    const Settled settled = SettleActivity(call, stage,
                                           {.coins = request.coincount(),
                                            .goods = &request.dropgoodsitemlist(),
                                            .equipment = &request.dropeuqipitemlist(),
                                            .experience = experience,
                                            .gems = request.expgemcount(),
                                            .monsters = request.monsterkillcount(),
                                            .bosses = request.bosskillcount(),
                                            .waves = waves});
    call.ledger.TaskEvent(TaskKind::eActivity);
    if (waves > 0 && waves >= call.tables.Read(tables::Activity::Waves, stage)) UnlockSweep(call, stage);
    Reply reply;
    reply.set_coincount(static_cast<int32_t>(settled.coins));
    reply.set_exchangecoincount(static_cast<int32_t>(settled.gemGold));
    KeepReply(call, PlaneTcp::ActivityLevelOverAboutData, EntryIdentity(call.ledger.Counter(kEntriesTaken)), reply);
    return reply;
}

/// A forbidden-zone level names its own row. The gems left pay their gold as in any activity, and the reply names it,
/// so that the client shows and grants the same.
PlaneTcp::RespIllegalZoneModeOverAboutData IllegalZoneModeOverAboutData(
    Call& call, const PlaneTcp::ReqIllegalZoneModeOverAboutData& told) {
    using Reply = PlaneTcp::RespIllegalZoneModeOverAboutData;
    const auto request = judged::Flown(call, told, {"index"});
    if (auto kept = Repeated<Reply>(call, PlaneTcp::IllegalZoneModeOverAboutData)) return *kept;
    const int stage = static_cast<int>(call.ledger.Counter(kOpenStage));
    if (request.index() != stage && request.index() + 1 != call.ledger.Counter(kOpenActivity)) {
        throw Refusal(ServerError::eBadRequest, "another activity runs");
    }
    const Settled settled = SettleActivity(call, stage,
                                           {.coins = request.coincount(),
                                            .goods = &request.dropgoodsitemlist(),
                                            .experience = request.expcount(),
                                            .gems = request.expgemcount(),
                                            .monsters = request.monsterkillcount(),
                                            .bosses = request.bosskillcount()});
    // A level of the zone is an activity flown, for the tasks as for the game.
    call.ledger.TaskEvent(TaskKind::eActivity);
    // What the judge's flight scored is what the zone's board may take of this level: the report carries no score.
    if (judged::WasFlown(call)) {
        const int place = static_cast<int>(call.ledger.Counter(kZoneLevelEntered)) - 1;
        if (place >= 0 && place < kIllegalZoneLevels) {
            const std::string best = std::string(kZoneFlownScore) + std::to_string(place);
            const int64_t flown =
                std::clamp<int64_t>(call.verdict->boardscore(), 0, std::numeric_limits<int32_t>::max());
            call.ledger.SetCounter(best, std::max(call.ledger.Counter(best), flown));
        }
    }
    call.ledger.SetCounter(kZoneLevelSettled,
                           std::max(call.ledger.Counter(kZoneLevelSettled), call.ledger.Counter(kZoneLevelEntered)));
    Reply reply;
    reply.set_coincount(static_cast<int32_t>(settled.coins));
    reply.set_exchangecoincount(static_cast<int32_t>(settled.gemGold));
    KeepReply(call, PlaneTcp::IllegalZoneModeOverAboutData, EntryIdentity(call.ledger.Counter(kEntriesTaken)), reply);
    return reply;
}

/// The zone's progress as the game counts it, sent after each of its battles, which the player's record keeps: the
/// levels passed rise by one at most, for the level after them once it was entered, and never fall; the best scores,
/// the game's own, reach no further than the level after those passed, and each only rises. The game sends the
/// progress again when its answer never comes, and otherwise only after the next battle on a scroll map, which may be
/// a level passed before: a level after those passed counts once its battle was settled, whatever was entered since.
/// The same progress taken twice changes nothing.
PlaneTcp::RespIllegalZoneAboutData IllegalZoneAboutData(Call& call, const PlaneTcp::ReqIllegalZoneAboutData& request) {
    const int count = request.illegalzonearchivedcount();
    if (count < 0 || count > kIllegalZoneLevels || request.illegalmaxpoints_size() > kIllegalZoneLevels) {
        throw Refusal(ServerError::eBadRequest, "not the zone's levels");
    }
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    UD ud = ReadUd(record);
    int passed = ud.illegalzonearchivedcount();
    if (count > passed) {
        if (count != passed + 1 ||
            (call.ledger.Counter(kZoneLevelEntered) != count && call.ledger.Counter(kZoneLevelSettled) < count)) {
            throw Refusal(ServerError::eBadRequest, "no level was flown after those passed");
        }
        passed = count;
        ud.set_illegalzonearchivedcount(passed);
        WriteUd(record, ud);
    }
    const int reached = std::min(request.illegalmaxpoints_size(), std::min(passed + 1, kIllegalZoneLevels));
    for (int level = 0; level < reached; ++level) {
        if (level == record.illegalmaxpoints_size()) record.add_illegalmaxpoints(0);
        record.set_illegalmaxpoints(level, std::max(record.illegalmaxpoints(level), request.illegalmaxpoints(level)));
    }
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    return {};
}

}  // namespace

void ChargeEntryStamina(Call& call, int64_t stamina) {
    Ledger& ledger = call.ledger;
    stamina = std::max<int64_t>(stamina, 0);
    if (call.activityStamina) {
        ledger.SpendStamina(stamina);
        ledger.SetCounter(kStaminaOwed, 0);
        ledger.SetCounter(kActivityStaminaCharged, stamina + 1);
    } else {
        ledger.SetCounter(kStaminaOwed, stamina + 1);
        ledger.SetCounter(kActivityStaminaCharged, 0);
    }
}

namespace {

/// The stamina of the entry that was just opened with stamina, once however often it is asked: what its entry was
/// charged, or else what it owes, which is taken now.
PlaneTcp::RespDeductStaminaOfActivity DeductStaminaOfActivity(Call& call, const PlaneTcp::ReqDeductStaminaOfActivity&) {
    Ledger& ledger = call.ledger;
    PlaneTcp::RespDeductStaminaOfActivity reply;
    if (const int64_t charged = ledger.Counter(kActivityStaminaCharged) - 1; charged >= 0) {
        ledger.SetCounter(kActivityStaminaCharged, 0);
        reply.set_staminacost(static_cast<int32_t>(charged));
        return reply;
    }
    const int64_t owed = ledger.Counter(kStaminaOwed) - 1;
    if (owed < 0) throw Refusal(ServerError::eAlreadyClaimed, "no entry owes stamina");
    ledger.SpendStamina(owed);
    ledger.SetCounter(kStaminaOwed, 0);
    reply.set_staminacost(static_cast<int32_t>(owed));
    return reply;
}

/// Whether an activity's row is the one whose sweep this is: the boss rush's, the gold raid's, the chase's, or for the
/// forbidden zone the row that starts its chain of levels.
bool SweepsActivity(const Call& call, int sweepType, int activity) {
    switch (sweepType) {
        case kBossRushSweep:
            return activity == tables::Activity::row::BossRush;
        case kAnnihilationSweep:
            return activity == tables::Activity::row::Annihilation;
        case kChaseSweep:
            return activity == tables::Activity::row::Chase;
        default:
            return call.tables.Read(tables::Activity::NextLevel, activity).row >= 0;
    }
}

PlaneTcp::RespUploadActivitySweep UploadActivitySweep(Call& call, const PlaneTcp::ReqUploadActivitySweep& request) {
    const int activity = RowOf(call, request.actvity());
    // The endless and campaign sweeps have requests of their own.
    if (request.sweeptype() < kFirstActivitySweep || request.sweeptype() > kLastActivitySweep) {
        throw Refusal(ServerError::eBadRequest, "not an activity's sweep");
    }
    // A sweep takes an entry of the activity that it sweeps, and opens with that activity's stage.
    if (!SweepsActivity(call, request.sweeptype(), activity)) {
        throw Refusal(ServerError::eBadRequest, "the sweep is of another activity");
    }
    RequireUnlocked(call, activity);
    // Only a level passed is swept.
    if (request.sweeptype() == kZoneSweep &&
        request.curlevel() >= ZoneLevelsPassed(Accounts::LoadRecord(call.db, call.account.uuid))) {
        throw Refusal(ServerError::eNotUnlocked, "the level is not passed");
    }
    KeepSweep(call, {.planeIndex = request.planeindex(),
                     .type = request.sweeptype(),
                     .level = request.curlevel(),
                     .startSeconds = static_cast<int64_t>(request.startsweeptime()),
                     .totalSeconds = request.sweeptotaltime()});
    Ledger& ledger = call.ledger;
    TakeEntry(ledger, activity, request.usediamoand());
    if (!request.usediamoand() && request.usestamina()) ledger.SpendStamina(kSweepStamina);
    PlaneTcp::RespUploadActivitySweep reply;
    reply.set_staminaleft(static_cast<int32_t>(ledger.Stamina()));
    reply.set_staminatimestamp(ledger.StaminaStamp());
    reply.set_diamond(static_cast<uint32_t>(ledger.Balance(Holding::eDiamond)));
    reply.set_buyremainingtimes(static_cast<int32_t>(BuysLeft(ledger, activity)));
    reply.set_enterremainingtimes(static_cast<int32_t>(EntriesLeft(ledger, activity)));
    return reply;
}

/// Gems buy one of the day's bought entries and turn it into a free one, which the next entry then takes.
PlaneTcp::RespBuyActivityTimes BuyActivityTimes(Call& call, const PlaneTcp::ReqBuyActivityTimes& request) {
    if (request.isendlessstage()) throw Refusal(ServerError::eBadRequest, "endless entries are bought on entry");
    const int activity = RowOf(call, request.actvity());
    Ledger& ledger = call.ledger;
    if (BuysLeft(ledger, activity) <= 0) throw Refusal(ServerError::eLimitReached);
    ledger.Spend(Holding::eDiamond, 0, kActivityEntryGems);
    ledger.SetCounter(BoughtCounter(activity), ledger.Counter(BoughtCounter(activity)) + 1);
    ledger.SetCounter(EnteredCounter(activity), ledger.Counter(EnteredCounter(activity)) - 1);
    PlaneTcp::RespBuyActivityTimes reply;
    reply.set_buyremainingtimes(static_cast<int32_t>(BuysLeft(ledger, activity)));
    reply.set_enterremainingtimes(static_cast<int32_t>(EntriesLeft(ledger, activity)));
    reply.set_staminaleft(static_cast<int32_t>(ledger.Stamina()));
    reply.set_staminatimestamp(ledger.StaminaStamp());
    reply.set_diamondleft(static_cast<int32_t>(ledger.Balance(Holding::eDiamond)));
    return reply;
}

/// The client counts recovery by itself and then asks: the server's count, with its own recovery, wins.
PlaneTcp::RespRefreshStamina RefreshStamina(Call& call, const PlaneTcp::ReqRefreshStamina&) {
    PlaneTcp::RespRefreshStamina reply;
    reply.set_staminacount(static_cast<int32_t>(call.ledger.Stamina()));
    reply.set_staminatimestamp(call.ledger.StaminaStamp());
    return reply;
}

/// Each activity of the list names the player's entries of the day: those left, free and for gems, and the whole.
void PutEntriesLeft(Call& call, const EventRun&, google::protobuf::Message& record) {
    auto& activity = static_cast<Activity&>(record);
    const int kind = static_cast<int>(activity.activityid());
    activity.set_maxnumber(static_cast<uint32_t>(FreeEntries(call.ledger)));
    activity.set_maxbuynumber(static_cast<uint32_t>(BoughtEntries(call.ledger)));
    activity.set_diamondcount(static_cast<uint32_t>(kActivityEntryGems));
    activity.set_remainnumber(static_cast<uint32_t>(std::max<int64_t>(EntriesLeft(call.ledger, kind), 0)));
    activity.set_remainbuynumber(static_cast<uint32_t>(std::max<int64_t>(BuysLeft(call.ledger, kind), 0)));
}

/// Changes with every entry taken or bought, with the cards that add entries, and with the day, whose start gives
/// every entry back.
int64_t EntriesVersion(Call& call) {
    constexpr int64_t kDayMillis = 86'400'000;
    int64_t taken = 0;
    for (int row = 0; row < call.tables.RowCount(tables::Activity::kTable); ++row) {
        taken += call.ledger.Counter(EnteredCounter(row)) + 16 * call.ledger.Counter(BoughtCounter(row));
    }
    const int64_t cards = (HonourCardHeld(call.ledger) ? 1 : 0) + (BothCardsHeld(call.ledger) ? 2 : 0);
    return call.nowMillis / kDayMillis * 1'000'000 + taken * 4 + cards;
}

const EventPartRegistration kEntriesPart({.kind = events::kActivity,
                                          .personalise = &PutEntriesLeft,
                                          .version = &EntriesVersion});
const Registration kEnterActivityLevelNew(PlaneTcp::EnterActivityLevelNew, &EnterActivityLevelNew);
const Registration kActivityLevelOverAboutData(PlaneTcp::ActivityLevelOverAboutData, &ActivityLevelOverAboutData,
                                               {.judged = &JudgedBattleOf});
const Registration kIllegalZoneModeOverAboutData(PlaneTcp::IllegalZoneModeOverAboutData, &IllegalZoneModeOverAboutData,
                                                 {.judged = judged::Settles(kJudgedActivity)});
const Registration kIllegalZoneAboutData(PlaneTcp::IllegalZoneAboutData, &IllegalZoneAboutData);
const Registration kDeductStaminaOfActivity(PlaneTcp::DeductStaminaOfActivity, &DeductStaminaOfActivity);
const Registration kUploadActivitySweep(PlaneTcp::UploadActivitySweep, &UploadActivitySweep);
const Registration kBuyActivityTimes(PlaneTcp::BuyActivityTimes, &BuyActivityTimes);
const Registration kRefreshStamina(PlaneTcp::RefreshStamina, &RefreshStamina);

}  // namespace

int64_t FlownZoneScore(const Ledger& ledger, int place) {
    return ledger.Counter(std::string(kZoneFlownScore) + std::to_string(place));
}

int64_t MostWorldBossDamageOfLastEntry(const DataSets& tables, const Ledger& ledger, int64_t nowMillis) {
    const auto stage = ledger.Counter(kOpenStage);
    if (ledger.Counter(kOpenedAt) <= 0 || stage < 0 || stage >= tables.RowCount(tables::Activity::kTable) ||
        tables.Read(tables::Activity::Kind, static_cast<int>(stage)) != kWorldBossKind) {
        return 0;
    }
    int64_t firing = 0;
    return MostDamageSinceEntry(tables, ledger, nowMillis, firing);
}

}  // namespace backend
