/*
 * Carries a duel from its room to its rewards: rooms are created, joined and left, players
 * exchange information through the server, and the entry cost, the result and the ladder claims
 * are settled. PvpEnterCost seeds the battle and PvpEndGet closes its record, so they belong at
 * the two ends of one duel. Costs and rewards are applied here before the callback runs; the
 * reward pointers it receives serve for reading, not for granting again. Both claim methods first
 * register a key with ClaimsOnTheirWay.
 */
#include "ops/pvp/PvpRoomOps.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/modes/PvpDuel.h"
#include "game/record/BattleRecorder.h"
#include "ops/ClaimsOnTheirWay.h"
#include "ops/PlaneTcpOp.h"
#include "ops/ReplyMerge.h"
#include "ops/SendForDone.h"
#include "protocol/tcp/battle/Pvp.pb.h"

using SendMode = OperationFrame::SendMode;

// A failure gives -1 for both the room and the set, so neither may be used before the flag is
// tested.
void PvpRoomOps::CreatePvpRoom(int costType, std::function<void(bool, int, int)> callback) {
    PlaneTcp::ReqCreatePvpRoom request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_costtype(costType);
    PlaneTcpOp::Send<PlaneTcp::RespCreatePvpRoom>(
        request,
        [callback](auto*, const PlaneTcp::RespCreatePvpRoom& reply, auto&) {
            if (callback) callback(true, reply.roomid(), reply.setid());
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, -1, -1);
        });
}

// The room number goes out in a random join too, next to the flag. The caller should go on with
// the room from the reply, since a random join can end in another one than it sent. A failure
// gives -1, -1 and an empty string.
void PvpRoomOps::JoinPvpRoom(bool randomJoin, int roomId, int costType,
                             std::function<void(bool, int, int, const std::string&)> callback) {
    PlaneTcp::ReqJoinPvpRoom request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_roomid(roomId);
    request.set_costtype(costType);
    request.set_brandomjoin(randomJoin);
    PlaneTcpOp::Send<PlaneTcp::RespJoinPvpRoom>(
        request,
        [callback](auto*, const PlaneTcp::RespJoinPvpRoom& reply, auto&) {
            if (callback) callback(true, reply.roomid(), reply.setid(), reply.uuid());
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, -1, -1, {});
        });
}

// Sent in quiet mode, like the two information requests that follow.
void PvpRoomOps::LeavePvpRoom(int roomId, Done callback) {
    PlaneTcp::ReqLeavePvpRoom request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_roomid(roomId);
    SendForDone<PlaneTcp::RespLeavePvpRoom>(request, std::move(callback), SendMode::eQuiet);
}

// The text is passed on as it is, without parsing or checking, so both players' clients have to
// agree on its format.
void PvpRoomOps::SetPvpInformation(int roomId, const std::string& info, Done callback) {
    PlaneTcp::ReqSetPvpInformation request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_roomid(roomId);
    request.set_pvpinformation(info);
    SendForDone<PlaneTcp::RespSetPvpInformation>(request, std::move(callback), SendMode::eQuiet, true);
}

// The room and the player's identifier together select whose text is read. A failure yields an
// empty string, which a successful reply may hold as well, so the flag decides.
void PvpRoomOps::GetPvpInformation(int roomId, const std::string& playerUUID,
                                   std::function<void(bool, const std::string&)> callback) {
    PlaneTcp::ReqGetPvpInformation request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_roomid(roomId);
    request.set_playeruuid(playerUUID);
    PlaneTcpOp::Send<PlaneTcp::RespGetPvpInformation>(
        request,
        [callback](auto*, const PlaneTcp::RespGetPvpInformation& reply, auto&) {
            if (callback) callback(true, reply.pvpinformation());
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, {});
        },
        SendMode::eQuiet, false, true);
}

