/*
 * Sends the requests of the expedition and the illegal zone and turns the game's state into their
 * messages. Entering an expedition hands the battle's seed to BattleRecorder, and both settlements
 * close the recorder. The expedition's upload takes the run from ExpeditionRun and the map from
 * ExpeditionMap, while the revive sends the run alone. The zone's progress goes its own way,
 * through one LatestUpload object that lasts as long as the program.
 */
#include "ops/modes/ExpeditionOps.h"

#include "data/expedition/ExpeditionModeData.h"
#include "game/modes/IllegalZone.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/record/BattleRecorder.h"
#include "game/state/battle/BattleTally.h"
#include "game/sync/StateConverters.h"
#include "net/convert/ItemConverters.h"
#include "ops/LatestUpload.h"
#include "ops/PlaneTcpOp.h"
#include "ops/ReplyMerge.h"
#include "protocol/Message.pb.h"
#include "protocol/common/Modes.pb.h"
#include "protocol/tcp/battle/Activities.pb.h"
#include "protocol/tcp/battle/Expedition.pb.h"
#include "protocol/tcp/battle/Waves.pb.h"

using namespace battle_requests;

namespace {

constexpr int kNoFailure = -1;

// Reads the running tally at the moment of the call, so a settlement must be filled before the
// tally is cleared for another battle.
template <class Request>
void SetKills(Request& request) {
    const BattleTally& tally = Running<BattleTally>();
    request.set_bosskillcount(tally.mKillBossCountInBattle_);
    request.set_monsterkillcount(tally.mKillMonsterCountInBattle_);
}

template <class Reply>
void SendForItems(const google::protobuf::Message& request, ExpeditionOps::ItemsDone callback,
                  OperationFrame::SendMode mode = OperationFrame::SendMode::eConnectingUI) {
    PlaneTcpOp::Send<Reply>(
        request,
        [callback](auto*, const Reply& reply, auto&) {
            // Points into the reply, so items needed later must be copied. On success the pointer
            // is set even if no items came; null means failure.
            if (callback) callback(true, &reply.items());
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, nullptr);
        },
        mode);
}

}  // namespace

// The difficulty is a string here and in the settlement, while ExpeditionBox takes a number.
void ExpeditionOps::ExpeditionEnter(int activityIndex, int mode, const std::string& diffculty, Done callback) {
    PlaneTcp::ReqExpeditionEnter request;
    request.set_activityindex(activityIndex);
    request.set_mode(mode);
    request.set_diffculty(diffculty);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_sagesuitadd(SageSuitAdd());
    PlaneTcpOp::Send<PlaneTcp::RespExpeditionEnter>(
        request,
        [callback](auto*, const PlaneTcp::RespExpeditionEnter& reply, auto&) {
            // Only a battle's cell is seeded.
            if (reply.battleseed() != 0) BattleRecorder::GiveSeed(reply.battleseed());
            if (callback) callback(true);
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false);
        });
}

void ExpeditionOps::ExpeditionModeOverAboutData(int mode, int coinCount, const std::string& diffculty,
                                                const BattleScore::NormalLevelWaveData& wave, int expGemCount,
                                                OverDone callback) {
    PlaneTcp::ReqExpeditionModeOverAboutData request;
    request.set_mode(mode);
    request.set_coincount(coinCount);
    request.set_diffculty(diffculty);
    *request.mutable_expeditionwavedata() = StateConverters::ConvertFrom(wave);
    SetKills(request);
    request.set_expgemcount(expGemCount);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_battlerecord(BattleRecorder::Close());
    PlaneTcpOp::Send<PlaneTcp::RespExpeditionModeOverAboutData>(
        request,
        [callback](auto*, const PlaneTcp::RespExpeditionModeOverAboutData& reply, auto&) {
            // The callback runs before the gold is updated. SetGold then writes the server's
            // total, which replaces what the callback may have set and is not added to it: a reply
            // of 900 means 900.
            if (callback) callback(true, reply.coincount(), reply.exchangecoincount(), kNoFailure, {});
            reply::SetGold(reply.coincount());
        },
        [callback](auto*, const auto& error, auto&) {
            if (callback) callback(false, 0, 0, static_cast<int>(error.code()), {});
        });
}

// Uploads the run, the whole map and the purchases. Null goods mean that nothing was bought: the
// count is 0, but the run and the map are still sent.
void ExpeditionOps::ExpeditionAboutData(const SharedList<BaseItemData>* shopGoods, ItemsDone callback, bool isShowUI) {
    const ReportedItems bought = shopGoods ? Split(*shopGoods) : ReportedItems{};

    PlaneTcp::ReqExpeditionAboutData request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    *request.mutable_expeditionbattledata() = ExpeditionBattleData();
    // Counts the entries of both sorts: one piece of equipment and two goods give 3, before they
    // part into two lists.
    request.set_expshopbuycount(shopGoods ? static_cast<int>(shopGoods->size()) : 0);
    // The rows are built for this call alone, so they can be moved into the request. The temporary
    // vector lives until the loop ends.
    for (auto& row : ReqExpeditionModeDataArray()) *request.add_expeditiondataarraylist() = std::move(row);
    bought.FillEquipment(*request.mutable_exchangeeuqipitemlist());
    bought.FillGoods(*request.mutable_exchangegoodsitemlist());
    SendForItems<PlaneTcp::RespExpeditionAboutData>(
        request, std::move(callback),
        isShowUI ? OperationFrame::SendMode::eConnectingUI : OperationFrame::SendMode::eQuiet);
}

