// The endless mode's entries (195), settlements (47) and sweeps (205), and the campaign's sweeps (62). The client pays
// them by itself and only reports them, so they are booked here the same way: 50 gems, or one of the day's entries
// and 5 stamina.

#include <algorithm>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/BattleBounds.h"
#include "backend/handlers/BattleRewards.h"
#include "backend/ledger/Allowances.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PersonComposer.h"
#include "data/table/DataSets.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Endless.pb.h"
#include "protocol/tcp/battle/Sweeps.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/EndlessShop.h"
#include "tables/EndlessWave.h"

namespace backend {
namespace {

constexpr int64_t kEntryGems = 50;
constexpr int64_t kEntryStamina = 5;
/// The runs entered so far, and the one that is entered and not yet settled, or 0.
constexpr std::string_view kRuns = "endless.runs";
constexpr std::string_view kOpenRun = "endless.open";
/// When the open run was entered, in the server's ms: a run's waves take time.
constexpr std::string_view kOpenedAt = "endless.open.at";
/// No wave of the run is flown faster than this.
constexpr int64_t kLeastWaveMillis = 3000;
/// Past the table, a run goes round its last ten waves.
constexpr int kRepeatedWaves = 10;
/// A run of more waves than this is recorded for the sweep, which it unlocks.
constexpr int kSweepRecordWaves = 4;
constexpr uint32_t kEndlessSweep = 0;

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

PlaneTcp::RespEndlessEnterNew EndlessEnterNew(Call& call, const PlaneTcp::ReqEndlessEnterNew& request) {
    Ledger& ledger = call.ledger;
    PayEntry(ledger, request.usediamond());
    const int64_t run = ledger.Counter(kRuns) + 1;
    ledger.SetCounter(kRuns, run);
    ledger.SetCounter(kOpenRun, run);
    ledger.SetCounter(kOpenedAt, call.nowMillis);
    ForgetKeptReplies(call, {PlaneTcp::EndlessModeOverAboutData});
    PlaneTcp::RespEndlessEnterNew reply;
    PutCounts(ledger, reply);
    return reply;
}

/// The endless window's opening: the chests' count-downs as the player's record last stored them, in seconds. The
/// client starts them when a run brings the first chest of a kind; opening a chest is priced and decided here.
PlaneTcp::RespOpenEndlessActivity OpenEndlessActivity(Call& call, const PlaneTcp::ReqOpenEndlessActivity&) {
    const UD ud = ReadUd(Accounts::LoadRecord(call.db, call.account.uuid));
    PlaneTcp::RespOpenEndlessActivity reply;
    reply.set_bronzetimestamp(ud.bronzechesttimestamp());
    reply.set_goldtimestamp(ud.goldchesttimestamp());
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

/// What a run can have given by now: as many waves as the time since its entry allows, its coins at the dearest of
/// its waves', and a slot of each shop opened between them.
BattleReach ReachOfRun(const Call& call, int reportedWaves) {
    const int rows = call.tables.RowCount(tables::EndlessWave::kTable);
    const int64_t elapsed = call.nowMillis - call.ledger.Counter(kOpenedAt);
    BattleReach reach{.mode = "endless",
                      .waves = static_cast<int>(std::clamp<int64_t>(elapsed / kLeastWaveMillis, 0, 1'000'000))};
    std::vector<int> flown;
    const int64_t opened = std::clamp<int64_t>(int64_t{std::min(reportedWaves, reach.waves)} + 1, 0, reach.waves + 1);
    // Once round the repeated waves is the same as every later round, which is counted by rounds.
    const int walked = static_cast<int>(std::min<int64_t>(opened, rows + kRepeatedWaves));
    int roundPurchases = 0;
    int64_t roundGold = 0;
    for (int index = 0; index < walked; ++index) {
        const int row = RowOfWave(rows, index);
        if (row < 0 || row >= rows) continue;
        flown.push_back(row);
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
    reach.coinValue = CoinValueOf(call.tables, tables::EndlessWave::kTable, flown, tables::EndlessWave::Gold);
    return reach;
}

/// Settles each run once: the client sends the report again after a time-out, and the repeat is answered as the
/// first one was. The run drops nothing of the server's, so its goods are what its shops sold.
PlaneTcp::RespEndlessModeOverAboutData EndlessModeOverAboutData(Call& call,
                                                                const PlaneTcp::ReqEndlessModeOverAboutData& request) {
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
    ledger.Grant(AllowedShopGoods(call.tables, tables::EndlessShop::kTable, ShopsOfRun(call.tables, waves),
                                  request.dropgoodsitemlist(), report.purchases));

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
    ledger.SetCounter(kOpenRun, 0);

    reply.set_coincount(static_cast<int32_t>(coins));
    reply.set_exchangecoincount(static_cast<int32_t>(gemGold));
    KeepReply(call, PlaneTcp::EndlessModeOverAboutData, identity, reply);
    return reply;
}

PlaneTcp::RespUploadEndlessSweep UploadEndlessSweep(Call& call, const PlaneTcp::ReqUploadEndlessSweep& request) {
    PayEntry(call.ledger, request.usediamond());
    PlaneTcp::RespUploadEndlessSweep reply;
    PutCounts(call.ledger, reply);
    reply.set_staminaleft(static_cast<int32_t>(call.ledger.Stamina()));
    reply.set_staminatimestamp(call.ledger.StaminaStamp());
    return reply;
}

/// A campaign sweep is always paid with stamina.
PlaneTcp::RespUploadSweepData UploadSweepData(Call& call, const PlaneTcp::ReqUploadSweepData&) {
    call.ledger.SpendStamina(kEntryStamina);
    return {};
}

const Registration kEndlessEnterNew(PlaneTcp::EndlessEnterNew, &EndlessEnterNew);
const Registration kOpenEndlessActivity(PlaneTcp::OpenEndlessActivity, &OpenEndlessActivity);
const Registration kEndlessModeOverAboutData(PlaneTcp::EndlessModeOverAboutData, &EndlessModeOverAboutData);
const Registration kUploadEndlessSweep(PlaneTcp::UploadEndlessSweep, &UploadEndlessSweep);
const Registration kUploadSweepData(PlaneTcp::UploadSweepData, &UploadSweepData);

}  // namespace
}  // namespace backend
