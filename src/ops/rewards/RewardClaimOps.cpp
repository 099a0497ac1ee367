/*
 * Sends one request per claim to the server and turns the reply into the plain values that a
 * window's callback expects. A claim that may be taken once first registers a text key with
 * ClaimsOnTheirWay and goes no further if that key is refused; then it fills a request and hands
 * OperationFrame::Send one handler for the reply and one for the error. Three templates carry the
 * shapes that several claims share: items handed over, items handed over after a cost is taken,
 * and items granted here. The methods keep no state of their own, so what a claim leaves behind is
 * what its reply handler passes to RewardGrants or to the callback.
 */
#include "ops/rewards/RewardClaimOps.h"

#include <fmt/format.h>

#include "ops/ClaimsOnTheirWay.h"

#include "game/sync/RewardGrants.h"
#include "game/sync/Tips.h"
#include "net/convert/RewardSets.h"
#include "ops/Replies.h"
#include "protocol/Message.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "protocol/tcp/rewards/Progress.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"
#include "protocol/tcp/shop/Exchanges.pb.h"

namespace PlaneTcp {

namespace {

/// The server refuses a gift code that it does not know with this, and says nothing of it itself.
constexpr uint32_t kUnknownCode = 9527;
constexpr int kUnknownCodeTip = 34;

// Keeps a reply without a reward set apart from one whose set is merely empty: the first becomes
// nullopt, the second is converted and stays a value. Protobuf getters return a default message
// for an unset field, so callers may pass the getter's result along with the presence flag without
// testing first.
MaybeItems ItemsOf(bool present, const RewardItems& rewards) {
    if (!present) return std::nullopt;
    return RewardSets::ConvertFrom(rewards);
}

/// For the replies whose one reward set, when present, becomes the answer.
template <class Reply>
void SendForItems(const google::protobuf::Message& request, RewardClaimOps::ItemsAnswer callback,
                  bool (Reply::*has)() const, const RewardItems& (Reply::*rewards)() const) {
    // The has and rewards arguments are pointers to the reply's own getters, because the reply
    // types name the field differently (reward, rewards, rewarditems). Nothing is granted here. A
    // refusal and a reply without a reward both reach the callback as nullopt, so a window cannot
    // tell the two apart.
    OperationFrame::Send<Reply>(
        request,
        [=](auto*, const Reply& reply, auto&) {
            if (callback) callback(ItemsOf((reply.*has)(), (reply.*rewards)()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, std::nullopt); });
}

// For the exchanges, whose reply carries both a cost and a reward. The two are treated
// differently: the cost is taken from the player here, while the reward is only converted and
// handed on for the window to grant.
template <class Reply>
void SendExchange(const google::protobuf::Message& request, RewardClaimOps::ItemsAnswer callback) {
    OperationFrame::Send<Reply>(
        request,
        [callback](auto*, const Reply& reply, auto&) {
            // Tested before the cost is touched, so a reply without a reward takes nothing from
            // the player and counts as a failure.
            if (!reply.has_reward()) return Answer(callback, std::nullopt);
            Running<RewardGrants>().ConsumeRewardItems(&reply.reduce());
            Answer(callback, RewardSets::ConvertFrom(reply.reward()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, std::nullopt); });
}

// Grants the goods itself and tells the callback only whether it worked. A caller must not grant
// again on true, or the local goods would be counted twice.
template <class Reply>
void SendComeBack(const google::protobuf::Message& request, std::function<void(bool)> callback) {
    OperationFrame::Send<Reply>(
        request,
        [callback](auto*, const Reply& reply, auto&) {
            Running<RewardGrants>().AddRewardItems(&reply.increase(), true, true);
            Answer(callback, true);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false); });
}

}  // namespace

// The items travel to the server as a proposal, but the callback gets the set from the reply, so a
// window must grant what it is handed and not what it sent. The number beside the items is the
// reply's lastgettimestamp.
void RewardClaimOps::GetOfflineTimeRewards(uint64_t ts, const ItemList& items, int mode,
                                           std::function<void(const MaybeItems&, uint64_t)> callback) {
    auto request = Enveloped<ReqGetOfflineTimeRewards>();
    request.set_caltime(ts);
    *request.mutable_rewards() = RewardSets::ConvertToRewardItems(items);
    request.set_getrewardmode(mode);
    OperationFrame::Send<RespGetOfflineTimeRewards>(
        request,
        [callback](auto*, const RespGetOfflineTimeRewards& reply, auto&) {
            if (!callback) return;
            // Without rewards the time is given as 0, even if the reply carries one; a window
            // should read it only when the items are present.
            if (!reply.has_rewards()) return callback(std::nullopt, 0);
            callback(RewardSets::ConvertFrom(reply.rewards()), reply.lastgettimestamp());
        },
        [callback](auto*, auto&, auto&) { Answer(callback, std::nullopt, uint64_t{0}); });
}

// Needs no index, so the key is a fixed text and one such claim at a time is on its way. The
// second value is the reply's currentdayovertime, or 0 beside nullopt.
void RewardClaimOps::GetLoginGiftReward(std::function<void(const MaybeItems&, uint64_t)> callback) {
    if (!ClaimsOnTheirWay::Begin("login gift", callback)) return;
    OperationFrame::Send<RespGetLoginGiftReward>(
        Enveloped<ReqGetLoginGiftReward>(),
        [callback](auto*, const RespGetLoginGiftReward& reply, auto&) {
            if (!callback) return;
            if (!reply.has_rewards()) return callback(std::nullopt, 0);
            callback(RewardSets::ConvertFrom(reply.rewards()), reply.currentdayovertime());
        },
        [callback](auto*, auto&, auto&) { Answer(callback, std::nullopt, uint64_t{0}); });
}

void RewardClaimOps::GetTimedLoginReward(int index, ItemsAnswer callback) {
    // The index is part of the key, so different gifts do not hold each other up: index 2
    // registers "timed login 2" and leaves "timed login 3" free. Begin comes before callback is
    // moved into the request's handlers.
    if (!ClaimsOnTheirWay::Begin(fmt::format("timed login {}", index), callback)) return;
    auto request = Enveloped<ReqGetTimedLoginReward>();
    request.set_index(index);
    SendForItems<RespGetTimedLoginReward>(request, std::move(callback), &RespGetTimedLoginReward::has_reward,
                                          &RespGetTimedLoginReward::reward);
}

void RewardClaimOps::GetDailySupplyReward(int index, std::function<void(const MaybeItems&, int64_t)> callback) {
    auto request = Enveloped<ReqGetDailySupplyReward>();
    request.set_modeindex(index);
    OperationFrame::Send<RespGetDailySupplyReward>(
        request,
        [callback](auto*, const RespGetDailySupplyReward& reply, auto&) {
            if (!reply.has_reward()) return Answer(callback, std::nullopt, int64_t{0});
            // The cost goes before the callback runs, so a window that redraws its counts there
            // already sees them reduced. The reward is still the window's to grant.
            Running<RewardGrants>().ConsumeRewardItems(&reply.reduce());
            Answer(callback, RewardSets::ConvertFrom(reply.reward()), reply.newnexttime());
        },
        [callback](auto*, auto&, auto&) { Answer(callback, std::nullopt, int64_t{0}); });
}

void RewardClaimOps::SignInDay(int dayIndex, int signInType, int goodsId, int planeId, int count,
                               std::function<void(bool, std::shared_ptr<RewardItems>, unsigned int, int)> callback) {
    // The key holds the day and the sign-in type but not the goods, plane or count. Day 3 of type
    // 1 is "sign-in day 3 1", and asking for it again with another choice of goods while it is
    // pending is still the same claim.
    if (!ClaimsOnTheirWay::Begin(fmt::format("sign-in day {} {}", dayIndex, signInType), callback)) return;
    auto request = Enveloped<ReqSignInDay>();
    request.set_dayindex(dayIndex);
    request.set_signintype(signInType);
    request.set_goodsid(goodsId);
    request.set_planeid(planeId);
    request.set_count(count);
    OperationFrame::Send<RespSignInDay>(
        request,
        [callback](auto*, const RespSignInDay& reply, auto&) {
            // There is no test for a reward here: a reply counts as success, and the reward is
            // passed on as a shared pointer, not granted. On failure that pointer is null.
            Answer(callback, true, Own(reply.reward()), reply.signnum(), reply.signeddays());
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, 0u, 0); });
}

void RewardClaimOps::SignInDayProgress(int index, int signInType,
                                       std::function<void(bool, std::shared_ptr<PaymentItems>, int)> callback) {
    if (!ClaimsOnTheirWay::Begin(fmt::format("sign-in chest {} {}", index, signInType), callback)) return;
    auto request = Enveloped<ReqSignInDayProgress>();
    request.set_rewardindex(index);
    request.set_signintype(signInType);
    OperationFrame::Send<RespSignInDayProgress>(
        request,
        [callback](auto*, const RespSignInDayProgress& reply, auto&) {
            // Same pattern as SignInDay, but the reward is a PaymentItems message, so it does not
            // go through RewardSets and the window reads it directly.
            Answer(callback, true, Own(reply.reward()), reply.signnum());
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, 0); });
}