void ExpeditionOps::ExpeditionFAQ(Done callback) {
    PlaneTcp::ReqExpeditionFaq request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    PlaneTcpOp::Send<PlaneTcp::RespExpeditionFaq>(
        request,
        [callback](auto*, const PlaneTcp::RespExpeditionFaq& reply, auto&) {
            // Granted before the callback, and also without one, so the callback must not grant
            // the same again.
            reply::Grant(reply.increase(), true, true);
            if (callback) callback(true);
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false);
        });
}

void ExpeditionOps::ExpeditionRevive(int useMovieTicketCount, int useDiamondCount, Done callback) {
    PlaneTcp::ReqExpeditionRevive request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_usemovieticketamount(useMovieTicketCount);
    request.set_usediamondamount(useDiamondCount);
    *request.mutable_expeditionbattledata() = ExpeditionBattleData();
    PlaneTcpOp::Send<PlaneTcp::RespExpeditionRevive>(
        request,
        [callback](auto*, const PlaneTcp::RespExpeditionRevive& reply, auto&) {
            // The reply says what is taken, not the two counts sent; a caller that deducted them
            // too would pay twice.
            reply::Take(reply.reduce());
            if (callback) callback(true);
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false);
        });
}

void ExpeditionOps::ExpeditionBox(int difficult, int coinCount, ItemsDone callback) {
    PlaneTcp::ReqExpeditionBox request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_difficult(difficult);
    request.set_boxcoinamount(coinCount);
    SendForItems<PlaneTcp::RespExpeditionBox>(request, std::move(callback));
}

// Unlike ExpeditionModeOverAboutData this does not set the gold; the reply's coins only go to the
// callback.
void ExpeditionOps::IllegalZoneModeOverAboutData(int index, int coinCount, const SharedList<BaseItemData>& drops,
                                                 int expCount, int expGemCount, OverDone callback) {
    PlaneTcp::ReqIllegalZoneModeOverAboutData request;
    request.set_index(index);
    request.set_coincount(coinCount);
    request.set_expcount(expCount);
    // The gems left turn into gold at the settlement, which the server books only if it hears of them.
    request.set_expgemcount(expGemCount);
    SetKills(request);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    // The report has no room for equipment, so none may drop in the zone.
    Split(drops).FillGoods(*request.mutable_dropgoodsitemlist());
    request.set_battlerecord(BattleRecorder::Close());
    PlaneTcpOp::Send<PlaneTcp::RespIllegalZoneModeOverAboutData>(
        request,
        [callback](auto*, const PlaneTcp::RespIllegalZoneModeOverAboutData& reply, auto&) {
            if (callback) callback(true, reply.coincount(), reply.exchangecoincount(), kNoFailure, {});
        },
        [callback](auto*, const auto& error, auto&) {
            if (callback) callback(false, 0, 0, static_cast<int>(error.code()), {});
        });
}

namespace {

/// The zone's levels passed and best scores: a start's login takes them as the server holds them, and the game sends
/// them again by itself only after the next battle on a scroll map.
LatestUpload<PlaneTcp::RespIllegalZoneAboutData> gZoneUploads;

// Reads the zone's state when it runs, so each call gives the progress as it then stands. The
// scores go without stage numbers, so their place in the list is all that tells them apart.
PlaneTcp::ReqIllegalZoneAboutData ZoneProgressNow() {
    PlaneTcp::ReqIllegalZoneAboutData request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_illegalzonearchivedcount(Manager<IllegalZone>().mIllegalZoneArchivedCount_);
    for (const uint32_t points : ExpeditionOps::IllegalMaxPoints()) request.add_illegalmaxpoints(points);
    return request;
}

}  // namespace

void ExpeditionOps::IllegalZoneAboutData() {
    // Passes the function and not its result, so the progress is read when LatestUpload calls it,
    // not here.
    gZoneUploads.Send(ZoneProgressNow);
}

::ExpeditionBattleData ExpeditionOps::ExpeditionBattleData() {
    ::ExpeditionBattleData data;
    // ExpeditionRun writes its state into a new message. The type needs its leading colons, since
    // inside this class the bare name means the method.
    Manager<ExpeditionRun>().FillExpeditionBattleData(data);
    return data;
}

// Turns the map's grid into messages in the map's own order: three rows of four cells give three
// arrays of four records. An empty row still gives an empty array, so the rows after it keep their
// place.
std::vector<PlaneTcp::ReqExpeditionModeDataArray> ExpeditionOps::ReqExpeditionModeDataArray() {
    std::vector<PlaneTcp::ReqExpeditionModeDataArray> rows;
    for (const auto& row : Manager<ExpeditionMap>().mExpeditionModeDataArrayList_) {
        PlaneTcp::ReqExpeditionModeDataArray& wire = rows.emplace_back();
        for (const auto& cell : row) {
            PlaneTcp::ReqExpeditionModeData& record = *wire.add_dataarray();
            // Cells are followed without a null test, so the map must hold a cell at every place.
            record.set_row(cell->mRow);
            record.set_col(cell->mCol);
            record.set_type(static_cast<int>(cell->mExpeditionEventType_));
            record.set_isunlock(cell->mIsUnlock_);
            record.set_ispass(cell->mIsPass_);
            record.set_isnow(cell->mIsNow_);
        }
    }
    return rows;
}

// Copies the scores one for one into the unsigned type of the message. The iterator pair converts
// each int silently: 120 stays 120, but -1 would become 4294967295, so scores must not be
// negative.
std::vector<uint32_t> ExpeditionOps::IllegalMaxPoints() {
    const std::vector<int>& points = Manager<IllegalZone>().mIllegalZoneMaxStagePointList_;
    return {points.begin(), points.end()};
}
