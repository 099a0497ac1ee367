// The idle-time reward (18): the client works out the gold and materials that its time away brought and grants them
// itself; the server holds the time of the last claim and takes a claim only within what that time can give, at the
// player's own gold rate, up to the cap, doubled only after a spent ticket or a watched advert (130).

#include "backend/handlers/OfflineReward.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ItemRows.h"
#include "backend/handlers/LackGold.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/NewPlayer.h"
#include "backend/ledger/TaskKinds.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Advertisements.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "protocol/tcp/session/Person.pb.h"

namespace backend {
namespace {

constexpr std::string_view kLastClaim = "offline.lastClaimMillis";
constexpr std::string_view kTicketSpent = "offline.ticketSpent";
constexpr std::string_view kAdvertWatched = "offline.advertWatched";
/// The rewarded adverts reported today, for the idle reward's doubling and the battle's master supply alike.
constexpr std::string_view kAdvertsToday = "day.adverts.watched";
/// The game sets no number of its own: the master supply comes once a battle, and the idle reward's video at any
/// claim of a minute's gold. A hundred adverts of 15 to 30 s each are 25 to 50 minutes of adverts alone, beside a
/// battle of some minutes for each master supply: more than a day of stamina's battles and claims bring.
constexpr int64_t kMostAdvertsADay = 100;

constexpr int64_t kCapHours = 8;
constexpr int64_t kCapHoursWithCard = 24;
/// The device's clock may run a little ahead of the server's.
constexpr int64_t kClockSlackSeconds = 60;

enum Mode : uint32_t { ePlain = 0, eByTicket = 1, eByAdvert = 2 };

constexpr ItemRow kMaterials[] = {ItemRow::eMaterialWeapon, ItemRow::eMaterialArmor, ItemRow::eMaterialChip,
                                  ItemRow::eMaterialWingman, ItemRow::eMaterialSkill};

bool IsMaterial(uint32_t itemId) {
    return std::any_of(std::begin(kMaterials), std::end(kMaterials),
                       [itemId](ItemRow row) { return GoodsKey(row) == static_cast<int64_t>(itemId); });
}

bool CardActive(const Ledger& ledger, const char* bought, const char* forever, int64_t nowMillis) {
    return IsCardActive(ledger.Counter(bought), ledger.Counter(forever), nowMillis);
}

/// What the time away can give: the gold of its whole minutes and a material for each whole hour, as the client
/// counts them, raised by half with the honour card. No gold before a whole minute, as the client counts none.
struct Allowance {
    int64_t gold = 0;
    int64_t materials = 0;
};

/// The player's gold a minute, the honour card's raise and the cap, in seconds.
struct Rate {
    float perMinute = 0.f;
    float multiplier = 1.f;
    int64_t capSeconds = 0;
};

Rate RateOf(Call& call) {
    const Ledger& ledger = call.ledger;
    const int64_t capHours =
        CardActive(ledger, counters::kDiscountCardBought, counters::kDiscountCardForever, call.nowMillis)
            ? kCapHoursWithCard
            : kCapHours;
    return {.perMinute = LackShopPerMinute(call.tables, Accounts::LoadRecord(call.db, call.account.uuid)),
            .multiplier = CardActive(ledger, counters::kHonourCardBought, counters::kHonourCardForever, call.nowMillis)
                              ? 1.5f
                              : 1.f,
            .capSeconds = capHours * 3600};
}

Allowance AllowanceFor(const Rate& rate, int64_t seconds) {
    const int64_t hours = seconds / 3600;
    const int64_t minutes = hours * 60 + seconds % 3600 / 60;
    Allowance allowance;
    if (minutes > 0) {
        allowance.gold =
            static_cast<int64_t>(std::ceil(rate.multiplier * (rate.perMinute * static_cast<float>(minutes)))) + 1;
    }
    allowance.materials = static_cast<int64_t>(rate.multiplier * static_cast<float>(hours));
    return allowance;
}

/// The seconds since the last claim, with the device's slack, up to the cap. Before the first claim the whole cap has
/// gathered, as the client counts it.
int64_t SecondsAway(const Call& call, const Rate& rate) {
    const int64_t last = call.ledger.Counter(kLastClaim);
    const int64_t elapsed = last <= 0 ? rate.capSeconds : (call.nowMillis - last) / 1000 + kClockSlackSeconds;
    return std::clamp<int64_t>(elapsed, 0, rate.capSeconds);
}

/// The whole minutes of time away that a claim takes: the fewest whose allowance holds its gold and its materials.
int64_t SecondsTaken(const Rate& rate, const RewardItems& rewards, int64_t times, int64_t away) {
    int64_t materials = 0;
    for (const GoodsItem& goods : rewards.goods()) materials += goods.count();
    for (int64_t seconds = 60; seconds <= away; seconds += 60) {
        const Allowance allowance = AllowanceFor(rate, seconds);
        if (allowance.gold * times >= rewards.gold() && allowance.materials * times >= materials) return seconds;
    }
    return away;
}

/// The claim's doubling must follow its ticket or advert; each allows one doubled claim.
int64_t TimesOf(Ledger& ledger, uint32_t mode) {
    switch (mode) {
        case ePlain:
            return 1;
        case eByTicket:
            if (ledger.Counter(kTicketSpent) == 0) throw Refusal(ServerError::eBadRequest, "no ticket was spent");
            ledger.SetCounter(kTicketSpent, 0);
            return 2;
        case eByAdvert:
            if (ledger.Counter(kAdvertWatched) == 0) throw Refusal(ServerError::eBadRequest, "no advert was watched");
            ledger.SetCounter(kAdvertWatched, 0);
            return 2;
        default:
            throw Refusal(ServerError::eBadRequest, "no such way to claim");
    }
}

/// Only gold and the five materials, each count within what the time away gives.
void CheckClaim(const RewardItems& rewards, const Allowance& allowance, int64_t times) {
    if (rewards.diamond() != 0 || rewards.equipments_size() != 0 || rewards.cns_size() != 0 ||
        rewards.cannonarray_size() != 0 || !rewards.getplaneindex().empty() || !rewards.getpilotindex().empty()) {
        throw Refusal(ServerError::eBadRequest, "the idle reward is gold and materials");
    }
    if (rewards.gold() == 0) throw Refusal(ServerError::eNotUnlocked, "nothing has gathered yet");
    if (static_cast<int64_t>(rewards.gold()) > allowance.gold * times)
        throw Refusal(ServerError::eBadRequest, fmt::format("at most {} gold has gathered", allowance.gold * times));
    int64_t materials = 0;
    for (const GoodsItem& goods : rewards.goods()) {
        if (!IsMaterial(goods.itemid())) throw Refusal(ServerError::eBadRequest, "not a material of the idle reward");
        materials += goods.count();
    }
    if (materials > allowance.materials * times)
        throw Refusal(ServerError::eBadRequest,
                      fmt::format("at most {} materials have gathered", allowance.materials * times));
}

PlaneTcp::RespGetOfflineTimeRewards GetOfflineTimeRewards(Call& call,
                                                          const PlaneTcp::ReqGetOfflineTimeRewards& request) {
    const Rate rate = RateOf(call);
    const int64_t away = SecondsAway(call, rate);
    const int64_t times = TimesOf(call.ledger, request.getrewardmode());
    CheckClaim(request.rewards(), AllowanceFor(rate, away), times);
    call.ledger.Grant(request.rewards());
    // The next claim counts from now, or from as far past it as this one took of the device's slack: a slack counted
    // afresh at every claim paid a minute's gold for each claim made a second apart.
    const int64_t last = call.ledger.Counter(kLastClaim);
    const int64_t taken = SecondsTaken(rate, request.rewards(), times, away);
    const int64_t counted = last <= 0 ? call.nowMillis : std::max(call.nowMillis, last + taken * 1000);
    call.ledger.SetCounter(kLastClaim, counted);
    call.ledger.TaskEvent(TaskKind::ePatrol);
    PlaneTcp::RespGetOfflineTimeRewards reply;
    reply.set_lastgettimestamp(static_cast<uint64_t>(counted));
    *reply.mutable_rewards() = request.rewards();
    return reply;
}

/// A rewarded advert was watched to its end; the next idle-time claim may be doubled by it, a bounded number a day.
PlaneTcp::RespWatchAdVideo WatchAdVideo(Call& call, const PlaneTcp::ReqWatchAdVideo&) {
    const int64_t watched = call.ledger.Counter(kAdvertsToday);
    if (watched >= kMostAdvertsADay) throw Refusal(ServerError::eLimitReached, "no more adverts today");
    call.ledger.SetCounter(kAdvertsToday, watched + 1);
    call.ledger.SetCounter(kAdvertWatched, 1);
    call.ledger.TaskEvent(TaskKind::eAdvert);
    return {};
}

const Registration kOfflineTimeRewards(PlaneTcp::GetOfflineTimeRewards, &GetOfflineTimeRewards);
const Registration kWatchAdVideo(PlaneTcp::WatchAdVideo, &WatchAdVideo);

}  // namespace

void AllowDoubledByTicket(Ledger& ledger) {
    ledger.SetCounter(kTicketSpent, 1);
}

void PutOfflineClaim(const Ledger& ledger, PlaneTcp::Person& record) {
    const int64_t last = ledger.Counter(kLastClaim);
    auto& stamp = *record.mutable_timerecords()->mutable_offlinerewardtime();
    stamp.set_seconds(last / 1000);
    stamp.set_nanos(static_cast<int32_t>(last % 1000 * 1'000'000));
}

}  // namespace backend
