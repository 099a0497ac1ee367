/*
 * Sends the hangar's requests for planes, pilots, talents, skills and crystals, and books what the
 * replies say about the player's currencies and goods. Purchases and upgrades of planes and pilots
 * call back first and then set the totals from the reply, while skill and crystal changes book
 * their gains and losses first and then call back. The choice of plane or pilot goes through an
 * uploader of its own that builds the request when it sends. The talent upgrade books nothing and
 * hands its numbers to the caller. A failure changes no holdings in any of them.
 */
#include "ops/hangar/HangarOps.h"

#include "game/session/PlayerHistory.h"
#include "ops/LatestUpload.h"
#include "ops/PlaneTcpOp.h"
#include "ops/ReplyMerge.h"
#include "ops/SendForDone.h"
#include "protocol/Message.pb.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/hangar/Crystals.pb.h"
#include "protocol/tcp/hangar/Planes.pb.h"
#include "protocol/tcp/rewards/Advertisements.pb.h"

using SendMode = OperationFrame::SendMode;

namespace {

/// The plane and the pilot chosen: a start's login takes them as the server holds them.
LatestUpload<PlaneTcp::RespChangePlane> gPlaneChoices;
// Kept apart from the plane's uploader, so that a choice of pilot and a choice of plane each have
// their own state.
LatestUpload<PlaneTcp::RespChangePilot> gPilotChoices;

/// A choice sent through its uploads, the request made afresh each time it goes: `choose` puts the choice in it.
template <class Request, class Reply, class Choose>
void SendChoice(LatestUpload<Reply>& uploads, Choose choose, HangarOps::Done callback) {
    // The uploader gets a function that builds the request, not a finished request, so each
    // sending carries a newly made request base. `choose` is copied into that function and must
    // hold its values itself. Callers name only the request type; the reply type follows from the
    // uploader.
    uploads.Send(
        [choose] {
            Request request;
            choose(request);
            *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
            return request;
        },
        std::move(callback));
}

/// Calls back first, then applies: the buying windows book their price in the callback.
template <class Reply, class Apply>
void SendThenApply(const google::protobuf::Message& request, HangarOps::Done callback, Apply apply) {
    // The reply type cannot be deduced from the arguments, so each caller names it.
    PlaneTcpOp::Send<Reply>(
        request,
        [callback, apply](auto*, const Reply& reply, auto&) {
            // The order matters where the callback books a price itself. If a window takes 300
            // from 1000 in its callback, a reply naming 700 then leaves 700; applied first, the
            // callback would bring it down to 400. An empty callback is allowed, and the reply is
            // still applied.
            if (callback) callback(true);
            apply(reply);
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false);
        });
}

/// Applies, then calls back.
template <class Reply, class Apply>
void SendAndApply(const google::protobuf::Message& request, HangarOps::Done callback, Apply apply) {
    PlaneTcpOp::Send<Reply>(
        request,
        [callback, apply](auto*, const Reply& reply, auto&) {
            // These replies name gains and losses, not totals, and are booked first so that the
            // callback finds the holdings already changed.
            apply(reply);
            if (callback) callback(true);
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false);
        });
}

}  // namespace

// Uses neither helper, because its callback needs the gold and the talent drawn from the reply, or
// the server's message after a failure. Nothing is booked here: a caller that ignores the gold
// leaves the player's count as it was.
void HangarOps::UpgradeTalent(std::function<void(bool, uint32_t, uint32_t, const std::string&)> callback) {
    PlaneTcp::ReqUpgradeTalent request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    PlaneTcpOp::Send<PlaneTcp::RespUpgradeTalent>(
        request,
        [callback](auto*, const PlaneTcp::RespUpgradeTalent& reply, auto&) {
            // The message is empty on success; on failure the numbers are 0 and only the message
            // counts.
            if (callback) callback(true, reply.gold(), reply.talentindex(), {});
        },
        [callback](auto*, const auto& error, auto&) {
            if (callback) callback(false, 0, 0, error.msg());
        });
}

void HangarOps::BuyPlane(int planeIndex, Done callback) {
    if (planeIndex < 0) PlaneTcpOp::LogArgumentsError("BuyPlane");
    PlaneTcp::ReqBuyPlane request;
    request.set_planeindex(static_cast<uint32_t>(planeIndex));
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    SendThenApply<PlaneTcp::RespBuyPlane>(request, std::move(callback), [](const PlaneTcp::RespBuyPlane& reply) {
        // Both currencies are set whichever one paid, so the device ends up with the server's
        // figures for each.
        reply::SetDiamond(static_cast<int>(reply.diamond()));
        reply::SetGold(static_cast<int>(reply.gold()));
    });
}

void HangarOps::UpgradePlane(int planeIndex, int addLevel, Done callback) {
    if (planeIndex < 0 || addLevel < 1) PlaneTcpOp::LogArgumentsError("UpgradePlane");
    PlaneTcp::ReqUpgradePlane request;
    request.set_planeindex(static_cast<uint32_t>(planeIndex));
    request.set_addlevel(static_cast<uint32_t>(addLevel));
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    // An upgrade can change materials as well as currencies, so the goods are set here too, unlike
    // in a purchase. All three change only after the callback has run, so code in the callback
    // still reads the old values.
    SendThenApply<PlaneTcp::RespUpgradePlane>(request, std::move(callback),
                                              [](const PlaneTcp::RespUpgradePlane& reply) {
                                                  reply::SetDiamond(static_cast<int>(reply.diamond()));
                                                  reply::SetGold(static_cast<int>(reply.gold()));
                                                  reply::SetGoods(reply.goods());
                                              });
}

