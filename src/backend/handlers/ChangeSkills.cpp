// A new roll of a battle's skill offer (80), paid with a movie ticket or an advertisement. The roll itself is the
// client's; the server takes the ticket, or counts the advertisement towards the day's task, a bounded number of
// times a day, since it cannot see that a video was watched.

#include "backend/core/Handlers.h"
#include "backend/handlers/ItemRows.h"
#include "backend/handlers/Sweeps.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/TaskKinds.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Advertisements.pb.h"

namespace backend {
namespace {

enum Payment : uint32_t { eAdvert = 0, eTicket = 1 };
constexpr std::string_view kAdvertsToday = "day.changeSkills.adverts";
/// More advertised rolls than a day of battles offers.
constexpr int64_t kMostAdvertsADay = 30;

PlaneTcp::RespChangeSkills ChangeSkills(Call& call, const PlaneTcp::ReqChangeSkills& request) {
    Ledger& ledger = call.ledger;
    PlaneTcp::RespChangeSkills reply;
    switch (request.type()) {
        case eTicket: {
            const int64_t ticket = GoodsKey(ItemRow::eMovieTicket);
            ledger.Spend(Holding::eGoods, ticket, 1);
            GoodsItem& spent = *reply.mutable_reduce()->add_goods();
            spent.set_itemid(static_cast<uint32_t>(ticket));
            spent.set_count(1);
            break;
        }
        case eAdvert: {
            const int64_t seen = ledger.Counter(kAdvertsToday);
            if (seen >= kMostAdvertsADay) throw Refusal(ServerError::eLimitReached, "no more rolls for adverts today");
            ledger.SetCounter(kAdvertsToday, seen + 1);
            ledger.TaskEvent(TaskKind::eAdvert);
            break;
        }
        default:
            throw Refusal(ServerError::eBadRequest, "a roll is paid with a ticket or an advertisement");
    }
    return reply;
}

const Registration kChangeSkills(PlaneTcp::ChangeSkills, &ChangeSkills, {.once = true, .identity = &RepeatIdentity});

}  // namespace
}  // namespace backend
