/*
 * Sends the requests of the timed activities, from asking for entries and buying them to entering
 * and settling. Each method fills a protobuf request, adds the common base and gives
 * PlaneTcpOp::Send one handler for success and one for failure. Stamina, diamonds and entry counts
 * go to the callback and are not applied here. The settlement also reads BattleTally and closes
 * BattleRecorder, so both must still hold the finished battle when it is called.
 */
#include "ops/modes/ActivityOps.h"

#include "game/flow/CurrentBattle.h"
#include "game/record/BattleRecorder.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/outlets/Analytics.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/Message.pb.h"
#include "protocol/tcp/battle/Activities.pb.h"

using namespace battle_requests;

namespace {

// Fills the failure code of a settlement that went through; a failed one passes the error's own
// code.
constexpr int kNoFailure = -1;

}  // namespace

void ActivityOps::ActivityRemainingTimes(int activityIndex, int buyTimes, RemainingDone callback) {
    PlaneTcp::ReqActivityRemainingTimes request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_activityindex(activityIndex);
    request.set_buytimes(buyTimes);
    PlaneTcpOp::Send<PlaneTcp::RespActivityRemainingTimes>(
        request,
        [callback](auto*, const PlaneTcp::RespActivityRemainingTimes& reply, auto&) {
            // Calling an empty std::function throws, so this test is what lets a caller pass none.
            if (callback) callback(true, reply.buyremainingtimes(), reply.enterremainingtimes());
        },
        [callback](auto*, auto&, auto&) {
            // Zero is a real answer, no entries left, so a failure gives -1 for both counts.
            if (callback) callback(false, -1, -1);
        });
}

// The index and the id go in two separate fields. Both are ints, so the compiler does not notice a
// swap.
void ActivityOps::BuyActivityTimes(bool isEndless, int activityIndex, int id, int buyTimes, BoughtDone callback) {
    PlaneTcp::ReqBuyActivityTimes request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_actvity(activityIndex);
    request.set_activityid(id);
    request.set_buytimes(buyTimes);
    request.set_isendlessstage(isEndless);
    // Read from CurrentBattle at the moment of sending and not passed in, so it must be set before
    // this call.
    request.set_usestamina(Manager<CurrentBattle>().mIsUseEnergy_);
    PlaneTcpOp::Send<PlaneTcp::RespBuyActivityTimes>(
        request,
        [callback](auto*, const PlaneTcp::RespBuyActivityTimes& reply, auto&) {
            if (!callback) return;
            callback(true, reply.isendlessstage(), reply.buyremainingtimes(), reply.enterremainingtimes(),
                     reply.staminaleft(), reply.staminatimestamp(), reply.diamondleft());
        },
        // -1 everywhere, so that the caller never takes a failure for the server's counts.
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, false, -1, -1, -1, -1, -1);
        });
}

// The plain entry: unlike EnterActivityLevelNew it offers no payment in diamonds, gives the
// recorder no seed and returns only the drops.
void ActivityOps::EnterActivityLevel(int activityIndex, int activityExIndex,
                                     std::function<void(bool, DropList)> callback) {
    PlaneTcp::ReqEnterActivityLevel request;
    request.set_activityindex(activityIndex);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_activityexindex(activityExIndex);
    request.set_sagesuitadd(SageSuitAdd());
    PlaneTcpOp::Send<PlaneTcp::RespEnterActivityLevel>(
        request,
        [callback](auto*, const PlaneTcp::RespEnterActivityLevel& reply, auto&) {
            if (callback) callback(true, ListOf(reply.dropinfo()));
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, {});
        });
}

