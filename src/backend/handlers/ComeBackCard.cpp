// The come-back gift of the discount card (98): a player who returns after a long absence, holding no active
// discount card, is given a month of it, once for each such return. Its window has no other way out, so whenever the
// game offers it the claim is granted.

#include <fmt/format.h>

#include "backend/core/Handlers.h"
#include "backend/handlers/ComeBack.h"
#include "backend/ledger/CardMails.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/NewPlayer.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"

namespace backend {
namespace {

constexpr int64_t kLongAbsenceDays = 40;

PlaneTcp::RespGetComeBackLoyaltyCardReward GetComeBackLoyaltyCardReward(
    Call& call, const PlaneTcp::ReqGetComeBackLoyaltyCardReward&) {
    Ledger& ledger = call.ledger;
    // A return after 40 days or more is what the game welcomes with its come-back gifts.
    const int64_t returned = comeback::ReturnedAfter(ledger, kLongAbsenceDays);
    if (returned <= 0) throw Refusal(ServerError::eNotUnlocked, "the player has not come back after a long absence");
    if (ledger.Counter(counters::kComeBackCardGiven) >= returned)
        throw Refusal(ServerError::eAlreadyClaimed, "the card was given for this return");
    if (IsCardActive(ledger.Counter(counters::kDiscountCardBought), ledger.Counter(counters::kDiscountCardForever),
                     call.nowMillis))
        throw Refusal(ServerError::eAlreadyOwned, "the discount card is active");
    ledger.SetCounter(counters::kComeBackCardGiven, returned);
    // A month of the card from now, as a purchase starts it; its gems come by mail, the first at once.
    ledger.SetCounter(counters::kDiscountCardBought, call.nowMillis);
    SendDueCardMails(call.db, ledger, call.texts);
    PlaneTcp::RespGetComeBackLoyaltyCardReward reply;
    reply.mutable_increase();
    return reply;
}

const Registration kComeBackCard(PlaneTcp::GetComeBackLoyaltyCardReward, &GetComeBackLoyaltyCardReward);

}  // namespace
}  // namespace backend
