// The growth funds' sale and the claim of their steps (74). The server keeps which funds a player bought and which
// steps were paid, so neither the bought flags nor the claimed steps of the client's record count.
#include "backend/sales/GrowthFunds.h"

#include <string>
#include <vector>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PersonComposer.h"
#include "data/table/DataSets.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/GrowthFund.h"
#include "tables/VeteranFund.h"

namespace backend::growth_funds {
namespace {

/// A fund is the rows of one of the two step tables with one value of its Fund column.
struct FundSteps {
    TableId table;
    Column<int> rank;
    Column<int> gems;
    Column<int> kind;
    int type;  // 1 or 2
};

FundSteps StepsOf(int chargeType) {
    const bool older = chargeType == kFund1 || chargeType == kFund2;
    const int type = chargeType == kFund1 || chargeType == kFund3 ? 1 : 2;
    if (older)
        return {tables::GrowthFund::kTable, tables::GrowthFund::Rank, tables::GrowthFund::Gems,
                tables::GrowthFund::Fund, type};
    return {tables::VeteranFund::kTable, tables::VeteranFund::Rank, tables::VeteranFund::Gems,
            tables::VeteranFund::Fund, type};
}

std::string BoughtCounter(int chargeType) {
    return "growthFund.bought." + std::to_string(chargeType);
}

std::string ClaimedCounter(const FundSteps& steps, int row) {
    return "growthFund.claimed." + std::to_string(steps.table.number) + "." + std::to_string(row);
}

bool IsClaimed(const Ledger& ledger, const FundSteps& steps, int row) {
    return ledger.Counter(ClaimedCounter(steps, row)) != 0;
}

/// True also for a fund without steps.
bool IsClaimedAll(const Ledger& ledger, const DataSets& tables, int chargeType) {
    const FundSteps steps = StepsOf(chargeType);
    for (int row = 0; row < tables.RowCount(steps.table); ++row) {
        if (tables.Read(steps.kind, row) == steps.type && !IsClaimed(ledger, steps, row)) return false;
    }
    return true;
}

/// Type-1 steps then type-2 steps, in table order, as the client lays out its lists.
std::string ClaimedBits(const Ledger& ledger, const DataSets& tables, int firstFund, int secondFund) {
    std::string bits;
    for (const int fund : {firstFund, secondFund}) {
        const FundSteps steps = StepsOf(fund);
        for (int row = 0; row < tables.RowCount(steps.table); ++row) {
            if (tables.Read(steps.kind, row) == steps.type) bits += IsClaimed(ledger, steps, row) ? '1' : '0';
        }
    }
    return bits;
}

/// The fund that a step of this type is claimed from: the one the player bought, and of the two firsts, fund 1 while
/// it has steps left, as the fund's list shows them.
int FundOfClaim(const Ledger& ledger, const DataSets& tables, uint32_t type) {
    if (type == 1) {
        if (IsBought(ledger, kFund1) && (!IsClaimedAll(ledger, tables, kFund1) || !IsBought(ledger, kFund3)))
            return kFund1;
        if (IsBought(ledger, kFund3)) return kFund3;
    } else if (type == 2) {
        if (IsBought(ledger, kFund2)) return kFund2;
        if (IsBought(ledger, kFund4)) return kFund4;
    } else {
        throw Refusal(ServerError::eBadRequest, "no such growth fund");
    }
    throw Refusal(ServerError::eNotUnlocked, "the growth fund is not bought");
}

PlaneTcp::RespGetGrowthFundReward GetGrowthFundReward(Call& call, const PlaneTcp::ReqGetGrowthFundReward& request) {
    Ledger& ledger = call.ledger;
    const FundSteps steps = StepsOf(FundOfClaim(ledger, call.tables, request.type()));
    if (request.index() >= static_cast<uint32_t>(call.tables.RowCount(steps.table)))
        throw Refusal(ServerError::eBadRequest, "no such step");
    const int row = static_cast<int>(request.index());
    if (call.tables.Read(steps.kind, row) != steps.type)
        throw Refusal(ServerError::eBadRequest, "the step is of the other fund");
    // The record counts ranks from 0, as the client's rank level does; a step pays from one level below its own.
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    if (int64_t{record.level()} < int64_t{call.tables.Read(steps.rank, row)} - 1)
        throw Refusal(ServerError::eNotUnlocked, "the rank has not reached the step");
    if (IsClaimed(ledger, steps, row)) throw Refusal(ServerError::eAlreadyClaimed);
    ledger.SetCounter(ClaimedCounter(steps, row), call.nowMillis);

    const int gems = call.tables.Read(steps.gems, row);
    if (gems < 0) throw Refusal(ServerError::eBadRequest, "the step's gems do not read");
    ledger.Grant(Holding::eDiamond, 0, gems);
    PlaneTcp::RespGetGrowthFundReward reply;
    reply.mutable_rewarditems()->set_diamond(static_cast<uint32_t>(gems));
    return reply;
}

// A step is paid once ever, so a request for the same step is the same request, and a lost reply is given again.
const Registration kGetGrowthFundReward(PlaneTcp::GetGrowthFundReward, &GetGrowthFundReward, {.once = true});

}  // namespace

bool IsFund(int chargeType) {
    return chargeType == kFund1 || chargeType == kFund2 || chargeType == kFund3 || chargeType == kFund4;
}

bool IsBought(const Ledger& ledger, int chargeType) {
    return ledger.Counter(BoughtCounter(chargeType)) != 0;
}

void Book(Ledger& ledger, const DataSets& tables, int chargeType) {
    const bool first = chargeType == kFund1 || chargeType == kFund3;
    const int one = first ? kFund1 : kFund2;
    const int other = first ? kFund3 : kFund4;
    if (IsBought(ledger, one) || IsBought(ledger, other))
        throw Refusal(ServerError::eAlreadyClaimed, "a growth fund of this place was bought before");
    if (!first && !(IsBought(ledger, kFund1) && IsClaimedAll(ledger, tables, kFund1)) &&
        !(IsBought(ledger, kFund3) && IsClaimedAll(ledger, tables, kFund3)))
        throw Refusal(ServerError::eNotUnlocked, "the first growth fund is not fully claimed");
    ledger.SetCounter(BoughtCounter(chargeType), ledger.NowMillis());
}

void Put(const Ledger& ledger, const DataSets& tables, PlaneTcp::Person& person) {
    UD ud = ReadUd(person);
    ud.set_paylevelfundtag(IsBought(ledger, kFund1));
    ud.set_paylevelfundtag2(IsBought(ledger, kFund2));
    ud.set_paynewlevelfundtag(IsBought(ledger, kFund3));
    ud.set_paynewlevelfundtag2(IsBought(ledger, kFund4));
    ud.set_levelfundgetbits(ClaimedBits(ledger, tables, kFund1, kFund2));
    ud.set_newlevelfundgetbits(ClaimedBits(ledger, tables, kFund3, kFund4));
    WriteUd(person, ud);
}

}  // namespace backend::growth_funds
