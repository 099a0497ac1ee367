// The endless mode's entries (195) and sweeps (205), and the campaign's sweeps (62). The client pays them by itself
// and only reports them, so they are booked here the same way: 50 gems, or one of the day's entries and 5 stamina.

#include "backend/core/Handlers.h"
#include "backend/ledger/Allowances.h"
#include "backend/ledger/Ledger.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Endless.pb.h"
#include "protocol/tcp/battle/Sweeps.pb.h"

namespace backend {
namespace {

constexpr int64_t kEntryGems = 50;
constexpr int64_t kEntryStamina = 5;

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
    PayEntry(call.ledger, request.usediamond());
    PlaneTcp::RespEndlessEnterNew reply;
    PutCounts(call.ledger, reply);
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
const Registration kUploadEndlessSweep(PlaneTcp::UploadEndlessSweep, &UploadEndlessSweep);
const Registration kUploadSweepData(PlaneTcp::UploadSweepData, &UploadSweepData);

}  // namespace
}  // namespace backend
