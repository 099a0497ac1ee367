// The week's sign-in: a day signed (56) and a chest of the days signed (60). The server keeps the whole state and
// login reports it, so that an upload never changes it: this week's days as a week counter, the cycle's days, chests
// and newcomer mark as counters of their own, renewed at the first request of a new week, and each day's draw.

#include "backend/handlers/SignIn.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PersonComposer.h"
#include "backend/ledger/RewardDraws.h"
#include "backend/world/CampaignStages.h"
#include "data/table/DataSets.h"
#include "engine/core/base/RandomSource.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Item.h"
#include "tables/Plane.h"
#include "tables/SignIn.h"
#include "tables/Stage.h"

namespace backend {
namespace {

constexpr int kNewcomerRow = 0;
constexpr int kNormalRow = 1;
constexpr int kDaysInWeek = 7;
constexpr int kChoiceFactor = 10;
/// The newcomer's chests: when all three are claimed, the next week starts the later cycles.
constexpr int kAllNewcomerChests = 0b111;

constexpr const char* kWeekDays = "week.signIn.days";
constexpr const char* kCycleDays = "signIn.cycleDays";
constexpr const char* kChests = "signIn.chests";
constexpr const char* kNewcomerOver = "signIn.newcomerOver";
/// The end of the week that the cycle's state was last renewed for.
constexpr const char* kStateWeek = "signIn.week";

std::string ChoiceCounter(int day) {
    return fmt::format("week.signIn.choice.{}", day);
}

int Value(const DataLinkList& link, size_t index) {
    return index < link.values.size() ? link.values[index] : 0;
}

struct Chest {
    int goal;
    DataLinkList link;
};

std::vector<Chest> ChestsOf(const DataSets& tables, bool newcomerOver) {
    std::vector<Chest> chests;
    const int row = newcomerOver ? kNormalRow : kNewcomerRow;
    for (const DataLinkList& link : tables.Links(tables::SignIn::kTable, row)) {
        const int goal = Value(link, 2);
        if (newcomerOver ? goal >= 1 : goal > 0) chests.push_back({goal, link});
    }
    return chests;
}

std::vector<DataLinkList> CandidatesOf(const DataSets& tables, int day) {
    std::vector<DataLinkList> candidates;
    for (const DataLinkList& link : tables.Links(tables::SignIn::kTable, kNormalRow)) {
        if (Value(link, 2) < 1 && Value(link, 1) == day) candidates.push_back(link);
    }
    return candidates;
}

/// A new week clears the week's days, and the cycle too when it is a later one or the newcomer has claimed all
/// three chests, which ends the newcomer's cycle. A newcomer who owns the cycle's plane before signing goes to the
/// later cycles at once, as the client does.
void Renew(Call& call) {
    Ledger& ledger = call.ledger;
    const int64_t week = CalendarAt(call.nowMillis).weekOverMillis;
    const int64_t stored = ledger.Counter(kStateWeek);
    if (stored != 0 && stored < week) {
        const bool over = ledger.Counter(kNewcomerOver) != 0;
        if (over || (ledger.Counter(kChests) & kAllNewcomerChests) == kAllNewcomerChests) {
            ledger.SetCounter(kCycleDays, 0);
            ledger.SetCounter(kChests, 0);
            ledger.SetCounter(kNewcomerOver, 1);
        }
    }
    ledger.SetCounter(kStateWeek, week);
    if (ledger.Counter(kNewcomerOver) != 0 || ledger.Counter(kCycleDays) != 0) return;
    const std::vector<Chest> chests = ChestsOf(call.tables, false);
    for (size_t i = 0; i < chests.size(); ++i) {
        if (chests[i].link.table != tables::Plane::kNumber) continue;
        if ((ledger.Counter(kChests) & (1 << i)) == 0 && ledger.Balance(Holding::ePlane, chests[i].link.row) > 0)
            ledger.SetCounter(kNewcomerOver, 1);
        break;
    }
}

/// The day's candidate for this week: drawn once by the server, from 1 for none drawn yet.
int Choice(Call& call, int day, int candidates) {
    if (candidates <= 1) return 0;
    const std::string counter = ChoiceCounter(day);
    const int64_t stored = call.ledger.Counter(counter);
    if (stored >= 1 && stored <= candidates) return static_cast<int>(stored - 1);
    engine::RandomSource random(call.Seed(static_cast<uint64_t>(call.nowMillis) ^
                                          std::hash<std::string>{}(call.ledger.Uuid()) ^ static_cast<uint64_t>(day)));
    const int drawn = random.Range(0, candidates);
    call.ledger.SetCounter(counter, drawn + 1);
    return drawn;
}

int FurthestStage(Call& call) {
    return static_cast<int>(Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter());
}

uint64_t Seed(const Call& call, int salt) {
    return call.Seed(static_cast<uint64_t>(call.nowMillis) ^ std::hash<std::string>{}(call.ledger.Uuid()) ^
                     static_cast<uint64_t>(salt));
}

/// Sunday's gold is counted in hours of the furthest stage's idle gold.
DataLinkList SundayGold(Call& call, DataLinkList link) {
    if (link.table != tables::Item::kNumber || link.row != static_cast<int>(ItemRow::eGold) || link.values.empty())
        return link;
    const int stage = std::clamp(FurthestStage(call), 0, campaign_stages::Count(call.tables) - 1);
    link.values[0] =
        call.tables.Read(tables::Stage::GoldPerHour, campaign_stages::RowOf(call.tables, stage)) * link.values[0];
    return link;
}

PlaneTcp::RespSignInDay SignInDay(Call& call, const PlaneTcp::ReqSignInDay& request) {
    Renew(call);
    Ledger& ledger = call.ledger;
    const int day = request.dayindex();
    if (day < 1 || day > kDaysInWeek) throw Refusal(ServerError::eBadRequest, "no such day");
    // Only today, by the server's own calendar: a device whose clock runs ahead signs nothing ahead.
    if (day != CalendarAt(call.nowMillis).weekday) throw Refusal(ServerError::eNotUnlocked, "not today");
    const int bit = 1 << (day - 1);
    if ((ledger.Counter(kWeekDays) & bit) != 0) throw Refusal(ServerError::eAlreadyClaimed, "day signed");
    const int cycle = ledger.Counter(kNewcomerOver) != 0 ? 1 : 0;
    if (request.signintype() != cycle) throw Refusal(ServerError::eBadRequest, "another cycle");
    const std::vector<DataLinkList> candidates = CandidatesOf(call.tables, day);
    if (candidates.empty()) throw Refusal(ServerError::eNoSuchThing, "no reward for the day");

    // The reward is the day's draw, whatever the request names as its goods or count.
    DataLinkList link = candidates[Choice(call, day, static_cast<int>(candidates.size()))];
    if (day == kDaysInWeek) link = SundayGold(call, link);
    ledger.SetCounter(kWeekDays, ledger.Counter(kWeekDays) | bit);
    ledger.SetCounter(kCycleDays, std::min<int64_t>(ledger.Counter(kCycleDays) + 1, kDaysInWeek));

    PlaneTcp::RespSignInDay reply;
    if (link.table == tables::Plane::kNumber) {
        if (ledger.Balance(Holding::ePlane, link.row) == 0) ledger.SetLevel(Holding::ePlane, link.row, 1);
        reply.mutable_reward()->set_getplaneindex(std::to_string(link.row));
    } else {
        PaymentItems paid;
        GrantLinks(ledger, call.tables, {link}, Seed(call, day), FurthestStage(call), paid);
        RewardItems& reward = *reply.mutable_reward();
        reward.set_gold(paid.gold());
        reward.set_diamond(paid.diamond());
        *reward.mutable_goods() = paid.goods();
        *reward.mutable_equipments() = paid.equipments();
    }
    reply.set_signnum(static_cast<uint32_t>(ledger.Counter(kWeekDays)));
    reply.set_signeddays(static_cast<int32_t>(ledger.Counter(kCycleDays)));
    return reply;
}

PlaneTcp::RespSignInDayProgress SignInDayProgress(Call& call, const PlaneTcp::ReqSignInDayProgress& request) {
    Renew(call);
    Ledger& ledger = call.ledger;
    const bool over = ledger.Counter(kNewcomerOver) != 0;
    if (request.signintype() != (over ? 1 : 0)) throw Refusal(ServerError::eBadRequest, "another cycle");
    const std::vector<Chest> chests = ChestsOf(call.tables, over);
    const int index = request.rewardindex();
    if (index < 0 || index >= static_cast<int>(chests.size()) || index >= 31)
        throw Refusal(ServerError::eNoSuchThing, "no such chest");
    const int bit = 1 << index;
    if ((ledger.Counter(kChests) & bit) != 0) throw Refusal(ServerError::eAlreadyClaimed, "chest opened");
    if (ledger.Counter(kCycleDays) < chests[index].goal) throw Refusal(ServerError::eNotUnlocked, "too few days");

    ledger.SetCounter(kChests, ledger.Counter(kChests) | bit);
    PlaneTcp::RespSignInDayProgress reply;
    const DataLinkList& link = chests[index].link;
    if (link.table == tables::Plane::kNumber) {
        // A plane chest owns the plane; the client marks it owned itself.
        if (ledger.Balance(Holding::ePlane, link.row) == 0) ledger.SetLevel(Holding::ePlane, link.row, 1);
        reply.mutable_reward()->set_getplaneindex(std::to_string(link.row));
    } else {
        GrantLinks(ledger, call.tables, {link}, Seed(call, index + kDaysInWeek), FurthestStage(call),
                   *reply.mutable_reward());
    }
    reply.set_signnum(static_cast<int32_t>(ledger.Counter(kChests)));
    return reply;
}

const Registration kSignInDay(PlaneTcp::SignInDay, &SignInDay);
const Registration kSignInDayProgress(PlaneTcp::SignInDayProgress, &SignInDayProgress);

}  // namespace

void PutSignIn(Call& call, PlaneTcp::Person& person) {
    Renew(call);
    const Ledger& ledger = call.ledger;
    person.set_signnum(static_cast<uint32_t>(ledger.Counter(kWeekDays)));
    person.clear_randsignrewardindex();
    for (int day = 1; day <= kDaysInWeek; ++day) {
        const int candidates = static_cast<int>(CandidatesOf(call.tables, day).size());
        if (candidates > 1) person.add_randsignrewardindex(day * kChoiceFactor + Choice(call, day, candidates));
    }
    UD ud = ReadUd(person);
    ud.set_signeddays(static_cast<int32_t>(ledger.Counter(kCycleDays)));
    ud.set_signnewcomertag(ledger.Counter(kNewcomerOver) != 0);
    ud.set_signgrandbitnum(static_cast<int32_t>(ledger.Counter(kChests)));
    WriteUd(person, ud);
}

}  // namespace backend
