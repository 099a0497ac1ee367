// The sweeps: a plane sent to clear a stage or a mode by itself, paid for when it starts (62, 205 and the activities'
// 91) and collected when its time is up, one at a time (63) or every finished campaign sweep at once (94). The
// server keeps each started sweep in the player's record, so that login brings it back, and pays it once, by its own
// clock and its own roll of what the stage or mode gives.

#include "backend/handlers/Sweeps.h"
#include "backend/handlers/ActivityRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/BattleRewards.h"
#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/NewPlayer.h"
#include "backend/ledger/RewardDraws.h"
#include "backend/ledger/TaskKinds.h"
#include "backend/world/CampaignStages.h"
#include "data/table/DataSets.h"
#include "engine/core/base/RandomSource.h"
#include "protocol/Envelope.h"
#include "protocol/common/Modes.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Sweeps.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Activity.h"
#include "tables/ActivityWave.h"
#include "tables/Armor.h"
#include "tables/Chip.h"
#include "tables/Item.h"
#include "tables/Plane.h"
#include "tables/SkillModule.h"
#include "tables/Stage.h"
#include "tables/StageDrops.h"
#include "tables/SweepReward.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

namespace backend {
namespace {

enum SweepKind { eEndless, eBossRush, eAnnihilation, eChase, eIllegalZone, eCampaign, eKinds };

/// The longest and the shortest sweep of each kind, in minutes: each plane level takes 1 % of the longest off.
constexpr int kLongestMinutes[eKinds] = {30, 20, 15, 15, 10, 60};
constexpr int kShortestMinutes[eKinds] = {12, 8, 6, 6, 4, 30};
constexpr int kFirstStageKey = 100;
/// What a start may lie behind the server's clock: the time that a request takes on its way.
constexpr int64_t kStartLeeway = 60;

constexpr int kWavesPerChest = 5;
constexpr int kMostBronzeChests = 4;
constexpr int kBronzeChestRow = 21, kGoldChestRow = 22;
constexpr int kFewItems = 10;
constexpr int kEquipmentTableFactor = 1'000'000;
constexpr int kEquipmentRowFactor = 1000;

/// The gold plane and the sage add to a sweep's gold, by their levels.
constexpr int kGoldPlane = 3, kSagePlane = 13;

int KeyOf(int type, int level) {
    return type == eCampaign ? level + kFirstStageKey : type;
}

int KeyOf(const AllSweepData& sweep) {
    return KeyOf(static_cast<int>(sweep.sweeptype()), static_cast<int>(sweep.currentlevel()));
}

bool HasHonourCard(const Call& call) {
    return IsCardActive(call.ledger.Counter(counters::kHonourCardBought),
                        call.ledger.Counter(counters::kHonourCardForever), call.nowMillis);
}

int FurthestStage(const PlaneTcp::Person& record) {
    return static_cast<int>(record.stage().chapter());
}

int Between(engine::RandomSource& random, int least, int most) {
    return most < least ? least : random.Range(least, most + 1);
}

void AddGoods(RewardItems& rewards, int row, int64_t count) {
    if (count <= 0) return;
    if (row == static_cast<int>(ItemRow::eGold)) {
        rewards.set_gold(rewards.gold() + static_cast<uint32_t>(count));
        return;
    }
    if (row == static_cast<int>(ItemRow::eDiamond)) {
        rewards.set_diamond(rewards.diamond() + static_cast<uint32_t>(count));
        return;
    }
    const auto id = static_cast<uint32_t>(tables::Item::kNumber * 10000 + row);
    for (GoodsItem& goods : *rewards.mutable_goods()) {
        if (goods.itemid() == id) return goods.set_count(goods.count() + static_cast<uint32_t>(count));
    }
    GoodsItem& goods = *rewards.add_goods();
    goods.set_itemid(id);
    goods.set_count(static_cast<uint32_t>(count));
}

void AddPiece(RewardItems& rewards, int table, int row) {
    EquipmentItem& piece = *rewards.add_equipments();
    piece.set_itemid(static_cast<uint32_t>(table * kEquipmentTableFactor + row * kEquipmentRowFactor + 1));
    piece.set_count(1);
}

/// The percentage that the gold plane and the sage add to the gold of a sweep that the plane flies.
int GoldBonus(const Ledger& ledger, int plane) {
    const int64_t gold = ledger.Balance(Holding::ePlane, kGoldPlane);
    const int64_t level = ledger.Balance(Holding::ePlane, plane);
    int bonus = gold >= 20 ? 5 : 0;
    if (level <= 0) return bonus;
    if (plane == kGoldPlane) bonus += 20 + (level >= 80 ? 10 : 0);
    if (plane == kSagePlane) bonus += (level >= 40 ? 10 : 0) + (level >= 80 ? 20 : 0);
    return bonus;
}

/// What one sweep pays, as a fight through it would have paid, by the same rules as the client's own roll.
struct Payout {
    RewardItems rewards;
    int64_t experience = 0;
};

void RollCampaign(const Call& call, int number, int goldBonus, engine::RandomSource& random, Payout& payout) {
    const DataSets& tables = call.tables;
    const int stage = campaign_stages::RowOf(tables, number);
    if (stage < 0) return;
    const int64_t varied = static_cast<int64_t>(std::ceil(
        static_cast<float>(int64_t{tables.Read(tables::Stage::SweepGold, stage)} * Between(random, 90, 110)) / 100.f));
    const auto gold = static_cast<int64_t>(static_cast<float>(varied * (goldBonus + 100)) * 0.01f);
    AddGoods(payout.rewards, static_cast<int>(ItemRow::eGold), gold);

    std::vector<DataLinkList> items, pieces;
    if (const RowRef pool = tables.Read(tables::Stage::Drops, stage); pool.row >= 0) {
        for (const DataLinkList& link : tables.Links(tables::StageDrops::kTable, pool.row)) {
            if (link.table == tables::Item::kNumber) items.push_back(link);
            const int kinds[] = {tables::Weapon::kNumber, tables::Armor::kNumber, tables::Chip::kNumber,
                                 tables::Wingman::kNumber, tables::SkillModule::kNumber};
            if (std::ranges::count(kinds, link.table)) pieces.push_back(link);
        }
    }
    int draws = tables.Read(tables::Stage::SweepItems, stage);
    if (draws > kFewItems)
        draws = static_cast<int>(static_cast<float>(int64_t{draws} * Between(random, 90, 110)) / 100.f);
    std::map<int, int64_t> counts;
    for (; draws > 0 && !items.empty(); --draws) {
        ++counts[items[random.Range(0, static_cast<int32_t>(items.size()))].row];
    }
    for (const auto& [row, count] : counts) AddGoods(payout.rewards, row, count);

    const int most = tables.Read(tables::Stage::SweepEquipment, stage);
    const int tries = std::min<int>(1 + (most > 0 ? random.Range(0, most) : 0), static_cast<int>(pieces.size()));
    for (int piece = 0; piece < tries; ++piece) {
        const auto drawn = pieces.begin() + random.Range(0, static_cast<int32_t>(pieces.size()));
        AddPiece(payout.rewards, drawn->table, drawn->row);
        pieces.erase(drawn);
    }
    payout.experience = tables.Read(tables::Stage::SweepExp, stage);
}

constexpr int kExpRow = 17, kRandMaterialRow = 15, kRandEquipRow = 9, kRandEquipChaseRow = 75;

/// The flights pay gold by the furthest stage; the chase also its random parts and materials; the illegal zone
/// gold and airframes that grow with its level.
void RollActivity(const Call& call, int kind, int level, int furthest, int goldBonus, engine::RandomSource& random,
                  Payout& payout) {
    const int row = kind == eAnnihilation ? tables::SweepReward::row::Annihilation
                    : kind == eChase      ? tables::SweepReward::row::Chase
                                          : tables::SweepReward::row::ForbiddenZone;
    const bool zone = kind == eIllegalZone;
    RewardItems rolled;
    for (const DataLinkList& link : call.tables.Links(tables::SweepReward::kTable, row)) {
        if (link.table != tables::Item::kNumber || link.values.empty()) continue;
        const int least = link.Value(0);
        if (link.row == kExpRow) {
            payout.experience = least;
            continue;
        }
        const int most = link.values.size() > 1 ? link.Value(1) : least;
        const int perLevel = zone && link.values.size() > 2 ? link.Value(2) : 0;
        const int64_t roll = Between(random, least, most) + int64_t{level} * perLevel;
        if (link.row == static_cast<int>(ItemRow::eGold)) {
            const int64_t gold = zone ? roll : roll * (furthest + 1);
            AddGoods(payout.rewards, link.row,
                     static_cast<int64_t>(static_cast<float>(gold * (goldBonus + 100)) * 0.01f));
        } else if (zone && link.row == static_cast<int>(ItemRow::eMaterialPlane)) {
            AddGoods(payout.rewards, link.row, roll);
        } else if (kind == eChase && link.row == kRandMaterialRow) {
            AddGoods(rolled, link.row, roll * std::max(furthest, 1));
        } else if (kind == eChase && (link.row == kRandEquipRow || link.row == kRandEquipChaseRow)) {
            AddGoods(rolled, link.row, roll);
        }
    }
    const auto seed = static_cast<uint64_t>(random.Range(0, 1 << 30));
    RollRandomPieces(call.tables, rolled, seed);
    RollRandomMaterials(call.tables, rolled, seed + 1, furthest);
    payout.rewards.MergeFrom(rolled);
}

constexpr int kRandPilotMaterialRow = 70;
/// The share of a fight's pilot materials that the boss rush's sweep brings.
constexpr float kBossRushYield = 0.7f;

/// The boss rush's sweep brings the random pilot materials that its waves drop, seven tenths of a roll between the
/// sums of their least and most, rolled into the materials that they stand for. No gold.
void RollBossRush(const Call& call, int furthest, engine::RandomSource& random, Payout& payout) {
    int64_t least = 0, most = 0;
    for (const DataLinkList& link : call.tables.Links(tables::Activity::kTable, tables::Activity::row::BossRush)) {
        if (link.table != tables::ActivityWave::kNumber || link.values.size() < 2) continue;
        least += link.Value(0);
        most += link.Value(1);
    }
    if (least < 1 || most < least || most > std::numeric_limits<int32_t>::max() - 1) return;
    const auto count = static_cast<int64_t>(std::ceil(
        static_cast<float>(Between(random, static_cast<int>(least), static_cast<int>(most))) * kBossRushYield));
    RewardItems rolled;
    AddGoods(rolled, kRandPilotMaterialRow, count);
    RollRandomMaterials(call.tables, rolled, random, furthest);
    payout.rewards.MergeFrom(rolled);
}

/// An endless sweep brings the chests that the best recorded run would have: a bronze one for every five waves, up
/// to four, and a gold one past that.
void RollEndless(const PlaneTcp::Person& record, Payout& payout) {
    const int chests = static_cast<int>(record.sweependlessmaxwave() / kWavesPerChest);
    AddGoods(payout.rewards, kBronzeChestRow, std::min(chests, kMostBronzeChests));
    if (chests > kMostBronzeChests) AddGoods(payout.rewards, kGoldChestRow, 1);
}

Payout Roll(const Call& call, const PlaneTcp::Person& record, const AllSweepData& sweep, engine::RandomSource& random) {
    Payout payout;
    const int kind = static_cast<int>(sweep.sweeptype());
    const int level = static_cast<int>(sweep.currentlevel());
    const int bonus = GoldBonus(call.ledger, static_cast<int>(sweep.useplaneindex()));
    switch (kind) {
        case eEndless:
            RollEndless(record, payout);
            break;
        case eAnnihilation:
        case eChase:
        case eIllegalZone:
            RollActivity(call, kind, level, FurthestStage(record), bonus, random, payout);
            break;
        case eBossRush:
            RollBossRush(call, FurthestStage(record), random, payout);
            break;
        case eCampaign:
            RollCampaign(call, level, bonus, random, payout);
            break;
        default:
            break;
    }
    return payout;
}

engine::RandomSource RandomFor(const Call& call, int key) {
    return engine::RandomSource(call.Seed(static_cast<uint64_t>(call.nowMillis) ^
                                          std::hash<std::string>{}(call.account.uuid + "sweep" + std::to_string(key))));
}

bool IsOver(const Call& call, const AllSweepData& sweep) {
    return call.nowMillis / 1000 >= static_cast<int64_t>(sweep.startsweeptime()) + sweep.sweeptotaltime();
}

/// Pays and forgets the finished sweeps of those keys, in one go; refuses the lot when any is missing or running,
/// so that a repeat finds nothing left to pay.
template <class Reply>
Reply Collect(Call& call, const std::vector<int>& keys) {
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    auto& sweeps = *record.mutable_allsweepdata();
    RewardItems rewards;
    int64_t experience = 0;
    for (const int key : keys) {
        const auto found =
            std::ranges::find_if(sweeps, [key](const AllSweepData& sweep) { return KeyOf(sweep) == key; });
        if (found == sweeps.end()) throw Refusal(ServerError::eAlreadyClaimed, "no such sweep is running");
        if (!IsOver(call, *found)) throw Refusal(ServerError::eNotUnlocked, "the sweep is not over");
        engine::RandomSource random = RandomFor(call, key);
        Payout payout = Roll(call, record, *found, random);
        rewards.MergeFrom(payout.rewards);
        experience += payout.experience;
        const int kind = static_cast<int>(found->sweeptype());
        call.ledger.TaskEvent(kind == eEndless    ? TaskKind::eEndless
                              : kind == eCampaign ? TaskKind::eCampaign
                                                  : TaskKind::eActivity);
        sweeps.erase(found);
    }
    call.ledger.TaskEvent(TaskKind::eSweeps);
    call.ledger.Grant(rewards);
    AddRankExperience(call, record, experience);
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    Reply reply;
    *reply.mutable_reward() = rewards;
    reply.set_expcount(static_cast<int32_t>(experience));
    return reply;
}

PlaneTcp::RespGetSweepReward GetSweepReward(Call& call, const PlaneTcp::ReqGetSweepReward& request) {
    const int type = request.sweeptype();
    if (type < 0 || type >= eKinds) throw Refusal(ServerError::eBadRequest, "no such sweep");
    const int level = request.curlevel();
    if (level < 0 || level > 100000) throw Refusal(ServerError::eBadRequest, "no such level");
    return Collect<PlaneTcp::RespGetSweepReward>(call, {KeyOf(type, level)});
}

PlaneTcp::RespGetAllMainTraceSweepRewards GetAllMainTraceSweepRewards(
    Call& call, const PlaneTcp::ReqGetAllMainTraceSweepRewards& request) {
    std::vector<int> keys;
    for (const int key : request.completedindex()) {
        if (key < kFirstStageKey || key >= kFirstStageKey + campaign_stages::Count(call.tables)) {
            throw Refusal(ServerError::eBadRequest, "not a campaign sweep");
        }
        if (std::ranges::find(keys, key) == keys.end()) keys.push_back(key);
    }
    if (keys.empty()) throw Refusal(ServerError::eBadRequest, "no sweep named");
    return Collect<PlaneTcp::RespGetAllMainTraceSweepRewards>(call, keys);
}

const Registration kGetSweepReward(PlaneTcp::GetSweepReward, &GetSweepReward,
                                   {.once = true, .identity = &RepeatIdentity});
const Registration kGetAllMainTraceSweepRewards(PlaneTcp::GetAllMainTraceSweepRewards, &GetAllMainTraceSweepRewards,
                                                {.once = true, .identity = &RepeatIdentity});

}  // namespace
}  // namespace backend

