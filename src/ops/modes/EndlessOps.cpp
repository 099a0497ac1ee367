/*
 * Sends the requests of the endless mode and of the sweeps. Many success handlers also write the
 * reply into shared state: chest times into DailyAllowances, the stamina's time stamp into Wallet,
 * entry counts into EndlessRecord, and stamina and diamonds through the reply helpers. They do so
 * before the callback, which then sees the new state, except in GetEndlessBoxReward. The failure
 * handlers written here change no state and only call back. A sweep goes up with one request and
 * its reward is claimed with another, which ClaimsOnTheirWay must first let through.
 */
#include "ops/modes/EndlessOps.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/modes/EndlessRecord.h"
#include "game/modes/sweep/SweepData.h"
#include "game/record/BattleRecorder.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/DailyAllowances.h"
#include "net/convert/RewardSets.h"
#include "ops/ClaimsOnTheirWay.h"
#include "ops/PlaneTcpOp.h"
#include "ops/ReplyMerge.h"
#include "ops/SendForDone.h"
#include "protocol/Message.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/battle/Endless.pb.h"
#include "protocol/tcp/battle/Sweeps.pb.h"

using namespace battle_requests;

namespace {

constexpr int kNoFailure = -1;
/// What an endless entry or sweep costs in diamonds, as reported.
constexpr int kEndlessDiamondPrice = 50;

// Takes any reply with the two time fields, here those of OpenEndless and GetEndlessBoxReward.
// Both stamps are replaced together, from one reply.
template <class Reply>
void SetChestTimes(const Reply& reply) {
    DailyAllowances& allowances = Manager<DailyAllowances>();
    allowances.mGoldChestTimeStamp = reply.goldtimestamp();
    allowances.mBronzeChestTimeStamp = reply.bronzetimestamp();
}

// The amount and its time stamp belong together; writing only one would pair a new amount with an
// old time.
template <class Reply>
void SetStamina(const Reply& reply) {
    reply::SetEnergy(reply.staminaleft());
    Running<Wallet>().mStaminaTimeStamp_ = reply.staminatimestamp();
}

// Fills the four fields that the three sweep uploads share. The level and the sweep key are left
// out because the endless upload sends neither; the other callers add what they need.
template <class Request>
void SetSweep(Request& request, const SweepData& sweep) {
    request.set_planeindex(sweep.mUsePlaneIndex);
    request.set_startsweeptime(sweep.mStartSweepTime);
    request.set_sweeptotaltime(sweep.mSweepTotalTime);
    request.set_sweeptype(static_cast<int>(sweep.mSweepType));
}

// A failed request and a reply without a reward both end in no items and zero experience, so the
// callback cannot tell them apart.
template <class Reply>
void SendForSweepReward(const google::protobuf::Message& request, EndlessOps::SweepRewardDone callback) {
    PlaneTcpOp::Send<Reply>(
        request,
        [callback](auto*, const Reply& reply, auto&) {
            if (!callback) return;
            // Without this test reward() would give protobuf's default message, and an absent
            // reward would look like an empty one. The experience is passed on only along with a
            // reward.
            if (!reply.has_reward()) return callback(std::nullopt, 0);
            callback(RewardSets::ConvertFrom(reply.reward()), reply.expcount());
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(std::nullopt, 0);
        });
}

}  // namespace

void EndlessOps::EndlessRemainingTimes(int buyTimes, RemainingDone callback) {
    PlaneTcp::ReqEndlessRemainingTimes request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_buytimes(buyTimes);
    PlaneTcpOp::Send<PlaneTcp::RespEndlessRemainingTimes>(
        request,
        [callback](auto*, const PlaneTcp::RespEndlessRemainingTimes& reply, auto&) {
            // The reply's reductions are taken even without a callback, and before it, so that it
            // sees the reduced state.
            reply::Take(reply.reduce());
            if (callback) callback(true, reply.buyremainingtimes(), reply.enterremainingtimes());
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, -1, -1);
        });
}

void EndlessOps::EndlessEnter(std::function<void(bool, DropList)> callback) {
    PlaneTcp::ReqEndlessEnter request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_sagesuitadd(SageSuitAdd());
    PlaneTcpOp::Send<PlaneTcp::RespEndlessEnter>(
        request,
        [callback](auto*, const PlaneTcp::RespEndlessEnter& reply, auto&) {
            if (callback) callback(true, ListOf(reply.dropinfo()));
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, {});
        });
}

