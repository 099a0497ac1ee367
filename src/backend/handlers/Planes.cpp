// Planes, pilots and talents: buying a plane (13) or a pilot (70), raising a pilot (71) and learning a talent level
// (2). Prices come from the client's own tables; what the client takes by itself after the reply, such as a pilot's
// badges or a talent's gold, is taken here the same way.

#include <algorithm>
#include <functional>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Ledger.h"
#include "data/rules/TalentDraw.h"
#include "data/table/DataSets.h"
#include "engine/core/base/RandomSource.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/hangar/Planes.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Pilot.h"
#include "tables/PilotUpgrade.h"
#include "tables/Plane.h"
#include "tables/Talent.h"
#include "tables/TalentUpgrade.h"

namespace backend {
namespace {

/// The entries of the tables' list Unlock: how a plane or a pilot is obtained, and so what its price is in.
enum class Unlock { eLevel = 0, eDiamonds = 1, ePurchase = 2, eGold = 3, eSignIn = 4, eWeekCoins = 5 };

/// The highest rank that the talent ladder counts; a step that asks for more is never reached.
constexpr int kHighestTalentRank = 73;
/// The stage from which pilots can be raised.
constexpr int kPilotUpgradeStage = 5;
/// The stage from which the time-collection talent can be drawn.
constexpr int kTimeCollectStage = 4;

/// Takes a price in the kind that the row names. Store products and sign-in rewards are not bought here.
void PayFor(Ledger& ledger, Unlock kind, int price) {
    switch (kind) {
        case Unlock::eDiamonds:
            return ledger.Spend(Holding::eDiamond, 0, price);
        // Outside the novice week a sign-in plane is sold for gold like any other.
        case Unlock::eGold:
        case Unlock::eSignIn:
            return ledger.Spend(Holding::eGold, 0, price);
        case Unlock::eWeekCoins:
            return ledger.Spend(Holding::eGoods, GoodsKey(ItemRow::eWeekCoin), price);
        default:
            throw Refusal(ServerError::eNoSuchThing, "not for sale here");
    }
}

template <class Column>
int RowOf(const Call& call, Column table, uint32_t index) {
    if (index >= static_cast<uint32_t>(call.tables.RowCount(table))) throw Refusal(ServerError::eNoSuchThing);
    return static_cast<int>(index);
}

PlaneTcp::RespBuyPlane BuyPlane(Call& call, const PlaneTcp::ReqBuyPlane& request) {
    const int plane = RowOf(call, tables::Plane::kTable, request.planeindex());
    Ledger& ledger = call.ledger;
    if (ledger.Balance(Holding::ePlane, plane) > 0) throw Refusal(ServerError::eAlreadyOwned);
    PayFor(ledger, static_cast<Unlock>(call.tables.Read(tables::Plane::Unlock, plane)),
           call.tables.Read(tables::Plane::Price, plane));
    ledger.SetLevel(Holding::ePlane, plane, 1);
    PlaneTcp::RespBuyPlane reply;
    reply.set_gold(static_cast<uint32_t>(ledger.Balance(Holding::eGold)));
    reply.set_diamond(static_cast<uint32_t>(ledger.Balance(Holding::eDiamond)));
    return reply;
}

/// The client sends this for gem pilots; a pilot of another price is booked the same way if it comes.
PlaneTcp::RespBuyPilot BuyPilot(Call& call, const PlaneTcp::ReqBuyPilot& request) {
    const int pilot = RowOf(call, tables::Pilot::kTable, request.index());
    Ledger& ledger = call.ledger;
    if (ledger.Balance(Holding::ePilot, pilot) > 0) throw Refusal(ServerError::eAlreadyOwned);
    PayFor(ledger, static_cast<Unlock>(call.tables.Read(tables::Pilot::Unlock, pilot)),
           call.tables.Read(tables::Pilot::Price, pilot));
    ledger.SetLevel(Holding::ePilot, pilot, 1);
    PlaneTcp::RespBuyPilot reply;
    reply.set_diamond(static_cast<uint32_t>(ledger.Balance(Holding::eDiamond)));
    return reply;
}

/// Level by level, gold and the pilot's own badges; the client takes both by itself after the reply.
PlaneTcp::RespUpgradePilot UpgradePilot(Call& call, const PlaneTcp::ReqUpgradePilot& request) {
    const int pilot = RowOf(call, tables::Pilot::kTable, request.index());
    Ledger& ledger = call.ledger;
    const int64_t level = ledger.Balance(Holding::ePilot, pilot);
    if (level == 0) throw Refusal(ServerError::eNoSuchThing, "the pilot is not owned");
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    if (static_cast<int>(record.stage().chapter()) < kPilotUpgradeStage) throw Refusal(ServerError::eNotUnlocked);
    const int64_t target = level + request.addlevel();
    if (request.addlevel() < 1 || target - 1 > call.tables.RowCount(tables::PilotUpgrade::kTable)) {
        throw Refusal(ServerError::eLimitReached);
    }
    // Each level is raised only while it is no higher than the rank level, which the record counts from 0: a pilot
    // never passes the rank level shown.
    if (target > int64_t{record.level()} + 1) throw Refusal(ServerError::eNotUnlocked, "the rank is too low");
    const RowRef badge = call.tables.Read(tables::Pilot::Material, pilot);
    const int64_t material = int64_t{badge.table} * 10000 + badge.row;
    for (int64_t step = level; step < target; ++step) {
        const int row = static_cast<int>(step - 1);
        ledger.Spend(Holding::eGold, 0, call.tables.Read(tables::PilotUpgrade::Gold, row));
        ledger.Spend(Holding::eGoods, material, call.tables.Read(tables::PilotUpgrade::Material, row));
    }
    ledger.SetLevel(Holding::ePilot, pilot, target);
    PlaneTcp::RespUpgradePilot reply;
    reply.set_gold(static_cast<uint32_t>(ledger.Balance(Holding::eGold)));
    return reply;
}

/// The record's talent levels by TalentType, with a level for every row of the table.
std::vector<int> TalentLevels(const Call& call, const PlaneTcp::Person& record) {
    std::vector<int> levels(call.tables.RowCount(tables::Talent::kTable), 0);
    const Talent& talent = record.talent();
    for (int i = 0; i < talent.index_size() && i < talent.level_size(); ++i) {
        if (talent.index(i) < levels.size()) levels[talent.index(i)] = static_cast<int>(talent.level(i));
    }
    return levels;
}

/// Every level bought moves the ladder one step, whichever talent it went to; the step's row prices the next one.
PlaneTcp::RespUpgradeTalent UpgradeTalent(Call& call, const PlaneTcp::ReqUpgradeTalent&) {
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    std::vector<int> levels = TalentLevels(call, record);
    int step = 0;
    for (const int level : levels) step += level;
    if (step >= call.tables.RowCount(tables::TalentUpgrade::kTable)) throw Refusal(ServerError::eLimitReached);
    // The record counts ranks from 0, and the ladder, as the talent page does, from 1.
    const int rank = static_cast<int>(record.level()) + 1;
    if (call.tables.Read(tables::TalentUpgrade::Rank, step) > std::min(kHighestTalentRank, rank)) {
        throw Refusal(ServerError::eNotUnlocked);
    }

    TalentDraw draw;
    for (size_t type = 0; type < levels.size(); ++type) {
        draw.talents.push_back({static_cast<TalentType>(type), levels[type],
                                call.tables.Read(tables::Talent::MaxLevel, static_cast<int>(type))});
    }
    draw.nextStep = call.tables.Read(tables::TalentUpgrade::NextStep, step).row;
    draw.isTimeCollectOpen = static_cast<int>(record.stage().chapter()) >= kTimeCollectStage;
    // Seeded by the player and the step, so that the same ladder gives every player a draw of their own.
    engine::RandomSource random(call.Seed(std::hash<std::string>{}(call.account.uuid) ^
                                          (static_cast<uint64_t>(step) << 32) ^ static_cast<uint64_t>(call.nowMillis)));
    const std::optional<TalentType> drawn = draw.Draw(random);
    if (!drawn) throw Refusal(ServerError::eLimitReached);

    const int gold = call.tables.Read(tables::TalentUpgrade::Gold, step);
    call.ledger.Spend(Holding::eGold, 0, gold);
    ++levels[static_cast<size_t>(*drawn)];
    Talent& talent = *record.mutable_talent();
    talent.Clear();
    for (size_t type = 0; type < levels.size(); ++type) {
        talent.add_index(static_cast<uint32_t>(type));
        talent.add_level(static_cast<uint32_t>(levels[type]));
    }
    Accounts::SaveRecord(call.db, call.account.uuid, record);

    PlaneTcp::RespUpgradeTalent reply;
    reply.set_talentindex(static_cast<uint32_t>(*drawn));
    reply.set_gold(static_cast<uint32_t>(gold));
    return reply;
}

/// The plane and the pilot that fly are the player's choice, of those owned.
PlaneTcp::RespChangePlane ChangePlane(Call& call, const PlaneTcp::ReqChangePlane& request) {
    if (call.ledger.Balance(Holding::ePlane, request.planeindex()) == 0) throw Refusal(ServerError::eNoSuchThing);
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    record.set_curplaneindex(request.planeindex());
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    return {};
}

PlaneTcp::RespChangePilot ChangePilot(Call& call, const PlaneTcp::ReqChangePilot& request) {
    if (call.ledger.Balance(Holding::ePilot, request.index()) == 0) throw Refusal(ServerError::eNoSuchThing);
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    record.set_curpilotindex(request.index());
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    return {};
}

const Registration kChangePlane(PlaneTcp::ChangePlane, &ChangePlane);
const Registration kChangePilot(PlaneTcp::ChangePilot, &ChangePilot);
const Registration kBuyPlane(PlaneTcp::BuyPlane, &BuyPlane);
const Registration kBuyPilot(PlaneTcp::BuyPilot, &BuyPilot);
const Registration kUpgradePilot(PlaneTcp::UpgradePilot, &UpgradePilot);
const Registration kUpgradeTalent(PlaneTcp::UpgradeTalent, &UpgradeTalent);

}  // namespace
}  // namespace backend
