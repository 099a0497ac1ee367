// The expedition: its battles' entry (50) and settlement (32), and the upload of its map and run (92). The client
// builds the map and keeps the run by itself; the server keeps the last upload as it came, for the next login to
// bring back. Each battle's entry costs the stamina of its difficulty, and each battle's gold is booked once, no more
// than its wave can give.

#include <algorithm>
#include <optional>
#include <string>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/BattleBounds.h"
#include "backend/handlers/BattleRewards.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "data/table/DataSets.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Expedition.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/ExpeditionDifficulty.h"
#include "tables/ExpeditionWave.h"

namespace backend {
namespace {

/// 1 while an entered battle waits for its settlement, else 0.
constexpr std::string_view kOpenBattle = "expedition.open";
/// Counts the battles entered, so that each settlement has an identity of its own.
constexpr std::string_view kBattleNumber = "expedition.battles";
/// Battle cells are of the normal, elite and boss types, which are also the rows of the expedition's wave table.
constexpr int kBossBattle = 2;
/// The kind of the battle that is open.
constexpr std::string_view kOpenMode = "expedition.open.mode";

std::string SettlementIdentity(int64_t battle) {
    return "expedition battle " + std::to_string(battle);
}

/// The difficulty's row: "E", "N" and "H" are easy, normal and hard, and any other text is easy, as on the client.
int DifficultyRow(const std::string& letter) {
    if (letter == "N") return 1;
    if (letter == "H") return 2;
    return 0;
}

/// A battle that is entered again before its settlement is the same battle, resumed.
PlaneTcp::RespExpeditionEnter ExpeditionEnter(Call& call, const PlaneTcp::ReqExpeditionEnter& request) {
    if (request.mode() < 0 || request.mode() > kBossBattle) {
        throw Refusal(ServerError::eBadRequest, "no battle of that kind");
    }
    Ledger& ledger = call.ledger;
    if (ledger.Counter(kOpenBattle) == 0) {
        // Every cell of the map costs the stamina of the difficulty, which the client takes as well.
        const int difficulty = DifficultyRow(request.diffculty());
        if (difficulty < call.tables.RowCount(tables::ExpeditionDifficulty::kTable)) {
            ledger.SpendStamina(call.tables.Read(tables::ExpeditionDifficulty::Stamina, difficulty));
        }
        ForgetKeptReplies(call, {PlaneTcp::ExpeditionModeOverAboutData});
        ledger.SetCounter(kOpenMode, request.mode());
        ledger.SetCounter(kOpenBattle, 1);
        ledger.SetCounter(kBattleNumber, ledger.Counter(kBattleNumber) + 1);
    }
    return {};
}

/// Grants the battle's gold once and answers with the gold held afterwards. The battle's end and the settlement window
/// may both report it, and a report comes again after a time-out: those get the first reply and change nothing.
PlaneTcp::RespExpeditionModeOverAboutData ExpeditionModeOverAboutData(
    Call& call, const PlaneTcp::ReqExpeditionModeOverAboutData& request) {
    Ledger& ledger = call.ledger;
    const std::string identity = SettlementIdentity(ledger.Counter(kBattleNumber));
    if (ledger.Counter(kOpenBattle) == 0) {
        return KeptSettlement<PlaneTcp::RespExpeditionModeOverAboutData>(call, PlaneTcp::ExpeditionModeOverAboutData,
                                                                         identity);
    }
    PlaneTcp::RespExpeditionModeOverAboutData reply;
    // A battle of the expedition is one wave of its kind's row.
    const BattleReach reach{
        .mode = "expedition",
        .waves = 1,
        .coinValue = CoinValueOf(call.tables, tables::ExpeditionWave::kTable,
                                 {static_cast<int>(ledger.Counter(kOpenMode))}, tables::ExpeditionWave::Gold)};
    const BattleReport report = Bound(
        call, reach,
        {.coins = request.coincount(), .monsters = request.monsterkillcount(), .bosses = request.bosskillcount()});
    ledger.Grant(Holding::eGold, 0, report.coins);
    CountBattleKills(call, report.monsters, report.bosses);
    ledger.SetCounter(kOpenBattle, 0);
    reply.set_coincount(static_cast<int32_t>(ledger.Balance(Holding::eGold)));
    KeepReply(call, PlaneTcp::ExpeditionModeOverAboutData, identity, reply);
    return reply;
}

/// Keeps the map and the run as the client sent them. What the expedition's shop sells is not served yet, and is
/// refused as a whole, so that the client never shows goods that the server did not give.
PlaneTcp::RespExpeditionAboutData ExpeditionAboutData(Call& call, const PlaneTcp::ReqExpeditionAboutData& request) {
    if (request.expshopbuycount() != 0 || request.exchangeeuqipitemlist_size() != 0 ||
        request.exchangegoodsitemlist_size() != 0) {
        throw Refusal(ServerError::eNotServedYet, "the expedition's shop");
    }
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    *record.mutable_expeditiondataarraylist() = request.expeditiondataarraylist();
    if (request.has_expeditionbattledata()) {
        *record.mutable_expeditionbattledata() = request.expeditionbattledata();
    } else {
        record.clear_expeditionbattledata();
    }
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    return {};
}

const Registration kExpeditionEnter(PlaneTcp::ExpeditionEnter, &ExpeditionEnter);
const Registration kExpeditionModeOverAboutData(PlaneTcp::ExpeditionModeOverAboutData, &ExpeditionModeOverAboutData);
const Registration kExpeditionAboutData(PlaneTcp::ExpeditionAboutData, &ExpeditionAboutData);

}  // namespace
}  // namespace backend
