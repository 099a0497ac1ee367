// The timed-login supplies (34): the noon and the evening supply of the calendar, each claimed once a day, and only
// while its hours run. The shop's free gift (25): the calendar's gift of the day, claimed once a server day.

#include "backend/handlers/TimedLogin.h"

#include <fmt/format.h>

#include "backend/calendar/Calendar.h"
#include "backend/calendar/EventKinds.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PersonComposer.h"
#include "backend/ledger/TaskKinds.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "protocol/tcp/session/Person.pb.h"

namespace backend {
namespace {

/// The request's index, 0 noon and 1 night, is the calendar row's slot less one.
constexpr int kSlots = 2;
/// When the day's free gift was claimed, or 0 before its claim.
constexpr std::string_view kGiftClaim = "day.loginGift";

/// The day's claim of a supply: when it was claimed, or 0 before its claim.
std::string ClaimCounter(int index) {
    return fmt::format("day.timedLogin.{}", index);
}

/// Grants what a calendar run's record holds, and writes it into the reply's rewards.
void GrantRecord(Call& call, const KAC& record, RewardItems& reward) {
    reward.set_gold(record.gold());
    reward.set_diamond(record.diamond());
    *reward.mutable_goods() = record.goods();
    call.ledger.Grant(reward);
}

PlaneTcp::RespGetTimedLoginReward GetTimedLoginReward(Call& call, const PlaneTcp::ReqGetTimedLoginReward& request) {
    if (request.index() >= kSlots) throw Refusal(ServerError::eNoSuchThing, "no such supply");
    const int index = static_cast<int>(request.index());
    if (call.ledger.Counter(ClaimCounter(index)) != 0) throw Refusal(ServerError::eAlreadyClaimed, "claimed today");
    for (const EventRun& run : call.Events().Running(events::kTimedLogin, call.Moment())) {
        if (run.row->IntParam("slot") != index + 1 || !run.record) continue;
        if (call.nowMillis < run.startMillis || call.nowMillis >= run.endMillis) continue;
        PlaneTcp::RespGetTimedLoginReward reply;
        GrantRecord(call, run.Record<KAC>(), *reply.mutable_reward());
        call.ledger.SetCounter(ClaimCounter(index), call.nowMillis);
        return reply;
    }
    throw Refusal(ServerError::eNotUnlocked, "the supply's hours are not now");
}

PlaneTcp::RespGetLoginGiftReward GetLoginGiftReward(Call& call, const PlaneTcp::ReqGetLoginGiftReward&) {
    if (call.ledger.Counter(kGiftClaim) != 0) throw Refusal(ServerError::eAlreadyClaimed, "claimed today");
    for (const EventRun& run : call.Events().Running(events::kLoginGift, call.Moment())) {
        if (!run.record) continue;
        PlaneTcp::RespGetLoginGiftReward reply;
        GrantRecord(call, run.Record<KAC>(), *reply.mutable_rewards());
        call.ledger.SetCounter(kGiftClaim, call.nowMillis);
        call.ledger.TaskEvent(TaskKind::eFreeGift);
        reply.set_currentdayovertime(static_cast<uint64_t>(CalendarAt(call.nowMillis).dayOverMillis));
        return reply;
    }
    throw Refusal(ServerError::eNotUnlocked, "no free gift today");
}

const Registration kTimedLogin(PlaneTcp::GetTimedLoginReward, &GetTimedLoginReward);
const Registration kLoginGift(PlaneTcp::GetLoginGiftReward, &GetLoginGiftReward);

}  // namespace

void PutTimedLoginClaims(Call& call, PlaneTcp::Person& person) {
    UD ud = ReadUd(person);
    // The client takes a claim time within the supply's hours today as claimed, as it keeps its own.
    if (const int64_t noon = call.ledger.Counter(ClaimCounter(0)); noon > 0)
        ud.set_timinglogintimestamp1(static_cast<uint64_t>(noon));
    if (const int64_t night = call.ledger.Counter(ClaimCounter(1)); night > 0)
        ud.set_timinglogintimestamp2(static_cast<uint64_t>(night));
    WriteUd(person, ud);
    // The day's free gift, so that a device that never heard the answer offers it no more.
    if (const int64_t gift = call.ledger.Counter(kGiftClaim); gift > 0) {
        auto& stamp = *person.mutable_timerecords()->mutable_logingifttimestamp();
        stamp.set_seconds(gift / 1000);
        stamp.set_nanos(static_cast<int32_t>(gift % 1000 * 1'000'000));
    }
}

}  // namespace backend
