/*
 * Builds the store's requests, sends them through PlaneTcpOp and translates each outcome into
 * callback arguments. Most replies are passed on for the caller to apply; EquipPayment settles its
 * exchange here, and GetPiggBankData updates the payment managers before it answers. Failures
 * arrive as sentinel values such as null, zero, -1 or an empty optional, and Pay also tells a
 * refusal from a lost answer. An empty callback is allowed in the reply handlers, which still do
 * their own updates without it.
 */
#include "ops/payment/PaymentOps.h"

#include <fmt/format.h>

#include "data/equipment/BaseEquipmentData.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/RedPoints.h"
#include "game/sync/PersonFields.h"
#include "net/convert/ItemConverters.h"
#include "net/convert/RewardSets.h"
#include "net/tcp/MessageCallback.h"
#include "ops/ClaimsOnTheirWay.h"
#include "ops/PlaneTcpOp.h"
#include "ops/ReplyMerge.h"
#include "protocol/Message.pb.h"
#include "protocol/MessageBody.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/tcp/battle/Sweeps.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"

namespace {

using RewardDone = std::function<void(std::optional<SharedList<BaseItemData>>)>;

// Shared by both spending ladders. A failed request and a reply without a reward both give
// nullopt, so the caller cannot tell them apart. A reward that is present but holds no items still
// gives an engaged optional with whatever the conversion returns.
template <class Reply>
void SendForReward(const google::protobuf::Message& request, RewardDone callback) {
    PlaneTcpOp::Send<Reply>(
        request,
        [callback](auto*, const Reply& reply, auto&) {
            if (!callback) return;
            if (!reply.has_reward()) return callback(std::nullopt);
            callback(RewardSets::ConvertFrom(reply.reward()));
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(std::nullopt);
        });
}

/// The server's code for a request that it does not serve yet: it has not judged the order.
constexpr uint32_t kNotServedYetCode = 501;

/// Whether a failure is the server's word: the client's own codes say that no word came.
bool IsServersAnswer(const OperationFrame::Header* header, const OperationFrame::Error& error) {
    using namespace QN::Core;
    // Without a header there is no reply to judge by, whatever the error code says.
    if (!header) return false;
    const uint32_t code = error.code();
    // Each of these codes leaves the order undecided. For example, 501 with a header present gives
    // false, so Pay reports eNoAnswer and not eRefused; a code outside the four gives true.
    return code != kTimeOutCode && code != kMessageMissingCode && code != kDecodeFailedCode &&
           code != kNotServedYetCode;
}

}  // namespace

// Ends in one of four ways: delivered now, delivered before, refused, or no answer. The last must
// stay apart from a refusal, because the order may still be open on the server and giving it up
// could lose a paid purchase.
void PaymentOps::Pay([[maybe_unused]] int payId, const std::string& orderInfo,
                     std::function<void(const PaymentItems*, float, PayAnswer)> callback) {
    PlaneTcp::ReqPay request;
    request.set_orderinfo(orderInfo);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    PlaneTcpOp::Send<PlaneTcp::RespPay>(
        request,
        [callback](auto*, const PlaneTcp::RespPay& reply, auto&) {
            if (!callback) return;
            // A reply that arrives without rewards counts as a refusal, although the request
            // itself succeeded.
            if (!reply.has_rewards()) return callback(nullptr, 0.f, PayAnswer::eRefused);
            // The goods are passed by address out of the reply, so the callback should copy what
            // it needs to keep. They come along for an order delivered before as well, so the
            // caller has to look at the answer before it grants them.
            callback(&reply.rewards(), reply.totalpay(),
                     reply.deliveredbefore() ? PayAnswer::eDeliveredBefore : PayAnswer::eDelivered);
        },
        [callback](const OperationFrame::Header* header, const OperationFrame::Error& error, auto&) {
            if (callback)
                callback(nullptr, 0.f, IsServersAnswer(header, error) ? PayAnswer::eRefused : PayAnswer::eNoAnswer);
        });
}

// The reply handler hands back the captured payid, which lets the caller match the answer to its
// product; a failure gives 0 instead. Success with null items is possible, when the reply carries
// none.
void PaymentOps::IOSRestore(uint32_t payid, std::function<void(bool, uint32_t, const RewardItems*)> callback) {
    PlaneTcp::ReqRestore request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_payid(payid);
    PlaneTcpOp::Send<PlaneTcp::RespRestore>(
        request,
        [callback, payid](auto*, const PlaneTcp::RespRestore& reply, auto&) {
            if (callback) callback(true, payid, reply.has_restoreitems() ? &reply.restoreitems() : nullptr);
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, 0, nullptr);
        });
}