void EndlessOps::EndlessEnterNew(std::function<void(bool, DropList)> callback, bool isUseGemed) {
    PlaneTcp::ReqEndlessEnterNew request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_sagesuitadd(SageSuitAdd());
    request.set_usediamond(isUseGemed);
    PlaneTcpOp::Send<PlaneTcp::RespEndlessEnterNew>(
        request,
        [callback, isUseGemed](auto*, const PlaneTcp::RespEndlessEnterNew& reply, auto&) {
            // Only a seed other than 0, protobuf's value for an unset number, reaches the
            // recorder, and it does so before the callback runs.
            if (reply.battleseed() != 0) BattleRecorder::GiveSeed(reply.battleseed());
            // The diamonds and the free entries are the window's to take; they come right at the next sync.
            Manager<EndlessRecord>().EndlessDiamondBuyTimes(reply.buyremainingtimes());
            // The wallet is not compared here, so the report uses the fixed price, negative
            // because it is spent: -50.
            if (isUseGemed) analytics::GoodsSpent(ItemType::eDiamond, "buy_activity_number", -kEndlessDiamondPrice);
            if (callback) callback(true, ListOf(reply.dropinfo()));
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, {});
        });
}

// Settles a run. The kills come from BattleTally and not from the arguments, so the tally must not
// be reset before this call.
void EndlessOps::EndlessModeOverAboutData(int wave, int coinCount, const Waves& waves,
                                          const SharedList<BaseItemData>& drops,
                                          const SharedList<BaseItemData>& shopGoods, int expGemCount, int sweepUnluck,
                                          OverDone callback) {
    // Drops and purchases share one list of goods.
    ReportedItems reported = Split(drops);
    // Adds the purchases to the drops for the sake of the goods list; the shop's equipment is
    // split off again below for a list of its own.
    reported.Add(shopGoods);
    const BattleTally& tally = Running<BattleTally>();

    PlaneTcp::ReqEndlessModeOverAboutData request;
    request.set_wave(wave);
    request.set_coincount(coinCount);
    request.set_bosskillcount(tally.mKillBossCountInBattle_);
    request.set_monsterkillcount(tally.mKillMonsterCountInBattle_);
    request.set_expgemcount(expGemCount);
    request.set_sweepunluck(sweepUnluck);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    // Counts the entries of the list, not the amount in each: three entries give 3, however many
    // pieces they hold.
    request.set_expshopbuycount(static_cast<int>(shopGoods.size()));
    FillWaves(waves, *request.mutable_endlesswavedatalist());
    reported.FillGoods(*request.mutable_dropgoodsitemlist());
    // The settlement grants a bought piece as it grants a drop, so the server must hear of it too.
    Split(shopGoods).FillEquipment(*request.mutable_ingameshopequipitemlist());
    // Close runs before Send, so the recording is over whatever the server answers.
    request.set_battlerecord(BattleRecorder::Close());
    PlaneTcpOp::Send<PlaneTcp::RespEndlessModeOverAboutData>(
        request,
        [callback](auto*, const PlaneTcp::RespEndlessModeOverAboutData& reply, auto&) {
            if (callback) callback(true, reply.coincount(), reply.exchangecoincount(), kNoFailure, {});
        },
        [callback](auto*, const auto& error, auto&) {
            if (callback) callback(false, 0, 0, static_cast<int>(error.code()), {});
        });
}

void EndlessOps::OpenEndless(Done callback) {
    PlaneTcp::ReqOpenEndlessActivity request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    PlaneTcpOp::Send<PlaneTcp::RespOpenEndlessActivity>(
        request,
        [callback](auto*, const PlaneTcp::RespOpenEndlessActivity& reply, auto&) {
            // Stored first, so that a callback which shows the chests finds the new times.
            SetChestTimes(reply);
            if (callback) callback(true);
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false);
        });
}

void EndlessOps::GetEndlessBoxReward(int boxType, bool useDiamond,
                                     std::function<void(bool, const RewardItems*)> callback) {
    PlaneTcp::ReqGetEndlessBoxReward request;
    request.set_boxtype(boxType);
    request.set_usediamond(useDiamond);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    PlaneTcpOp::Send<PlaneTcp::RespGetEndlessBoxReward>(
        request,
        [callback](auto*, const PlaneTcp::RespGetEndlessBoxReward& reply, auto&) {
            // The pointer leads into the reply, so the callback must copy what it wants to keep. A
            // diamond count that the callback sets itself is replaced below by the server's total.
            if (callback) callback(true, &reply.rewarditems());
            SetChestTimes(reply);
            reply::SetDiamond(reply.diamondcount());
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, nullptr);
        });
}

void EndlessOps::EndlessBoxUseMovieTicket(int boxType, int useMovieTicketCount,
                                          std::function<void(bool, int)> callback) {
    PlaneTcp::ReqEndlessBoxUseMovieTicket request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_boxtype(boxType);
    request.set_usemovieticketcount(useMovieTicketCount);
    PlaneTcpOp::Send<PlaneTcp::RespEndlessBoxUseMovieTicket>(
        request,
        [callback](auto*, const PlaneTcp::RespEndlessBoxUseMovieTicket& reply, auto&) {
            // What is taken comes from the reply, not from useMovieTicketCount; a caller that
            // deducted it as well would take it twice.
            reply::Take(reply.reduce());
            if (callback) callback(true, reply.usemovieticketremainingtimes());
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, -1);
        });
}

