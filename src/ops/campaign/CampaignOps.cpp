/*
 * Carries a campaign battle through its server calls: the entry with its drop plan and seed, a
 * revival, the doubling of the coins, and the settlement. The success handlers bring the client's
 * state in line with the reply and tell the caller; a failed call leaves that state alone and
 * reports false. The settlement also reads kills, timed boxes and the battle record from running
 * state, so it has to be called while these still belong to the battle.
 */
#include "ops/campaign/CampaignOps.h"

#include "data/rewards/TimeLimitBox.h"
#include "game/flow/modes/HalfProgress.h"
#include "game/record/BattleRecorder.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/rewards/TimedChests.h"
#include "ops/PlaneTcpOp.h"
#include "ops/ReplyMerge.h"
#include "protocol/Message.pb.h"
#include "protocol/common/Modes.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"

using namespace battle_requests;

namespace {

/// The client's own code for a success, where the callback carries a failure's code.
constexpr int kNoFailure = -1;

// A template because generated messages share no typed setters through their base class. The bonus
// is read here, so the plane has to be selected before the entry is asked for. Stage index 0 goes
// out as level 1.
template <class Request>
Request EnterRequest(int stageIndex, bool firstEnter) {
    Request request;
    request.set_level(stageIndex + 1);
    request.set_firstenter(firstEnter);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_sagesuitadd(SageSuitAdd());
    return request;
}

// The spans given to the callback look into the reply, so a caller that needs the drop plan during
// the battle has to copy it inside the callback.
template <class Reply, class Request>
void Enter(const Request& request, CampaignOps::EnterDone callback) {
    PlaneTcpOp::Send<Reply>(
        request,
        [callback](auto*, const Reply& reply, auto&) {
            // Protobuf reads an unset number as 0, so 0 stands for no seed and the recorder is
            // left alone. The seed goes in before the callback, which may start the battle at
            // once.
            if (reply.battleseed() != 0) BattleRecorder::GiveSeed(reply.battleseed());
            if (callback) callback(true, ListOf(reply.dropinfo()), ListOf(reply.firstdropinfo()));
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, {}, {});
        });
}

}  // namespace

// Does not go through Enter: its callback takes a single list, and no seed reaches the recorder on
// this path.
void CampaignOps::NormalLevelEnter(int stageIndex, bool firstEnter, std::function<void(bool, DropList)> callback) {
    PlaneTcpOp::Send<PlaneTcp::RespNormalLevelEnter>(
        EnterRequest<PlaneTcp::ReqNormalLevelEnter>(stageIndex, firstEnter),
        [callback](auto*, const PlaneTcp::RespNormalLevelEnter& reply, auto&) {
            if (callback) callback(true, ListOf(reply.dropinfo()));
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, {});
        });
}

void CampaignOps::NormalLevelEnterNew(int stageIndex, bool firstEnter, EnterDone callback) {
    Enter<PlaneTcp::RespNormalLevelEnterNew>(EnterRequest<PlaneTcp::ReqNormalLevelEnterNew>(stageIndex, firstEnter),
                                             std::move(callback));
}

void CampaignOps::StageHalfLevelEnter(int stageIndex, bool firstEnter, EnterDone callback) {
    Enter<PlaneTcp::RespHalfNormalLevelEnter>(EnterRequest<PlaneTcp::ReqHalfNormalLevelEnter>(stageIndex, firstEnter),
                                              std::move(callback));
}

// True means that the server answered, not that a chapter can be continued: a reply without
// progress sets the kept record to null. A failure leaves the earlier record in place.
void CampaignOps::GetChapterHalfProgress(Done callback) {
    PlaneTcp::ReqGetChapterHalfProgress request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    PlaneTcpOp::Send<PlaneTcp::RespGetChapterHalfProgress>(
        request,
        [callback](auto*, const PlaneTcp::RespGetChapterHalfProgress& reply, auto&) {
            // Our own copy: the reply is gone after this handler.
            Manager<HalfProgress>().mChapterHalfProgress =
                reply.has_chapterhalfprogresscontinue()
                    ? std::make_shared<ChapterHalfProgressContinue>(reply.chapterhalfprogresscontinue())
                    : nullptr;
            if (callback) callback(true);
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false);
        });
}