// On a failure both balances are 0 and mean nothing, so the flag must be tested before they are
// stored.
void PaymentOps::BuyGoldOnStore(int index, int goldCount, std::function<void(uint32_t, uint32_t, bool)> callback) {
    PlaneTcp::ReqBuyGoldOnStore request;
    request.set_goodsindex(index);
    request.set_goldcount(goldCount);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    PlaneTcpOp::Send<PlaneTcp::RespBuyGoldOnStore>(
        request,
        [callback](auto*, const PlaneTcp::RespBuyGoldOnStore& reply, auto&) {
            if (callback) callback(reply.gold(), reply.diamond(), true);
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(0, 0, false);
        });
}

void PaymentOps::EquipPayment(Done callback, const std::shared_ptr<BaseEquipmentData>& equipment) {
    PlaneTcp::ReqEquipPayment request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    // A null piece is not rejected here: the request goes out with the field unset, and the server
    // decides.
    if (equipment) *request.mutable_equip() = ItemConverters::ConvertFrom(*equipment);
    PlaneTcpOp::Send<PlaneTcp::RespEquipPayment>(
        request,
        [callback](auto*, const PlaneTcp::RespEquipPayment& reply, auto&) {
            // Without the piece nothing was sold, so neither half of the exchange stands.
            if (!reply.has_equip()) {
                if (callback) callback(false);
                return;
            }
            // Both halves are applied before the callback, so it sees the inventory after the
            // exchange and must not apply it again.
            reply::Grant(reply.increase(), true, true);
            reply::Take(reply.reduce());
            if (callback) callback(true);
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false);
        });
}

void PaymentOps::GetTotalPayReward(int index, RewardDone callback) {
    // Each tier of the spending event pays once.
    const bool newUser = Manager<PersonFields>().mIsNewUser7Day;
    // The key holds the ladder as well as the tier, so "total pay true 2" and "total pay false 2"
    // are separate claims. When Begin returns false, no request is sent. It has to come before the
    // callback is moved into SendForReward.
    if (!ClaimsOnTheirWay::Begin(fmt::format("total pay {} {}", newUser, index), callback)) return;
    // The flag was read once above, so the key and the chosen request name the same ladder even if
    // the field changes later.
    if (newUser) {
        PlaneTcp::ReqGetNewUserTotalPayReward request;
        request.set_index(static_cast<uint32_t>(index));
        *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
        return SendForReward<PlaneTcp::RespGetNewUserTotalPayReward>(request, std::move(callback));
    }
    PlaneTcp::ReqGetTotalPayReward request;
    request.set_index(static_cast<uint32_t>(index));
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    SendForReward<PlaneTcp::RespGetTotalPayReward>(request, std::move(callback));
}

void PaymentOps::GetPiggBankData(Done callback) {
    PlaneTcp::ReqGetPiggyBankData request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    PlaneTcpOp::Send<PlaneTcp::RespGetPiggyBankData>(
        request,
        [callback](auto*, const PlaneTcp::RespGetPiggyBankData& reply, auto&) {
            // Set when a reply has arrived, so a failed request leaves the flag as it was.
            Manager<PaymentHistory>().mIsTcpPiggCall = true;
            // A reply without bank data still reaches the check, as a null pointer. Otherwise the
            // data is copied into an object of its own, which can outlive the reply.
            Manager<RedPoints>().CheckPiggBank(
                reply.has_piggybankdata() ? std::make_shared<PiggyBankData>(reply.piggybankdata()) : nullptr);
            if (callback) callback(true);
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false);
        });
    // Logged whatever the outcome, so the line tells of the request and not of a reply.
    Log::Info("qvr -- TcpQuest -- GetPiggBankData");
}

// The mode goes out unchecked as an unsigned number. A failure gives -1 for both values, which
// keeps it distinct from a true stamina of 0.
void PaymentOps::BuyEnergy(int mode, std::function<void(bool, int, int64_t)> callback) {
    PlaneTcp::ReqBuyEnergy request;
    request.set_modeindex(static_cast<uint32_t>(mode));
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    PlaneTcpOp::Send<PlaneTcp::RespBuyEnergy>(
        request,
        [callback](auto*, const PlaneTcp::RespBuyEnergy& reply, auto&) {
            if (callback) callback(true, reply.energycount(), reply.refreshtime());
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, -1, -1);
        });
}