void EndlessOps::UploadSweepData(const SweepData& sweep, Done callback) {
    PlaneTcp::ReqUploadSweepData request;
    SetSweep(request, sweep);
    request.set_curlevel(sweep.mCurLevel);
    // The sweep key goes up only here; the activity and endless uploads leave it out.
    request.set_sweepkey(sweep.mSweepKey);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    SendForDone<PlaneTcp::RespUploadSweepData>(request, std::move(callback));
}

void EndlessOps::UploadActivitySweepData(const SweepData& sweep, bool useStamina, int uiId, int serverId,
                                         bool isDiamoand, std::function<void(bool, int, int)> callback) {
    PlaneTcp::ReqUploadActivitySweep request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    SetSweep(request, sweep);
    request.set_curlevel(sweep.mCurLevel);
    request.set_actvity(uiId);
    request.set_activityid(serverId);
    request.set_usestamina(useStamina);
    request.set_usediamoand(isDiamoand);
    PlaneTcpOp::Send<PlaneTcp::RespUploadActivitySweep>(
        request,
        [callback, isDiamoand](auto*, const PlaneTcp::RespUploadActivitySweep& reply, auto&) {
            SetStamina(reply);
            if (isDiamoand) {
                // Works out the cost from the wallet's old count: 200 held and 150 left report
                // -50. SetDiamond must stay after this line, or the difference would be 0.
                const int change = static_cast<int>(reply.diamond()) - Running<Wallet>().DiamondCount();
                Log::Info("qvr --- enter act " + std::to_string(change));
                analytics::GoodsSpent(ItemType::eDiamond, "buy_activity_sweep_number", change);
                reply::SetDiamond(static_cast<int>(reply.diamond()));
            }
            if (callback) callback(true, reply.enterremainingtimes(), reply.buyremainingtimes());
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, -1, -1);
        });
}

void EndlessOps::UploadEndlessSweepData(const SweepData& sweep, bool isDiamoand, Done callback) {
    PlaneTcp::ReqUploadEndlessSweep request;
    SetSweep(request, sweep);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_usediamond(isDiamoand);
    PlaneTcpOp::Send<PlaneTcp::RespUploadEndlessSweep>(
        request,
        [callback, isDiamoand](auto*, const PlaneTcp::RespUploadEndlessSweep& reply, auto&) {
            SetStamina(reply);
            EndlessRecord& endless = Manager<EndlessRecord>();
            // Both counts are replaced by the server's, so nobody has to subtract the used entry
            // from them afterwards.
            endless.EndlessRemainingTimes(reply.enterremainingtimes());
            endless.EndlessDiamondBuyTimes(reply.buyremainingtimes());
            if (isDiamoand) {
                // Unlike in the activity upload, the diamonds may be set before the report, as the
                // amount is the fixed price and not a difference.
                reply::SetDiamond(static_cast<int>(reply.diamond()));
                analytics::GoodsSpent(ItemType::eDiamond, "buy_activity_sweep_number", -kEndlessDiamondPrice);
            }
            if (callback) callback(true);
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false);
        });
}

void EndlessOps::GetSweepReward(SweepType type, int level, SweepRewardDone callback) {
    // Type 2 at level 7 gives the key "sweep 2 7". The type is part of it, so the same level in
    // two types makes two claims. On false nothing is sent.
    if (!ClaimsOnTheirWay::Begin(fmt::format("sweep {} {}", static_cast<int>(type), level), callback)) return;
    PlaneTcp::ReqGetSweepReward request;
    request.set_sweeptype(static_cast<int>(type));
    request.set_curlevel(level);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    SendForSweepReward<PlaneTcp::RespGetSweepReward>(request, std::move(callback));
}

void EndlessOps::GetAllMainTraceSweepRewards(const std::vector<int>& completedIndexes, SweepRewardDone callback) {
    // The key lists the indexes, as in "every sweep 1,2,3", so another choice of stages is another
    // claim. Its prefix also keeps it apart from the keys of GetSweepReward.
    if (!ClaimsOnTheirWay::Begin(fmt::format("every sweep {}", fmt::join(completedIndexes, ",")), callback)) return;
    PlaneTcp::ReqGetAllMainTraceSweepRewards request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    for (const int index : completedIndexes) request.add_completedindex(index);
    SendForSweepReward<PlaneTcp::RespGetAllMainTraceSweepRewards>(request, std::move(callback));
}