namespace backend {

std::string RepeatIdentity(const google::protobuf::Message& request) {
    return QN::Core::EnvelopeOf<PlaneTcp::ReqBase>(request).token() + "/" + Handlers::ContentIdentity(request);
}

int64_t SweepSeconds(int type, int planeLevel, bool honourCard) {
    if (type < 0 || type >= eKinds) return 0;
    const int longest = kLongestMinutes[type], shortest = kShortestMinutes[type];
    // In double precision and in this order, as the client reckons it.
    const auto cut = static_cast<int64_t>((planeLevel - 1) * 0.01 * longest * 60);
    int64_t seconds = std::max<int64_t>(int64_t{longest} * 60 - cut, int64_t{shortest} * 60);
    if (honourCard) seconds /= 2;
    return seconds;
}

void KeepSweep(Call& call, const SweepStart& sweep) {
    if (sweep.type < 0 || sweep.type >= eKinds) throw Refusal(ServerError::eBadRequest, "no such sweep");
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    const int stages = campaign_stages::Count(call.tables);
    if (sweep.type == eCampaign && (sweep.level < 0 || sweep.level >= std::min(stages, FurthestStage(record)))) {
        throw Refusal(ServerError::eNotUnlocked, "the stage is not cleared");
    }
    if (sweep.type == eIllegalZone && (sweep.level < 0 || sweep.level >= kIllegalZoneLevels)) {
        throw Refusal(ServerError::eBadRequest, "no such level");
    }
    if (sweep.type == eEndless &&
        std::ranges::find(record.sweeptypeunlucktag(), 0u) == record.sweeptypeunlucktag().end()) {
        throw Refusal(ServerError::eNotUnlocked, "the endless sweep is locked");
    }
    // The boss rush's, the gold raid's and the chase's are open once a settlement of the whole activity has put them
    // on the record.
    if ((sweep.type == eBossRush || sweep.type == eAnnihilation || sweep.type == eChase) &&
        std::ranges::find(record.sweeptypeunlucktag(), static_cast<uint32_t>(sweep.type)) ==
            record.sweeptypeunlucktag().end()) {
        throw Refusal(ServerError::eNotUnlocked, "the activity's sweep is locked");
    }
    const int level = sweep.type == eCampaign || sweep.type == eIllegalZone ? sweep.level : 0;
    const int planes = call.tables.RowCount(tables::Plane::kTable);
    if (sweep.planeIndex < 0 || sweep.planeIndex >= planes) throw Refusal(ServerError::eNoSuchThing, "no such plane");
    const int64_t planeLevel = call.ledger.Balance(Holding::ePlane, sweep.planeIndex);
    if (planeLevel <= 0) throw Refusal(ServerError::eNoSuchThing, "the plane is not owned");
    const int key = KeyOf(sweep.type, level);
    for (const AllSweepData& running : record.allsweepdata()) {
        if (KeyOf(running) == key) throw Refusal(ServerError::eAlreadyClaimed, "a sweep is running there");
        if (static_cast<int>(running.useplaneindex()) == sweep.planeIndex) {
            throw Refusal(ServerError::eAlreadyClaimed, "the plane is on another sweep");
        }
    }
    const int64_t least = SweepSeconds(sweep.type, static_cast<int>(planeLevel), HasHonourCard(call));
    if (sweep.totalSeconds < least || sweep.totalSeconds > int64_t{kLongestMinutes[sweep.type]} * 60) {
        throw Refusal(ServerError::eBadRequest, "the sweep's time does not fit the plane");
    }
    const int64_t now = call.nowMillis / 1000;
    AllSweepData& kept = *record.add_allsweepdata();
    kept.set_useplaneindex(static_cast<uint32_t>(sweep.planeIndex));
    kept.set_startsweeptime(static_cast<uint64_t>(std::clamp(sweep.startSeconds, now - kStartLeeway, now)));
    kept.set_sweeptotaltime(static_cast<uint32_t>(sweep.totalSeconds));
    kept.set_sweeptype(static_cast<uint32_t>(sweep.type));
    kept.set_currentlevel(static_cast<uint32_t>(level));
    Accounts::SaveRecord(call.db, call.account.uuid, record);
}

}  // namespace backend