// The free and the paid rewards of one level have separate keys, so level 5 can be claimed on both
// sides at once. The mask in the answer comes whole from the server and replaces the window's,
// with no bit worked out here.
void RewardClaimOps::GetBattlePassFreeReward(int index, PassAnswer callback) {
    if (!ClaimsOnTheirWay::Begin(fmt::format("token pass free {}", index), callback)) return;
    auto request = Enveloped<ReqGetBattlePassFreeReward>();
    request.set_index(index);
    OperationFrame::Send<RespGetBattlePassFreeReward>(
        request,
        [callback](auto*, const RespGetBattlePassFreeReward& reply, auto&) {
            // The 0 beside nullopt is a filler, not a mask saying that nothing is claimed. Storing
            // it after a failure would make taken levels look open.
            if (!reply.has_reward()) return Answer(callback, std::nullopt, 0);
            Answer(callback, RewardSets::ConvertFrom(reply.reward()), static_cast<int>(reply.normalpassbit()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, std::nullopt, 0); });
}

void RewardClaimOps::GetBattlePassTokenReward(int index, PassAnswer callback) {
    if (!ClaimsOnTheirWay::Begin(fmt::format("token pass paid {}", index), callback)) return;
    auto request = Enveloped<ReqGetBattlePassTokenReward>();
    request.set_index(index);
    OperationFrame::Send<RespGetBattlePassTokenReward>(
        request,
        [callback](auto*, const RespGetBattlePassTokenReward& reply, auto&) {
            // As on the free side, but the mask is tokenpassbit; the two must not be mixed up,
            // since both arrive through the same PassAnswer type.
            if (!reply.has_reward()) return Answer(callback, std::nullopt, 0);
            Answer(callback, RewardSets::ConvertFrom(reply.reward()), static_cast<int>(reply.tokenpassbit()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, std::nullopt, 0); });
}

void RewardClaimOps::GetAllBattlePassReward(std::function<void(const MaybeItems&, int, int)> callback) {
    if (!ClaimsOnTheirWay::Begin("token pass all", callback)) return;
    OperationFrame::Send<RespGetAllBattlePassReward>(
        Enveloped<ReqGetAllBattlePassReward>(),
        [callback](auto*, const RespGetAllBattlePassReward& reply, auto&) {
            if (!reply.has_reward()) return Answer(callback, std::nullopt, 0, 0);
            // One reward set covers both sides, followed by the free mask and then the paid one.
            // Both are plain ints, so swapping them would compile without a warning.
            Answer(callback, RewardSets::ConvertFrom(reply.reward()), static_cast<int>(reply.normalpassbit()),
                   static_cast<int>(reply.tokenpassbit()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, std::nullopt, 0, 0); });
}

void RewardClaimOps::GetBattlePassKillCount(std::function<void(int)> callback) {
    OperationFrame::Send<RespGetBattlePassKillCount>(
        Enveloped<ReqGetBattlePassKillCount>(),
        [callback](auto*, const RespGetBattlePassKillCount& reply, auto&) {
            Answer(callback, static_cast<int>(reply.killcount()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, -1); });
}

void RewardClaimOps::GetChristmasReward(int index, int count, ItemsAnswer callback) {
    auto request = Enveloped<ReqGetChristmasReward>();
    request.set_index(index);
    request.set_count(count);
    // SendExchange takes the cost away before the window hears of the reward, so the window grants
    // the items but must not charge for them.
    SendExchange<RespGetChristmasReward>(request, std::move(callback));
}

void RewardClaimOps::GetAnniversaryReward(int index, int count, ItemsAnswer callback) {
    auto request = Enveloped<ReqGetAnniversaryReward>();
    request.set_index(index);
    request.set_count(count);
    SendExchange<RespGetAnniversaryReward>(request, std::move(callback));
}

void RewardClaimOps::GetGrowthFundReward(int type, int index, ItemsAnswer callback) {
    // The space between the numbers keeps keys distinct: type 1 with index 12 gives "growth fund 1
    // 12", type 11 with index 2 gives "growth fund 11 2".
    if (!ClaimsOnTheirWay::Begin(fmt::format("growth fund {} {}", type, index), callback)) return;
    auto request = Enveloped<ReqGetGrowthFundReward>();
    request.set_type(type);
    request.set_index(index);
    SendForItems<RespGetGrowthFundReward>(request, std::move(callback), &RespGetGrowthFundReward::has_rewarditems,
                                          &RespGetGrowthFundReward::rewarditems);
}

void RewardClaimOps::ExchangeCdKey(const std::string& code, ItemsAnswer callback) {
    const std::string key = "gift code " + code;
    // This form of Begin is not given the callback, so the key has to be ended by hand on each
    // path. The unknown-code path below never runs the callback, so nothing tied to it could do
    // that.
    if (!ClaimsOnTheirWay::Begin(key)) return;
    auto request = Enveloped<ReqExchangeCdKey>();
    request.set_inputtext(code);
    OperationFrame::Send<RespExchangeCdKey>(
        request,
        [callback, key](auto*, const RespExchangeCdKey& reply, auto&) {
            // Ended before the callback, so a window may send the same code again from inside it.
            ClaimsOnTheirWay::End(key);
            Answer(callback, ItemsOf(reply.has_rewarditems(), reply.rewarditems()));
        },
        [callback, key](auto*, const MessageProcessBase::Error& error, auto&) {
            ClaimsOnTheirWay::End(key);
            // The cast keeps the lambda's return type void, whatever ShowTips returns. A window
            // waiting on this claim gets no answer here, so it must not rely on the callback to
            // unlock itself.
            if (error.code() == kUnknownCode) return static_cast<void>(Running<Tips>().ShowTips(kUnknownCodeTip));
            Answer(callback, std::nullopt);
        });
}

void RewardClaimOps::GetComeBackGiftReward(int type, ItemsAnswer callback) {
    auto request = Enveloped<ReqGetComeBackGiftReward>();
    request.set_backtype(type);
    // Unlike the two come-back claims below, this one grants nothing and leaves the items to the
    // window.
    SendForItems<RespGetComeBackGiftReward>(request, std::move(callback), &RespGetComeBackGiftReward::has_rewards,
                                            &RespGetComeBackGiftReward::rewards);
}

void RewardClaimOps::GetComeBackFighterReward(int planeIndex, std::function<void(bool)> callback) {
    auto request = Enveloped<ReqGetComeBackFighterReward>();
    request.set_planeindex(planeIndex);
    SendComeBack<RespGetComeBackFighterReward>(request, std::move(callback));
}

void RewardClaimOps::GetComeBackLoyaltyCardReward(std::function<void(bool)> callback) {
    SendComeBack<RespGetComeBackLoyaltyCardReward>(Enveloped<ReqGetComeBackLoyaltyCardReward>(), std::move(callback));
}

}  // namespace PlaneTcp
