// The endless mode's entries (195), settlements (47) and sweeps (205), and the campaign's sweeps (62). The client pays
// them by itself and only reports them, so they are booked here the same way: 50 gems, or one of the day's entries
// and 5 stamina.

#include "backend/handlers/Endless.h"

#include <algorithm>
#include <map>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/BattleBounds.h"
#include "backend/handlers/BattleRewards.h"
#include "backend/handlers/ItemRows.h"
#include "backend/handlers/Sweeps.h"
#include "backend/judge/Flown.h"
#include "backend/judge/JudgedBattles.h"
#include "backend/ledger/Allowances.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PersonComposer.h"
#include "backend/ledger/RewardDraws.h"
#include "backend/ledger/TaskKinds.h"
#include "data/table/DataSets.h"
#include "engine/core/base/RandomSource.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Endless.pb.h"
#include "protocol/tcp/battle/Sweeps.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/EndlessShop.h"
#include "tables/EndlessWave.h"
#include "tables/Item.h"
#include "tables/TimedBox.h"

namespace backend {
namespace {

constexpr int64_t kEntryGems = 50;
constexpr int64_t kEntryStamina = 5;
/// The runs entered so far, and the one that is entered and not yet settled, or 0.
constexpr std::string_view kRuns = "endless.runs";
constexpr std::string_view kOpenRun = counters::kOpenEndlessRun;
/// When the open run was entered, in the server's ms: a run's waves take time.
constexpr std::string_view kOpenedAt = "endless.open.at";
/// No wave of the run is flown faster than this.
constexpr int64_t kLeastWaveMillis = 3000;
/// Past the table, a run goes round its last ten waves.
constexpr int kRepeatedWaves = 10;
/// A run of more waves than this is recorded for the sweep, which it unlocks.
constexpr int kSweepRecordWaves = 4;
constexpr uint32_t kEndlessSweep = 0;
constexpr int kCampaignSweep = 5;
/// The mode opens once the furthest stage has reached this one.
constexpr uint32_t kEndlessStage = 4;

std::string RunIdentity(int64_t run) {
    return "endless run " + std::to_string(run);
}

/// Each day brings one free entry, and one more that gems buy.
int64_t EntriesLeft(const Ledger& ledger) {
    return AllowanceLeft(ledger, Allowance::eEndlessFree);
}

int64_t BuysLeft(const Ledger& ledger) {
    return AllowanceLeft(ledger, Allowance::eEndlessBought);
}

void PayEntry(Ledger& ledger, bool withGems) {
    if (withGems) {
        UseAllowance(ledger, Allowance::eEndlessBought);
        ledger.Spend(Holding::eDiamond, 0, kEntryGems);
        return;
    }
    UseAllowance(ledger, Allowance::eEndlessFree);
    ledger.SpendStamina(kEntryStamina);
}

template <class Reply>
void PutCounts(const Ledger& ledger, Reply& reply) {
    reply.set_diamond(static_cast<uint32_t>(ledger.Balance(Holding::eDiamond)));
    reply.set_buyremainingtimes(static_cast<int32_t>(BuysLeft(ledger)));
    reply.set_enterremainingtimes(static_cast<int32_t>(EntriesLeft(ledger)));
}

/// A run is entered once: an ordinary entry while a run is open and not settled is that run resumed, as the game's
/// resume dialog sends it after the game was closed in the middle of a run, and pays nothing. A gem entry is always a
/// new run, and a new run is entered only once the mode is open.
PlaneTcp::RespEndlessEnterNew EndlessEnterNew(Call& call, const PlaneTcp::ReqEndlessEnterNew& request) {
    Ledger& ledger = call.ledger;
    const bool resumed = !request.usediamond() && ledger.Counter(kOpenRun) != 0;
    if (!resumed) {
        if (Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter() < kEndlessStage)
            throw Refusal(ServerError::eNotUnlocked, "the endless mode is not open yet");
        PayEntry(ledger, request.usediamond());
        const int64_t run = ledger.Counter(kRuns) + 1;
        ledger.SetCounter(kRuns, run);
        ledger.SetCounter(kOpenRun, run);
        ledger.SetCounter(kOpenedAt, call.nowMillis);
        ForgetKeptReplies(call, {PlaneTcp::EndlessModeOverAboutData});
    }
    PlaneTcp::RespEndlessEnterNew reply;
    PutCounts(ledger, reply);
    judged::Enter(call, judged::kEndless, reply, {.resumed = resumed});
    return reply;
}

// --- The free chests ---
// The server keeps each chest's count-down itself, in seconds, and never takes one from the client: a chest is priced
// and opened by these. A held chest whose count-down has not started starts it when the server first sees it; the
// very first bronze chest is ready at once, as the lesson that opens it expects.

constexpr int kBronzeChest = 0;
constexpr int kGoldChest = 1;
constexpr int kChestItemRows[] = {21, 22};
constexpr int64_t kHurrySeconds = 3600;
constexpr int kEquipmentTableFactor = 1'000'000;
constexpr int kEquipmentRowFactor = 1000;
constexpr std::string_view kFirstBronzeGiven = "ever.endless.chest.firstBronze";

std::string ChestClock(int type) {
    return "endless.chest." + std::to_string(type) + ".at";
}

int64_t ChestKey(int type) {
    return int64_t{tables::Item::kTable.number} * 10000 + kChestItemRows[type];
}

int CheckedChestType(int32_t type) {
    if (type != kBronzeChest && type != kGoldChest) throw Refusal(ServerError::eNoSuchThing, "no such chest");
    return type;
}

/// The chest's count-down start, started now for a chest that is held without one; -1 while none is held.
int64_t ChestStart(Call& call, int type) {
    Ledger& ledger = call.ledger;
    const std::string clock = ChestClock(type);
    const bool held = ledger.Balance(Holding::eGoods, ChestKey(type)) > 0;
    int64_t start = ledger.Counter(clock, -1);
    if (held && start < 0) {
        start = call.nowMillis / 1000;
        if (type == kBronzeChest && ledger.Counter(kFirstBronzeGiven) == 0) start = 0;
        ledger.SetCounter(clock, start);
    }
    if (type == kBronzeChest && held) ledger.SetCounter(kFirstBronzeGiven, 1);
    return held ? start : -1;
}

/// Seconds until the chest opens, at least 0; -1 while none is held.
int64_t ChestRemaining(Call& call, int type) {
    const int64_t start = ChestStart(call, type);
    if (start < 0) return -1;
    const int64_t open = int64_t{call.tables.Read(tables::TimedBox::OpenMinutes, type)} * 60;
    return std::max<int64_t>(start + open - call.nowMillis / 1000, 0);
}

template <class Reply>
void PutChestClocks(Call& call, Reply& reply) {
    reply.set_bronzetimestamp(ChestStart(call, kBronzeChest));
    reply.set_goldtimestamp(ChestStart(call, kGoldChest));
}

/// One candidate of each award group, a plain item's count raised by up to half of it, rounded up.
RewardItems DrawChest(const Call& call, int type) {
    std::map<int, std::vector<DataLinkList>> groups;
    for (const DataLinkList& link : call.tables.Links(tables::TimedBox::kTwin, type)) {
        groups[link.values.size() > 1 ? link.Value(1) : 0].push_back(link);
    }
    engine::RandomSource random(call.Seed(static_cast<uint64_t>(call.nowMillis) ^
                                          std::hash<std::string>{}(call.account.uuid + ChestClock(type))));
    RewardItems rewards;
    for (const auto& [group, candidates] : groups) {
        const DataLinkList& pick = candidates[random.Range(0, static_cast<int32_t>(candidates.size()))];
        if (pick.table == tables::Item::kNumber) {
            int count = pick.values.empty() ? 1 : pick.Value(0);
            count += random.Range(0, (count + 1) / 2 + 1);
            std::vector<DataLinkList> one{pick};
            one.front().values = {count};
            rewards.MergeFrom(RewardOfLinks(one));
        } else {
            EquipmentItem& piece = *rewards.add_equipments();
            piece.set_itemid(
                static_cast<uint32_t>(pick.table * kEquipmentTableFactor + pick.row * kEquipmentRowFactor + 1));
            piece.set_count(1);
        }
    }
    return rewards;
}

/// The endless window's opening: the chests' count-downs as the server keeps them, in seconds.
PlaneTcp::RespOpenEndlessActivity OpenEndlessActivity(Call& call, const PlaneTcp::ReqOpenEndlessActivity&) {
    PlaneTcp::RespOpenEndlessActivity reply;
    PutChestClocks(call, reply);
    return reply;
}

/// Opens a held chest: free once its count-down has run, else for its price in gems, the price per started minute
/// left. The next chest of the kind counts down from now.
PlaneTcp::RespGetEndlessBoxReward GetEndlessBoxReward(Call& call, const PlaneTcp::ReqGetEndlessBoxReward& request) {
    const int type = CheckedChestType(request.boxtype());
    const int64_t remaining = ChestRemaining(call, type);
    if (remaining < 0) throw Refusal(ServerError::eNotEnoughItems, "no chest of the kind is held");
    if (remaining > 0) {
        if (!request.usediamond()) throw Refusal(ServerError::eNotUnlocked, "the chest is not ready");
        const int64_t minutes = (remaining + 59) / 60;
        call.ledger.Spend(Holding::eDiamond, 0, minutes * call.tables.Read(tables::TimedBox::MinutePrice, type));
    }
    call.ledger.Spend(Holding::eGoods, ChestKey(type), 1);
    // The game sets its gems to this count at once and adds the chest's own gems later, from the pop-up that shows
    // what came out: the count is the one after the price, before the contents.
    const int64_t gemsAfterPrice = call.ledger.Balance(Holding::eDiamond);
    const RewardItems rewards = DrawChest(call, type);
    call.ledger.Grant(rewards);
    call.ledger.SetCounter(ChestClock(type), -1);
    call.ledger.TaskEvent(TaskKind::eEndlessChest);
    PlaneTcp::RespGetEndlessBoxReward reply;
    *reply.mutable_rewarditems() = rewards;
    reply.set_diamondcount(static_cast<int32_t>(gemsAfterPrice));
    PutChestClocks(call, reply);
    return reply;
}

/// Takes an hour off a running count-down, for a movie ticket or after an advertisement, a number of times a day.
PlaneTcp::RespEndlessBoxUseMovieTicket EndlessBoxUseMovieTicket(Call& call,
                                                                const PlaneTcp::ReqEndlessBoxUseMovieTicket& request) {
    const int type = CheckedChestType(request.boxtype());
    const int32_t tickets = request.usemovieticketcount();
    if (tickets != 0 && tickets != 1) throw Refusal(ServerError::eBadRequest, "one ticket or an advertisement");
    if (ChestRemaining(call, type) <= 0) throw Refusal(ServerError::eAlreadyClaimed, "the chest is not counting down");
    const Allowance allowance = type == kBronzeChest ? Allowance::eBronzeChestAdverts : Allowance::eGoldChestAdverts;
    UseAllowance(call.ledger, allowance);
    PlaneTcp::RespEndlessBoxUseMovieTicket reply;
    if (tickets == 1) {
        const int64_t ticket = GoodsKey(ItemRow::eMovieTicket);
        call.ledger.Spend(Holding::eGoods, ticket, 1);
        GoodsItem& spent = *reply.mutable_reduce()->add_goods();
        spent.set_itemid(static_cast<uint32_t>(ticket));
        spent.set_count(1);
    } else {
        call.ledger.TaskEvent(TaskKind::eAdvert);
    }
    const std::string clock = ChestClock(type);
    call.ledger.SetCounter(clock, call.ledger.Counter(clock) - kHurrySeconds);
    reply.set_usemovieticketremainingtimes(static_cast<int32_t>(AllowanceLeft(call.ledger, allowance)));
    return reply;
}

/// The row of the endless wave table that the run's wave of this index flies.
int RowOfWave(int rows, int index) {
    return index < rows ? index : rows - kRepeatedWaves + index % kRepeatedWaves;
}

/// The rows of the shops that open between the waves that a run has cleared: each after the wave that links it.
std::vector<int> ShopsOfRun(const DataSets& tables, int waves) {
    const int rows = tables.RowCount(tables::EndlessWave::kTable);
    std::vector<int> shops;
    // Once round the repeated waves is enough to meet every shop that they link.
    for (int index = 0; index < std::min(waves, rows + kRepeatedWaves); ++index) {
        const int row = RowOfWave(rows, index);
        if (row < 0 || row >= rows) continue;
        for (const DataLinkList& link : tables.Links(tables::EndlessWave::kTable, row)) {
            if (link.table == tables::EndlessShop::kNumber && std::ranges::find(shops, link.row) == shops.end()) {
                shops.push_back(link.row);
            }
        }
    }
    return shops;
}

/// An endless wave places formations of the campaign's kind, one after another: each reach is the campaign's, and its
/// experience gems four times the most that a wave gives, a boss wave's twelve and one more.
constexpr WavePace kEndlessPace{
    .kills = kCampaignPace.kills, .bosses = kCampaignPace.bosses, .coins = kCampaignPace.coins, .gems = 60};

/// A coin of an endless wave is worth the wave's gold, its alchemy's gold for the alchemy's coins, and one more for the
/// spread: the run is not an activity, so the stage reached does not scale it.
int64_t CoinValueOfWave(const DataSets& tables, int row) {
    return std::max<int64_t>(
               {tables.Read(tables::EndlessWave::Gold, row), tables.Read(tables::EndlessWave::AlchemyGold, row), 0}) +
           1;
}

/// What a run can have given by now: as many waves as the time since its entry allows, each of those flown and the one
/// under way with its coins at its own value, and a slot of each shop opened between them.
BattleReach ReachOfRun(const Call& call, int reportedWaves) {
    const int rows = call.tables.RowCount(tables::EndlessWave::kTable);
    const int64_t elapsed = call.nowMillis - call.ledger.Counter(kOpenedAt);
    BattleReach reach{.mode = "endless",
                      .waves = static_cast<int>(std::clamp<int64_t>(elapsed / kLeastWaveMillis, 0, 1'000'000)),
                      .pace = kEndlessPace};
    const int64_t opened = std::clamp<int64_t>(int64_t{std::min(reportedWaves, reach.waves)} + 1, 0, reach.waves + 1);
    // Once round the repeated waves is the same as every later round, which is counted by rounds.
    const int walked = static_cast<int>(std::min<int64_t>(opened, rows + kRepeatedWaves));
    int roundPurchases = 0;
    int64_t roundGold = 0;
    int64_t roundCoinValues = 0;
    for (int index = 0; index < walked; ++index) {
        const int row = RowOfWave(rows, index);
        if (row < 0 || row >= rows) continue;
        reach.waveRounds += 1;
        reach.waveCoinValues += CoinValueOfWave(call.tables, row);
        if (index >= rows) roundCoinValues += CoinValueOfWave(call.tables, row);
        for (const DataLinkList& link : call.tables.Links(tables::EndlessWave::kTable, row)) {
            if (link.table != tables::EndlessShop::kNumber) continue;
            const int slots = SlotsOf(call.tables, tables::EndlessShop::kTable, link.row);
            const int64_t gold = ShopGoldOf(call.tables, tables::EndlessShop::kTable, link.row);
            reach.purchases += slots;
            reach.shopGold += gold;
            if (index >= rows) {
                roundPurchases += slots;
                roundGold += gold;
            }
        }
    }
    const int64_t rounds = (opened - walked + kRepeatedWaves - 1) / kRepeatedWaves;
    reach.purchases = static_cast<int>(std::min<int64_t>(reach.purchases + rounds * roundPurchases, 1'000'000));
    reach.shopGold += rounds * roundGold;
    // The waves past the first round of the repeated ones, a whole round each, the last one begun counted whole.
    reach.waveRounds += rounds * kRepeatedWaves;
    reach.waveCoinValues += rounds * roundCoinValues;
    return reach;
}

/// The free chests that the client reports picked up in the run, as many as the waves flown that can drop them, one
/// a wave. The client books them into its storage by itself, and the chest window opens only those the ledger holds.
RewardItems AllowedChests(const DataSets& tables, int waves,
                          const google::protobuf::RepeatedPtrField<GoodsItem>& reported) {
    const int rows = tables.RowCount(tables::EndlessWave::kTable);
    std::map<int64_t, int64_t> most;
    for (int index = 0; index < waves && rows > 0; ++index) {
        const int row = RowOfWave(rows, index);
        if (row < 0 || row >= rows) continue;
        for (const DataLinkList& link : tables.Links(tables::EndlessWave::kTable, row)) {
            if (link.table != tables::Item::kNumber) continue;
            for (const int chest : kChestItemRows) {
                if (link.row == chest)
                    ++most[ChestKey(chest == kChestItemRows[kBronzeChest] ? kBronzeChest : kGoldChest)];
            }
        }
    }
    RewardItems allowed;
    for (const GoodsItem& goods : reported) {
        const auto found = most.find(goods.itemid());
        if (found == most.end() || found->second <= 0) continue;
        const int64_t count = std::min<int64_t>(goods.count(), found->second);
        found->second -= count;
        GoodsItem& chest = *allowed.add_goods();
        chest.set_itemid(goods.itemid());
        chest.set_count(static_cast<uint32_t>(count));
    }
    return allowed;
}

/// Settles each run once: the client sends the report again after a time-out, and the repeat is answered as the
/// first one was. The run drops nothing of the server's, so its goods are what its shops sold.
PlaneTcp::RespEndlessModeOverAboutData EndlessModeOverAboutData(Call& call,
                                                                const PlaneTcp::ReqEndlessModeOverAboutData& told) {
    // The figures are those of the server's own flight of the run, never the report's.
    const auto request = judged::Flown(call, told);
    Ledger& ledger = call.ledger;
    const std::string identity = RunIdentity(ledger.Counter(kRuns));
    if (ledger.Counter(kOpenRun) == 0) {
        return KeptSettlement<PlaneTcp::RespEndlessModeOverAboutData>(call, PlaneTcp::EndlessModeOverAboutData,
                                                                      identity);
    }
    PlaneTcp::RespEndlessModeOverAboutData reply;
    const BattleReport report = Bound(call, ReachOfRun(call, request.wave()),
                                      {.coins = request.coincount(),
                                       .waves = request.wave(),
                                       .monsters = request.monsterkillcount(),
                                       .bosses = request.bosskillcount(),
                                       .gems = request.expgemcount(),
                                       .purchases = request.expshopbuycount()});
    // An endless run's gold is not doubled, and the client takes this figure.
    const int64_t coins = report.coins;
    ledger.Grant(Holding::eGold, 0, coins);
    const int waves = report.waves;
    const std::vector<int> shops = ShopsOfRun(call.tables, waves);
    ledger.Grant(AllowedShopGoods(call.tables, tables::EndlessShop::kTable, shops, request.dropgoodsitemlist(),
                                  report.purchases));
    // A bought piece is rolled by the client from the shop's random piece.
    ledger.Grant(AllowedShopPieces(call.tables, tables::EndlessShop::kTable, shops, request.ingameshopequipitemlist(),
                                   RewardItems(), report.purchases));
    ledger.Grant(AllowedChests(call.tables, waves, request.dropgoodsitemlist()));

    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    const int64_t gemGold = GemGold(call, -1, record, report.gems);
    ledger.Grant(Holding::eGold, 0, gemGold);
    // As the client records it, so that the sweep stays unlocked after the next login.
    if (waves > kSweepRecordWaves) {
        record.set_sweependlessmaxwave(std::max(record.sweependlessmaxwave(), static_cast<uint32_t>(waves)));
        if (std::ranges::find(record.sweeptypeunlucktag(), kEndlessSweep) == record.sweeptypeunlucktag().end()) {
            record.add_sweeptypeunlucktag(kEndlessSweep);
        }
    }
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    CountBattleKills(call, report.monsters, report.bosses);
    // Each run settled counts for the tasks, as the game counts it.
    ledger.TaskEvent(TaskKind::eEndless);
    ledger.SetCounter(kOpenRun, 0);
    judged::Close(call, judged::kEndless);

    reply.set_coincount(static_cast<int32_t>(coins));
    reply.set_exchangecoincount(static_cast<int32_t>(gemGold));
    KeepReply(call, PlaneTcp::EndlessModeOverAboutData, identity, reply);
    return reply;
}

PlaneTcp::RespUploadEndlessSweep UploadEndlessSweep(Call& call, const PlaneTcp::ReqUploadEndlessSweep& request) {
    PayEntry(call.ledger, request.usediamond());
    KeepSweep(call, {.planeIndex = request.planeindex(),
                     .type = static_cast<int>(kEndlessSweep),
                     .startSeconds = static_cast<int64_t>(request.startsweeptime()),
                     .totalSeconds = request.sweeptotaltime()});
    PlaneTcp::RespUploadEndlessSweep reply;
    PutCounts(call.ledger, reply);
    reply.set_staminaleft(static_cast<int32_t>(call.ledger.Stamina()));
    reply.set_staminatimestamp(call.ledger.StaminaStamp());
    return reply;
}

/// A campaign sweep is always paid with stamina.
PlaneTcp::RespUploadSweepData UploadSweepData(Call& call, const PlaneTcp::ReqUploadSweepData& request) {
    KeepSweep(call, {.planeIndex = request.planeindex(),
                     .type = kCampaignSweep,
                     .level = request.curlevel(),
                     .startSeconds = static_cast<int64_t>(request.startsweeptime()),
                     .totalSeconds = request.sweeptotaltime()});
    call.ledger.SpendStamina(kEntryStamina);
    return {};
}

const Registration kEndlessEnterNew(PlaneTcp::EndlessEnterNew, &EndlessEnterNew);
const Registration kOpenEndlessActivity(PlaneTcp::OpenEndlessActivity, &OpenEndlessActivity);
const Registration kGetEndlessBoxReward(PlaneTcp::GetEndlessBoxReward, &GetEndlessBoxReward,
                                        {.once = true, .identity = &RepeatIdentity});
const Registration kEndlessBoxUseMovieTicket(PlaneTcp::EndlessBoxUseMovieTicket, &EndlessBoxUseMovieTicket,
                                             {.once = true, .identity = &RepeatIdentity});
const Registration kEndlessModeOverAboutData(PlaneTcp::EndlessModeOverAboutData, &EndlessModeOverAboutData,
                                             {.judged = judged::Settles(judged::kEndless)});
const Registration kUploadEndlessSweep(PlaneTcp::UploadEndlessSweep, &UploadEndlessSweep,
                                       {.once = true, .identity = &RepeatIdentity});
const Registration kUploadSweepData(PlaneTcp::UploadSweepData, &UploadSweepData,
                                    {.once = true, .identity = &RepeatIdentity});

}  // namespace

void PutEndlessChestClocks(Call& call, UD& ud) {
    ud.set_bronzechesttimestamp(ChestStart(call, kBronzeChest));
    ud.set_goldchesttimestamp(ChestStart(call, kGoldChest));
}

}  // namespace backend
