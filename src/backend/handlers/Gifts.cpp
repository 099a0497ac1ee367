// Gifts that need no event: a gift code (68), redeemed once for each account from the server's table of codes, and
// the welcome-back gift (90), once for each return after a week or more away.

#include <fmt/format.h>

#include <string>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ComeBack.h"
#include "backend/handlers/Gifts.h"
#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/RewardDraws.h"
#include "data/table/DataSets.h"
#include "net/wire/Md5.h"
#include "net/wire/Sha256.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/RedeemCode.h"

namespace backend {
namespace {

/// Longer than any code of the table: a longer text is refused before it is hashed.
constexpr size_t kMostCodeBytes = 64;

/// The return whose gift has been claimed.
constexpr const char* kGiftClaimedFor = "comeBack.claimedFor";
constexpr int kSmallGiftGems = 300;
constexpr int kLargeGiftGems = 1000;
constexpr int kGiftEpicKeys = 2;

uint64_t SeedOf(const Call& call) {
    return call.Seed(static_cast<uint64_t>(call.nowMillis) ^ std::hash<std::string>{}(call.ledger.Uuid()));
}

int FurthestStage(Call& call) {
    return static_cast<int>(Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter());
}

/// The wrong codes that one account, and so its device, may try in an hour: a few typos of an honest code stay far
/// below, and a guesser tries ten codes an hour.
constexpr int64_t kMostWrongCodes = 10;
constexpr int64_t kWrongCodesMillis = 3'600'000;
/// The wrong codes tried since the hour that began at the first of them.
constexpr const char* kWrongCodes = "redeem.wrong.count";
constexpr const char* kWrongCodesSince = "redeem.wrong.since";

/// The wrong codes of the hour under way: none once an hour has passed since the first.
int64_t WrongCodesNow(const Call& call) {
    if (call.nowMillis - call.ledger.Counter(kWrongCodesSince) >= kWrongCodesMillis) return 0;
    return call.ledger.Counter(kWrongCodes);
}

/// Counts a wrong code, kept though the request is refused, and refuses it as the window's wrong code.
[[noreturn]] void RefuseWrongCode(Call& call, const char* why) {
    const int64_t wrong = WrongCodesNow(call);
    if (wrong == 0) call.ledger.SetCounter(kWrongCodesSince, call.nowMillis);
    call.ledger.SetCounter(kWrongCodes, wrong + 1);
    throw KeptRefusal(ServerError::eUnknownCode, why);
}

PlaneTcp::RespExchangeCdKey ExchangeCdKey(Call& call, const PlaneTcp::ReqExchangeCdKey& request) {
    // Past the hour's wrong codes every code is refused, a right one too, or a guess would still tell by its answer.
    if (WrongCodesNow(call) >= kMostWrongCodes)
        throw Refusal(ServerError::eUnknownCode, "too many wrong codes this hour");
    const std::string& code = request.inputtext();
    if (code.empty() || code.size() > kMostCodeBytes) RefuseWrongCode(call, "no such code");
    const std::string digest = wire::ToHex(wire::Sha256(code));
    int found = -1;
    for (int row = 0; row < call.tables.RowCount(tables::RedeemCode::kTable); ++row) {
        if (call.tables.Read(tables::RedeemCode::Digest, row) == digest) found = row;
    }
    if (found < 0) RefuseWrongCode(call, "no such code");
    const std::string used = fmt::format("redeem.{}", found);
    if (call.ledger.Counter(used) != 0) throw Refusal(ServerError::eUnknownCode, "code already redeemed");
    call.ledger.SetCounter(used, call.nowMillis);

    PaymentItems paid;
    GrantLinks(call.ledger, call.tables, call.tables.Links(tables::RedeemCode::kTable, found), SeedOf(call),
               FurthestStage(call), paid);
    PlaneTcp::RespExchangeCdKey reply;
    RewardItems& items = *reply.mutable_rewarditems();
    items.set_gold(paid.gold());
    items.set_diamond(paid.diamond());
    *items.mutable_goods() = paid.goods();
    *items.mutable_equipments() = paid.equipments();
    return reply;
}

PlaneTcp::RespGetComeBackGiftReward GetComeBackGiftReward(Call& call,
                                                          const PlaneTcp::ReqGetComeBackGiftReward& request) {
    Ledger& ledger = call.ledger;
    const int64_t returned = comeback::ReturnedAfter(ledger, kComeBackDays);
    if (returned == 0) throw Refusal(ServerError::eNotUnlocked, "the player has not been away");
    if (ledger.Counter(kGiftClaimedFor) == returned) throw Refusal(ServerError::eAlreadyClaimed);
    // The larger gift is for an absence of the client's long kind; any other type is the smaller, as the window shows.
    const bool large = request.backtype() == 1;
    if (large && comeback::DaysAway(ledger) < kLongAbsenceDays)
        throw Refusal(ServerError::eNotUnlocked, "not away long enough for the larger gift");
    ledger.SetCounter(kGiftClaimedFor, returned);

    const int gems = large ? kLargeGiftGems : kSmallGiftGems;
    ledger.Grant(Holding::eDiamond, 0, gems);
    ledger.Grant(Holding::eGoods, GoodsKey(ItemRow::eKeyEpic), kGiftEpicKeys);
    PlaneTcp::RespGetComeBackGiftReward reply;
    RewardItems& rewards = *reply.mutable_rewards();
    rewards.set_diamond(gems);
    GoodsItem& keys = *rewards.add_goods();
    keys.set_itemid(static_cast<uint32_t>(GoodsKey(ItemRow::eKeyEpic)));
    keys.set_count(kGiftEpicKeys);
    return reply;
}

/// A request sent again after a lost reply carries the same envelope token and gets the same answer; a code typed
/// again, or a gift asked for after a later return, is a new request.
std::string ResentIdentity(const google::protobuf::Message& request) {
    const auto* field = request.GetDescriptor()->FindFieldByName("reqBase");
    const auto& envelope = static_cast<const PlaneTcp::ReqBase&>(request.GetReflection()->GetMessage(request, field));
    return envelope.token() + "/" + Handlers::ContentIdentity(request);
}

const Registration kExchangeCdKey(PlaneTcp::ExchangeCdKey, &ExchangeCdKey, {.once = true, .identity = &ResentIdentity});
const Registration kGetComeBackGiftReward(PlaneTcp::GetComeBackGiftReward, &GetComeBackGiftReward,
                                          {.once = true, .identity = &ResentIdentity});

}  // namespace

}  // namespace backend