void HangarOps::ChangePlane(int planeIndex, Done callback) {
    // The index is captured by value, because the uploader may build the request after this call
    // has returned.
    SendChoice<PlaneTcp::ReqChangePlane>(
        gPlaneChoices, [planeIndex](auto& request) { request.set_planeindex(static_cast<uint32_t>(planeIndex)); },
        std::move(callback));
}

void HangarOps::BuyPilot(int pilotIndex, Done callback) {
    PlaneTcp::ReqBuyPilot request;
    request.set_index(static_cast<uint32_t>(pilotIndex));
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    // Only the diamonds are set; this reply's handler leaves the gold alone.
    SendThenApply<PlaneTcp::RespBuyPilot>(request, std::move(callback), [](const PlaneTcp::RespBuyPilot& reply) {
        reply::SetDiamond(static_cast<int>(reply.diamond()));
    });
}

void HangarOps::UpgradePilot(int pilotIndex, int addLevel, Done callback) {
    PlaneTcp::ReqUpgradePilot request;
    request.set_index(static_cast<uint32_t>(pilotIndex));
    request.set_addlevel(static_cast<uint32_t>(addLevel));
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    // The counterpart of the purchase: only the gold is set, again after the callback.
    SendThenApply<PlaneTcp::RespUpgradePilot>(
        request, std::move(callback),
        [](const PlaneTcp::RespUpgradePilot& reply) { reply::SetGold(static_cast<int>(reply.gold())); });
}

void HangarOps::ChangePilot(int pilotIndex, Done callback) {
    SendChoice<PlaneTcp::ReqChangePilot>(
        gPilotChoices, [pilotIndex](auto& request) { request.set_index(static_cast<uint32_t>(pilotIndex)); },
        std::move(callback));
}

void HangarOps::ChangeSkills(int type, Done callback) {
    PlaneTcp::ReqChangeSkills request;
    request.set_type(type);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    // Whatever the change costs is taken as the reply lists it; no price is worked out on the
    // device.
    SendAndApply<PlaneTcp::RespChangeSkills>(
        request, std::move(callback), [](const PlaneTcp::RespChangeSkills& reply) { reply::Take(reply.reduce()); });
}

void HangarOps::NewMarkedSkill() {
    PlaneTcp::ReqNewMarkedSkill request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    // The whole set is sent each time and is not cleared here, so a later call repeats the earlier
    // skills along with the new ones. An empty set still sends a request, with no skills in it.
    for (const int skill : Manager<PlayerHistory>().mNewMarkedSkillIndexSet) request.add_newmarkedskillindexs(skill);
    // Nobody waits for the outcome: the success handler does nothing and the failure handler is
    // empty.
    PlaneTcpOp::Send<PlaneTcp::RespNewMarkedSkill>(
        std::move(request), [](auto*, auto&, auto&) {}, {}, SendMode::eQuiet);
}

void HangarOps::UnlockCrystalSlot(int position, int index, Done callback) {
    PlaneTcp::ReqUnlockCnsPosition request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    // Position and index together name the slot, here and in the two operations below, and must be
    // given in that order: both are plain ints, so a swap would compile.
    request.set_position(static_cast<uint32_t>(position));
    request.set_index(static_cast<uint32_t>(index));
    SendAndApply<PlaneTcp::RespUnlockCnsPosition>(
        request, std::move(callback),
        [](const PlaneTcp::RespUnlockCnsPosition& reply) { reply::Take(reply.reduce()); });
}

void HangarOps::EquipCrystal(int position, int index, uint32_t itemId, Done callback) {
    PlaneTcp::ReqEquipedCns request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_position(static_cast<uint32_t>(position));
    request.set_index(static_cast<uint32_t>(index));
    request.set_itemid(itemId);
    // The reply may name losses and gains together; the losses are booked first, then the gains,
    // and the callback runs after both.
    SendAndApply<PlaneTcp::RespEquipedCns>(request, std::move(callback), [](const PlaneTcp::RespEquipedCns& reply) {
        reply::Take(reply.reduce());
        reply::Grant(reply.increase());
    });
}

void HangarOps::UnEquipCrystal(int position, int index, Done callback) {
    PlaneTcp::ReqUnEquipedCns request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    // No item is named: the slot alone tells the server what to remove, and the reply says what
    // comes back to the player.
    request.set_position(static_cast<uint32_t>(position));
    request.set_index(static_cast<uint32_t>(index));
    SendAndApply<PlaneTcp::RespUnEquipedCns>(
        request, std::move(callback), [](const PlaneTcp::RespUnEquipedCns& reply) { reply::Grant(reply.increase()); });
}

void HangarOps::CompositeCrystals(const engine::OrderedMap<uint32_t, int>* crystals, Done callback) {
    PlaneTcp::ReqCompositeCns request;
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    // A null map is allowed and gives a request without entries. The map is read only while the
    // request is built, so it need not outlive this call.
    if (crystals) {
        for (const auto& [itemId, count] : *crystals) {
            // Each item id makes one entry with its count: {7: 3, 9: 6} gives two entries, (7, 3)
            // and (9, 6).
            CnsCompositeData& entry = *request.add_cnscompositearray();
            entry.set_itemid(itemId);
            entry.set_count(static_cast<uint32_t>(count));
        }
    }
    SendAndApply<PlaneTcp::RespCompositeCns>(request, std::move(callback), [](const PlaneTcp::RespCompositeCns& reply) {
        // Here the gains are booked before the losses, the reverse of equipping a crystal.
        reply::Grant(reply.increase(), true);
        reply::Take(reply.reduce());
    });
}
