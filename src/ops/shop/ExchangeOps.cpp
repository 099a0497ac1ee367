/*
 * Sends purchases in the event stores and throws on the dice board, and settles the replies in one
 * of two ways. Some handlers apply the goods, and the cost where the reply has one, through
 * RewardGrants before they answer; others only pass on what the server sent and leave the granting
 * to the window. The dice methods choose between two families of messages by PersonFields'
 * mIsNewUser7Day, and templates keep both families on the same code.
 */
#include "ops/shop/ExchangeOps.h"

#include "game/modes/events/DiceThrow.h"

#include "game/sync/PersonFields.h"
#include "game/sync/RewardGrants.h"
#include "net/convert/RewardSets.h"
#include "ops/Replies.h"
#include "protocol/tcp/shop/Exchanges.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "protocol/tcp/shop/Wheels.pb.h"

namespace PlaneTcp {

namespace {

// A template because the two dice requests are separate message types with the same field names.
// They are declared plain by DiceActivity, so the request base is set here; a request sent without
// this call would lack it.
template <class Request>
void FillThrow(Request& request, int throwCount, int throwPoint, bool useDiamondThrow, int coinRatio) {
    *request.mutable_reqbase() = OperationFrame::ReqBase();
    request.set_throwcount(throwCount);
    request.set_rollpoint(throwPoint);
    request.set_coinratio(coinRatio);
    request.set_usediamond(useDiamondThrow);
}

// Request and Reply must be named as a matching pair by the caller. The reward is handed over and
// not granted, since the board grants it after moving.
template <class Request, class Reply, class Callback>
void SendThrow(const Request& request, Callback callback) {
    OperationFrame::Send<Reply>(
        request,
        [callback](auto*, const Reply& reply, auto&) {
            // The rolls are copied into a vector, so the callback does not depend on protobuf's
            // repeated field type.
            const auto& rolls = reply.diceroll();
            Answer(callback, true, std::vector<unsigned int>(rolls.begin(), rolls.end()), Own(reply.reward()),
                   reply.dicecount());
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, std::vector<unsigned int>{}, nullptr, 0u); });
}

// Buys on the dice board's store for either kind of player. The reward is granted here and then
// also handed to the callback, which may show it but must not grant it again. The last value is
// the reply's starcount, or 0 with a null reward on failure.
template <class Request, class Reply, class Callback>
void BuyWithStars(int index, int count, Callback callback) {
    auto request = Enveloped<Request>();
    request.set_index(index);
    request.set_count(count);
    OperationFrame::Send<Reply>(
        request,
        [callback](auto*, const Reply& reply, auto&) {
            Running<RewardGrants>().AddRewardItems(&reply.reward(), true, true);
            Running<RewardGrants>().ConsumeRewardItems(&reply.reduce());
            Answer(callback, true, Own(reply.reward()), reply.starcount());
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, 0u); });
}

}  // namespace

void ExchangeOps::WorldBossShopReward(int shopIndex, int amount, int weekIndex, std::function<void(bool)> callback) {
    auto request = Enveloped<ReqWorldBossShopReward>();
    request.set_shopindex(shopIndex);
    request.set_amount(amount);
    request.set_weekindex(weekIndex);
    OperationFrame::Send<RespWorldBossShopReward>(
        request,
        [callback](auto*, const RespWorldBossShopReward& reply, auto&) {
            // Both sides of the trade are applied before the callback, so a window that refreshes
            // on true finds the goods added and the cost gone.
            Running<RewardGrants>().AddRewardItems(&reply.reward(), true, true);
            Running<RewardGrants>().ConsumeRewardItems(&reply.reduce());
            Answer(callback, true);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false); });
}

void ExchangeOps::GetWorldBossConversionData(std::function<void(bool, const std::vector<unsigned int>&)> callback) {
    auto request = Enveloped<ReqGetWorldBossConversionData>();
    OperationFrame::Send<RespGetWorldBossConversionData>(
        request,
        [callback](auto*, const RespGetWorldBossConversionData& reply, auto&) {
            const auto& left = reply.worldbossconversiondata();
            // An empty vector with true is an answer from the server; an empty vector with false
            // is a failure. The flag has to be read first.
            Answer(callback, true, std::vector<unsigned int>(left.begin(), left.end()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, std::vector<unsigned int>{}); });
}

// Neither the items nor the gems are applied here: consumedgem and gotbit go to the window as the
// server gave them. Without a reward both are 0, which says nothing about the real values.
void ExchangeOps::GemCarnivalExchange(std::function<void(const MaybeItems&, unsigned int, unsigned int)> callback,
                                      int index) {
    auto request = Enveloped<ReqGemCarnivalExchange>();
    request.set_exchangeindex(index);
    OperationFrame::Send<RespGemCarnivalExchange>(
        request,
        [callback](auto*, const RespGemCarnivalExchange& reply, auto&) {
            if (!reply.has_reward()) return Answer(callback, std::nullopt, 0u, 0u);
            Answer(callback, RewardSets::ConvertFrom(reply.reward()), reply.consumedgem(), reply.gotbit());
        },
        [callback](auto*, auto&, auto&) { Answer(callback, std::nullopt, 0u, 0u); });
}

void ExchangeOps::GetVoucherRewards(std::function<void(bool)> callback, int index, const std::vector<int>* exList) {
    auto request = Enveloped<ReqGetVoucherReward>();
    request.set_typeindex(index);
    // A null list leaves the field empty, the same request as an empty list gives. The numbers are
    // copied into the request, so the caller's vector need not outlive this call.
    if (exList) request.mutable_selectitemindex()->Add(exList->begin(), exList->end());
    OperationFrame::Send<RespGetVoucherReward>(
        request,
        [callback](auto*, const RespGetVoucherReward& reply, auto&) {
            // A reply without goods counts as a failure, and the grant is skipped. The reply's
            // cost, if it has one, is not handled here.
            if (!reply.has_increase()) return Answer(callback, false);
            Running<RewardGrants>().AddRewardItems(&reply.increase(), true, true);
            Answer(callback, true);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false); });
}

