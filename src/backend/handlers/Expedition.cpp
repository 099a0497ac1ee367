// The expedition: its battles' entry (50) and settlement (32), and the upload of its map and run (92). The client
// builds the map and keeps the run by itself; the server keeps the last upload as it came, for the next login to
// bring back, and books the gold of each battle once.

#include <algorithm>
#include <optional>
#include <string>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/BattleRewards.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Expedition.pb.h"
#include "protocol/tcp/session/Person.pb.h"

namespace backend {
namespace {

/// 1 while an entered battle waits for its settlement, else 0.
constexpr std::string_view kOpenBattle = "expedition.open";
/// Counts the battles entered, so that each settlement has an identity of its own.
constexpr std::string_view kBattleNumber = "expedition.battles";
/// Battle cells are of the normal, elite and boss types.
constexpr int kBossBattle = 2;

std::string SettlementIdentity(int64_t battle) {
    return "expedition battle " + std::to_string(battle);
}

/// A battle that is entered again before its settlement is the same battle, resumed.
PlaneTcp::RespExpeditionEnter ExpeditionEnter(Call& call, const PlaneTcp::ReqExpeditionEnter& request) {
    if (request.mode() < 0 || request.mode() > kBossBattle) {
        throw Refusal(ServerError::eBadRequest, "no battle of that kind");
    }
    Ledger& ledger = call.ledger;
    if (ledger.Counter(kOpenBattle) == 0) {
        ForgetKeptReplies(call, {PlaneTcp::ExpeditionModeOverAboutData});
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
    ledger.Grant(Holding::eGold, 0, std::max(request.coincount(), 0));
    CountBattleKills(call, request.monsterkillcount(), request.bosskillcount());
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