void PvpRoomOps::PvpEnterCost(int costType, Done callback) {
    PlaneTcp::ReqPvpEnterCost request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_costtype(costType);
    PlaneTcpOp::Send<PlaneTcp::RespPvpEnterCost>(
        request,
        [callback](auto*, const PlaneTcp::RespPvpEnterCost& reply, auto&) {
            // A seed of 0 counts as none, and then neither the recorder nor the robot's strength
            // is touched. Otherwise both get the same seed, so the strength belongs to the battle
            // being recorded.
            if (reply.battleseed() != 0) {
                BattleRecorder::GiveSeed(reply.battleseed());
                PvpDuel::DrawRobotStrength(reply.battleseed());
            }
            // The cost is taken with or without a seed, and before the callback, which therefore
            // sees the reduced balance. A failed request takes nothing.
            reply::Take(reply.reduce());
            if (callback) callback(true);
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false);
        });
}

void PvpRoomOps::PvpEndGet(int costType, bool isWin, std::function<void(bool, const RewardItems*)> callback) {
    PlaneTcp::ReqPvpEndGet request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_costtype(costType);
    request.set_iswin(isWin);
    // Close runs while the request is being built, so the recording is over even when the request
    // fails.
    request.set_battlerecord(BattleRecorder::Close());
    PlaneTcpOp::Send<PlaneTcp::RespPvpEndGet>(
        request,
        [callback](auto*, const PlaneTcp::RespPvpEndGet& reply, auto&) {
            // A loss grants whatever the server put in.
            reply::Grant(reply.increase(), false, true);
            // The pointer is not null on success: for an unset field protobuf returns an empty
            // default message. It points at message data the caller does not own, so anything
            // needed later must be copied.
            if (callback) callback(true, &reply.increase());
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, nullptr);
        });
}

void PvpRoomOps::ClaimPvpRankReward(const std::vector<int>& rows,
                                    std::function<void(bool, const RewardItems*)> callback) {
    // The key lists the rows in the order given: rows 1 and 3 make "duel rank 1,3", while 3 and 1
    // make a different key. When Begin returns false, the claim is not sent.
    if (!ClaimsOnTheirWay::Begin(fmt::format("duel rank {}", fmt::join(rows, ",")), callback)) return;
    PlaneTcp::ReqClaimPvpRankReward request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    for (const int row : rows) request.add_rows(row);
    PlaneTcpOp::Send<PlaneTcp::RespClaimPvpRankReward>(
        request,
        [callback](auto*, const PlaneTcp::RespClaimPvpRankReward& reply, auto&) {
            // Granted before the callback, so the caller shows the reward and does not add it
            // again.
            reply::Grant(reply.reward());
            if (callback) callback(true, &reply.reward());
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, nullptr);
        });
}

void PvpRoomOps::ClaimPvpPassReward(const std::vector<int>& freeLevels, const std::vector<int>& tokenLevels,
                                    std::function<void(bool, const RewardItems*)> callback) {
    // The bar keeps the two tracks apart. Free level 5 alone gives "duel pass 5 | " and token
    // level 5 alone "duel pass  | 5", so one claim does not pass for the other.
    const auto key = fmt::format("duel pass {} | {}", fmt::join(freeLevels, ","), fmt::join(tokenLevels, ","));
    if (!ClaimsOnTheirWay::Begin(key, callback)) return;
    PlaneTcp::ReqClaimPvpPassReward request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    // The tracks stay separate in the request too, since the same level number can appear in both.
    for (const int level : freeLevels) request.add_freelevels(level);
    for (const int level : tokenLevels) request.add_tokenlevels(level);
    PlaneTcpOp::Send<PlaneTcp::RespClaimPvpPassReward>(
        request,
        [callback](auto*, const PlaneTcp::RespClaimPvpPassReward& reply, auto&) {
            // Both tracks' rewards come back in one set, which is granted as a whole before the
            // callback sees it.
            reply::Grant(reply.reward());
            if (callback) callback(true, &reply.reward());
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, nullptr);
        });
}