void ActivityOps::EnterActivityLevelNew(int activityIndex, int activityExIndex, bool useDiamond, EnterDone callback) {
    PlaneTcp::ReqEnterActivityLevelNew request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_activityindex(activityIndex);
    request.set_activityexindex(activityExIndex);
    request.set_sagesuitadd(SageSuitAdd());
    request.set_usediamond(useDiamond);
    PlaneTcpOp::Send<PlaneTcp::RespEnterActivityLevelNew>(
        request,
        [callback, useDiamond](auto*, const PlaneTcp::RespEnterActivityLevelNew& reply, auto&) {
            // An unset protobuf number reads as 0, so 0 counts as no seed. The recorder gets the
            // seed first, so that it is there for whatever the callback starts.
            if (reply.battleseed() != 0) BattleRecorder::GiveSeed(reply.battleseed());
            // The reply holds a total, so the amount spent is its difference from the wallet: 120
            // held and 70 in the reply report -50. This works only while the wallet has the old
            // count, hence before the callback.
            if (useDiamond) {
                // Only reported: the caller sets the diamonds.
                const int change = static_cast<int>(reply.diamond()) - Running<Wallet>().DiamondCount();
                Log::Info("qvr --- enter act " + std::to_string(change));
                analytics::GoodsSpent(ItemType::eDiamond, "buy_activity_sweep_number", change);
            }
            if (callback) {
                callback(true, ListOf(reply.dropinfo()), reply.diamond(), reply.buyremainingtimes(),
                         reply.enterremainingtimes());
            }
        },
        [callback](auto*, auto&, auto&) {
            // Zeros here, not the -1 of ActivityRemainingTimes, so without the flag a failure
            // looks like used-up entries.
            if (callback) callback(false, {}, 0, 0, 0);
        });
}

void ActivityOps::DeductStaminaOfActivity(int activity, std::function<void(bool, int)> callback) {
    PlaneTcp::ReqDeductStaminaOfActivity request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_actvity(activity);
    PlaneTcpOp::Send<PlaneTcp::RespDeductStaminaOfActivity>(
        request,
        [callback](auto*, const PlaneTcp::RespDeductStaminaOfActivity& reply, auto&) {
            if (callback) callback(true, reply.staminacost());
        },
        [callback](auto*, auto&, auto&) {
            // A cost of 0 would read as a free entry, so a failure gives -1.
            if (callback) callback(false, -1);
        });
}

void ActivityOps::ActivityLevelOverAboutData(int activityIndex, int coinCount, const Waves& waves,
                                             const SharedList<BaseItemData>& drops, int passWaveCount, int expCount,
                                             int expGemCount, int sweepUnluck, uint64_t worldBossAllDamage,
                                             OverDone callback) {
    // Equipment and goods travel in separate lists, so the mixed drops are parted first;
    // FillEquipment and FillGoods then write one part each.
    const ReportedItems dropped = Split(drops);
    const BattleTally& tally = Running<BattleTally>();

    PlaneTcp::ReqActivityLevelOverAboutData request;
    request.set_activityindex(activityIndex);
    request.set_coincount(coinCount);
    request.set_passwavecount(passWaveCount);
    request.set_expcount(expCount);
    request.set_bosskillcount(tally.mKillBossCountInBattle_);
    request.set_monsterkillcount(tally.mKillMonsterCountInBattle_);
    request.set_sweepunluck(sweepUnluck);
    request.set_worldbossallatk(worldBossAllDamage);
    request.set_expgemcount(expGemCount);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    FillWaves(waves, *request.mutable_activitywavedatalist());
    dropped.FillEquipment(*request.mutable_dropeuqipitemlist());
    dropped.FillGoods(*request.mutable_dropgoodsitemlist());
    // Closed while the request is being built, so the recording ends whatever the server answers.
    request.set_battlerecord(BattleRecorder::Close());
    PlaneTcpOp::Send<PlaneTcp::RespActivityLevelOverAboutData>(
        request,
        [callback](auto*, const PlaneTcp::RespActivityLevelOverAboutData& reply, auto&) {
            if (callback) callback(true, reply.coincount(), reply.exchangecoincount(), kNoFailure, {});
        },
        [callback](auto*, const auto& error, auto&) {
            if (callback) callback(false, 0, 0, static_cast<int>(error.code()), {});
        });
}