void CampaignOps::BattleRevive(int reviveType, Done callback) {
    PlaneTcp::ReqBattleRevive request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_usetype(reviveType);
    PlaneTcpOp::Send<PlaneTcp::RespBattleRevive>(
        request,
        [callback](auto*, const PlaneTcp::RespBattleRevive& reply, auto&) {
            reply::Take(reply.reduce());
            if (callback) callback(true);
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false);
        });
}

void CampaignOps::GameOverDoubleCoin(bool isUseVideoTicket, uint32_t coinCount, Done callback) {
    PlaneTcp::ReqGameOverDoubleCoin request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_coincount(coinCount);
    request.set_isusevideoticket(isUseVideoTicket);
    PlaneTcpOp::Send<PlaneTcp::RespGameOverDoubleCoin>(
        request,
        [callback](auto*, const PlaneTcp::RespGameOverDoubleCoin& reply, auto&) {
            // Gains and costs are booked from the reply, not from coinCount, and before the
            // callback runs; a failure books neither.
            reply::Grant(reply.increase());
            reply::Take(reply.reduce());
            if (callback) callback(true);
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false);
        });
}

void CampaignOps::NormalLevelOverAboutData(int levelIndex, int coinCount, const Waves& waves,
                                           const SharedList<BaseItemData>& drops,
                                           const SharedList<BaseItemData>& shopGoods, int evilDealCount, int coinRate,
                                           int passWaveCount, int expCount, int expGemCount, OverDone callback) {
    const ReportedItems dropped = Split(drops);
    // The goods list is merged by row, while the purchase count below takes the size of shopGoods:
    // two purchases of one good and one of another report a count of 3 but two rows.
    const ReportedItems bought = Split(shopGoods);
    // Kills are read live and not passed in, so the tally must still be this battle's when the
    // method is called.
    const BattleTally& tally = Running<BattleTally>();

    PlaneTcp::ReqNormalLevelOverAboutData request;
    request.set_level(levelIndex + 1);
    request.set_coincount(coinCount);
    request.set_evildealcount(evilDealCount);
    request.set_coinrate(coinRate);
    request.set_passwavecount(passWaveCount);
    request.set_expcount(expCount);
    request.set_expgemcount(expGemCount);
    request.set_bosskillcount(tally.mKillBossCountInBattle_);
    request.set_monsterkillcount(tally.mKillMonsterCountInBattle_);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    // Entries, not items: the server prices each purchase.
    request.set_expshopbuycount(static_cast<int>(shopGoods.size()));
    FillWaves(waves, *request.mutable_normalwavedatalist());
    dropped.FillEquipment(*request.mutable_dropeuqipitemlist());
    dropped.FillGoods(*request.mutable_dropgoodsitemlist());
    bought.FillEquipment(*request.mutable_ingameshopequipitemlist());
    bought.FillGoods(*request.mutable_ingameshopgoodsitemlist());
    // Read while the request is built, because the settlement behind the callback moves these
    // boxes on. A kind that occurs twice is sent twice.
    for (const int kind : Running<TimedChests>().GetBattleTimeLimitBox()) request.add_timelimitboxes(kind);
    request.set_battlerecord(BattleRecorder::Close());

    Log::Info("kpz==== NormalLevelOverAboutData Request");
    PlaneTcpOp::Send<PlaneTcp::RespNormalLevelOverAboutData>(
        request,
        [callback](const auto* header, const PlaneTcp::RespNormalLevelOverAboutData& reply, auto&) {
            Log::Info(Format("kpz==== NormalLevelOverAboutData Resp {0}",
                             QN::Core::Message::MessageStatus_Name(header->msgstatus())));
            // The caller gets the server's amounts, not the coinCount that was sent. The shop
            // rewards are a span over the reply and have to be copied if they are kept.
            if (callback) {
                callback(true, reply.coincount(), reply.doublecoincount(), reply.exchangecoincount(), kNoFailure,
                         ListOf(reply.gameshopgoodrewards()));
            }
            // After the settlement has put the battle's boxes into our slots, or into the mail when they are full:
            // the server's booking of them wins.
            Running<TimedChests>().TakeKeptSlots(TimedChests::KeptSlotsOf(reply.timelimitboxes()));
            Running<TimedChests>().TakeKeptMail(reply.timelimitboxes());
            PlaneTcpOp::GetPiggBankData({});
        },
        [callback](auto*, const auto& error, auto&) {
            // The zeros only fill the places: after false, the code is the one value to read.
            if (callback) callback(false, 0, 0, 0, static_cast<int>(error.code()), {});
        },
        OperationFrame::SendMode::eConnectingUI, true);
}