void ExchangeOps::GetVantorExchangeList(
    std::function<void(const std::optional<SharedList<VantorExchange>>&)> callback) {
    auto request = Enveloped<ReqGetVantorExchangeList>();
    OperationFrame::Send<RespGetVantorExchangeList>(
        request,
        [callback](auto*, const RespGetVantorExchangeList& reply, auto&) {
            // An empty list means that there are no offers, while nullopt means that the request
            // failed. Each offer is put behind a shared pointer, so a window can hold a single
            // one.
            SharedList<VantorExchange> offers;
            for (const VantorExchange& offer : reply.datalist()) offers.push_back(Own(offer));
            Answer(callback, offers);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, std::nullopt); });
}

void ExchangeOps::VantorExchangeItem(std::function<void(bool)> callback, const std::string& id, int count) {
    auto request = Enveloped<ReqVantorExchangeItem>();
    request.set_id(id);
    request.set_count(count);
    OperationFrame::Send<RespVantorExchangeItem>(
        request,
        [callback](auto*, const RespVantorExchangeItem& reply, auto&) {
            // Returns before either grant call, so a reply without a reward changes neither goods
            // nor cost.
            if (!reply.has_reward()) return Answer(callback, false);
            Running<RewardGrants>().AddRewardItems(&reply.reward(), true, true);
            Running<RewardGrants>().ConsumeRewardItems(&reply.reduce());
            Answer(callback, true);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false); });
}

// Only converts the reward and passes it on; no cost is taken here, unlike in VantorExchangeItem.
void ExchangeOps::ExchangeReward(int index, int count, std::function<void(const MaybeItems&)> callback) {
    auto request = Enveloped<ReqExchangeReward>();
    request.set_index(index);
    request.set_count(count);
    OperationFrame::Send<RespExchangeReward>(
        request,
        [callback](auto*, const RespExchangeReward& reply, auto&) {
            if (!reply.has_reward()) return Answer(callback, std::nullopt);
            Answer(callback, RewardSets::ConvertFrom(reply.reward()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, std::nullopt); });
}

void ExchangeOps::DiceActivity(
    std::function<void(bool, const std::vector<unsigned int>&, std::shared_ptr<RewardItems>, unsigned int)> callback,
    int throwCount, int throwPoint, bool useDiamondThrow, int coinRatio) {
    // A single throw's number is a face of the die; a die that could not be read asks for nothing.
    if (throwCount < 1 || (throwCount == 1 && !IsDieFace(throwPoint))) {
        // Gives the same values as a failed request, so the board needs one failure path. With a
        // throwCount of 0 this is reached whatever the point; with 1 it depends on the point; with
        // 10 the point is not checked and is sent as it is.
        return Answer(callback, false, std::vector<unsigned int>{}, nullptr, 0u);
    }
    // DiceShopReward reads the same flag, so throws and purchases go to the same board. The flag
    // is read at each call, not remembered.
    if (Manager<PersonFields>().mIsNewUser7Day) {
        ReqNewUserDiceActivity request;
        FillThrow(request, throwCount, throwPoint, useDiamondThrow, coinRatio);
        return SendThrow<ReqNewUserDiceActivity, RespNewUserDiceActivity>(request, std::move(callback));
    }
    ReqDiceActivity request;
    FillThrow(request, throwCount, throwPoint, useDiamondThrow, coinRatio);
    SendThrow<ReqDiceActivity, RespDiceActivity>(request, std::move(callback));
}

void ExchangeOps::DiceShopReward(int itemDataIndex, int itemCount,
                                 std::function<void(bool, std::shared_ptr<RewardItems>, unsigned int)> callback) {
    if (Manager<PersonFields>().mIsNewUser7Day) {
        // Request and reply are chosen together here; a new player's request paired with the
        // ordinary reply would compile but not match.
        return BuyWithStars<ReqNewUserDiceShopReward, RespNewUserDiceShopReward>(itemDataIndex, itemCount,
                                                                                 std::move(callback));
    }
    BuyWithStars<ReqDiceShopReward, RespDiceShopReward>(itemDataIndex, itemCount, std::move(callback));
}

}  // namespace PlaneTcp
