#include "backend/sales/PiggyBanks.h"

#include <algorithm>
#include <string>

#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/sales/ServerOffers.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"

namespace backend::piggy_banks {
namespace {

constexpr int64_t kMostBanks = 10;
constexpr int64_t kMostGrowth = 10;

std::string SoldCounter(uint64_t run) {
    return "piggy.sold." + std::to_string(run);
}

std::string GatheredCounter(uint64_t run) {
    return "piggy.gathered." + std::to_string(run);
}

struct HeldBank {
    EventRun run;
    PiggyBankData bank;
};

/// The k-th bank of a run: the record's, each later one `grow` times the one before, with the next pay id.
std::optional<HeldBank> Held(Call& call) {
    for (const EventRun& run : call.Events().Running(events::kPiggyBank, call.Moment())) {
        if (!run.record || !run.row) continue;
        const auto& first = run.Record<PiggyBankData>();
        const int64_t banks = std::clamp<int64_t>(run.row->IntParam("banks", 1), 1, kMostBanks);
        const int64_t grow = std::clamp<int64_t>(run.row->IntParam("grow", 1), 1, kMostGrowth);
        const int64_t sold = call.ledger.Counter(SoldCounter(run.Id()));
        if (sold < 0 || sold >= banks || first.payid() == 0) continue;
        int64_t base = first.basediamond();
        int64_t cap = std::max<int64_t>(first.maxdiamond(), base);
        for (int64_t k = 0; k < sold; ++k) {
            base *= grow;
            cap *= grow;
        }
        const int64_t gathered = std::clamp<int64_t>(call.ledger.Counter(GatheredCounter(run.Id())), 0, cap - base);
        HeldBank held{run, {}};
        held.bank.set_payid(static_cast<uint32_t>(first.payid() + sold));
        held.bank.set_basediamond(static_cast<uint32_t>(base));
        held.bank.set_maxdiamond(static_cast<uint32_t>(cap));
        held.bank.set_curdiamond(static_cast<uint32_t>(base + gathered));
        // Only a full bank has an end time: its offer runs to the end of its run. A bank that still fills has none,
        // and the game shows the gems that it holds.
        if (base + gathered >= cap) held.bank.set_endtime(run.endMillis);
        return held;
    }
    return std::nullopt;
}

/// The bank's product sells the gems that it held, and its run's next bank takes its place: the run of the bank
/// sold, though a new week may have begun before the order came.
void BookSale(Call& call, const ServerOffer& offer) {
    call.ledger.SetCounter(SoldCounter(offer.runId), call.ledger.Counter(SoldCounter(offer.runId)) + 1);
    call.ledger.SetCounter(GatheredCounter(offer.runId), 0);
}

std::vector<ServerOffer> BankOffer(Call& call) {
    const std::optional<HeldBank> held = Held(call);
    if (!held) return {};
    ServerOffer offer;
    offer.pack.set_payid(held->bank.payid());
    offer.pack.set_diamond(held->bank.curdiamond());
    offer.runId = held->run.Id();
    offer.sold = &BookSale;
    return {offer};
}

PlaneTcp::RespGetPiggyBankData GetPiggyBankData(Call& call, const PlaneTcp::ReqGetPiggyBankData&) {
    PlaneTcp::RespGetPiggyBankData reply;
    if (const std::optional<PiggyBankData> bank = Current(call)) *reply.mutable_piggybankdata() = *bank;
    return reply;
}

const OfferSourceRegistration kBankOffer(&BankOffer);
const Registration kGetPiggyBankData(PlaneTcp::GetPiggyBankData, &GetPiggyBankData);

}  // namespace

std::optional<PiggyBankData> Current(Call& call) {
    std::optional<HeldBank> held = Held(call);
    if (!held) return std::nullopt;
    return std::move(held->bank);
}

void Fill(Call& call) {
    const std::optional<HeldBank> held = Held(call);
    if (!held || !held->run.row) return;
    const int64_t perBattle = std::max<int64_t>(0, held->run.row->IntParam("perBattle", 0));
    const int64_t room = int64_t{held->bank.maxdiamond()} - held->bank.curdiamond();
    if (perBattle == 0 || room <= 0) return;
    const std::string counter = GatheredCounter(held->run.Id());
    call.ledger.SetCounter(counter, call.ledger.Counter(counter) + std::min(perBattle, room));
}

}  // namespace backend::piggy_banks
