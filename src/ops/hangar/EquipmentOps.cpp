#include "ops/hangar/EquipmentOps.h"

#include <map>

#include "data/equipment/BaseEquipmentData.h"
#include "game/session/DelayedActions.h"
#include "game/session/PlayerHistory.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/StateConverters.h"
#include "net/convert/ItemConverters.h"
#include "net/convert/RewardSets.h"
#include "ops/PlaneTcpOp.h"
#include "ops/ReplyMerge.h"
#include "ops/SendForDone.h"
#include "protocol/Message.pb.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/hangar/Equipment.pb.h"

using Piece = EquipmentOps::Piece;

namespace {

constexpr size_t kPiecesPerRecipe = 3;

EquipmentItem ItemOf(const Piece& piece) {
    return piece ? ItemConverters::ConvertFrom(*piece) : EquipmentItem{};
}

int SlotOf(const Piece& piece) {
    return static_cast<int>(Running<WornEquipment>().GetEquipedPosByData(piece));
}

Piece FirstOf(const EquipmentItem& record) {
    SharedList<BaseEquipmentData> pieces = ItemConverters::ConvertFrom(record);
    return pieces.empty() ? nullptr : pieces.front();
}

}  // namespace

void EquipmentOps::UpgradeEquipment(const Piece& piece, int addLevel, EquipGoodPos pos,
                                    std::function<void(bool, Piece)> callback) {
    if (addLevel < 1) PlaneTcpOp::LogArgumentsError("UpgradeEquipment");
    PlaneTcp::ReqUpgradeEquipment request;
    *request.mutable_item() = ItemOf(piece);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_addlevel(addLevel);
    request.set_wearpos(static_cast<int>(pos));
    request.set_iswear(piece && piece->mEquiped_);
    PlaneTcpOp::Send<PlaneTcp::RespUpgradeEquipment>(
        request,
        [callback](auto*, const PlaneTcp::RespUpgradeEquipment& reply, auto&) {
            // Any upgrade that the server answered counts, even one whose reply names no piece that we can build:
            // the upgrade lesson is for a player who has never asked for one.
            Manager<PlayerHistory>().mUpgradeEquipmentTag_ = true;
            Piece upgraded = ItemConverters::ConvertFrom(reply.itemid());
            if (!upgraded) {
                if (callback) callback(false, nullptr);
                return;
            }
            // The window shows the new level first, and the counters fall with the next frame.
            Manager<DelayedActions>().PushActionNextFrame([gold = reply.gold(), goods = reply.goods()] {
                reply::SetGold(static_cast<int>(gold));
                reply::SetGoods(goods);
            });
            if (callback) callback(true, std::move(upgraded));
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, nullptr);
        });
}

void EquipmentOps::DismantleEquipment(const Piece& piece, Done callback) {
    PlaneTcp::ReqDismantleEquipment request;
    *request.mutable_equipment() = ItemOf(piece);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    PlaneTcpOp::Send<PlaneTcp::RespDismantleEquipment>(
        request,
        [callback](auto*, const PlaneTcp::RespDismantleEquipment& reply, auto&) {
            reply::SetGold(static_cast<int>(reply.gold()));
            reply::SetGoods(reply.goods());
            if (callback) callback(true);
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false);
        });
}

void EquipmentOps::CompositeEquipment(const std::vector<std::array<Piece, 3>>& groups,
                                      std::function<void(SharedList<BaseEquipmentData>, Items)> callback) {
    if (groups.empty()) return;
    PlaneTcp::ReqCompositeEquipment request;
    for (const auto& group : groups) *request.add_equipmentgroups() = StateConverters::ConvertFrom(group);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    PlaneTcpOp::Send<PlaneTcp::RespCompositeEquipment>(
        request,
        [callback](auto*, const PlaneTcp::RespCompositeEquipment& reply, auto&) {
            SharedList<BaseEquipmentData> made = ItemConverters::ConvertFrom(reply.newequipments());
            if (made.empty()) {
                if (callback) callback({}, {});
                return;
            }
            reply::Grant(reply.increase());
            reply::Take(reply.reduce(), reply.wearequip());
            if (callback) callback(std::move(made), RewardSets::ConvertFrom(reply.increase()));
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback({}, {});
        });
}

void EquipmentOps::RecastEquipment(const std::vector<Piece>& pieces, std::function<void(Piece, Items)> callback) {
    if (pieces.size() < kPiecesPerRecipe) return PlaneTcpOp::LogArgumentsError("RecastEquipment");
    PlaneTcp::ReqRecastEquipment request;
    *request.mutable_equipment1() = ItemOf(pieces[0]);
    *request.mutable_equipment2() = ItemOf(pieces[1]);
    *request.mutable_equipment3() = ItemOf(pieces[2]);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    PlaneTcpOp::Send<PlaneTcp::RespRecastEquipment>(
        request,
        [callback](auto*, const PlaneTcp::RespRecastEquipment& reply, auto&) {
            reply::Grant(reply.increase());
            reply::Take(reply.reduce());
            reply::SetDiamond(static_cast<int>(reply.diamond()));
            Piece recast = FirstOf(reply.equipment());
            if (!callback) return;
            if (!recast) return callback(nullptr, {});
            callback(std::move(recast), RewardSets::ConvertFrom(reply.increase()));
        },
        // The recast window waits for the reply and leaves by itself.
        [](auto*, auto&, auto&) {});
}

void EquipmentOps::EvolutionEquipment(int evolutionIndex, const Piece& material1, const Piece& material2,
                                      std::function<void(bool, Items)> callback) {
    if (evolutionIndex < 0) PlaneTcpOp::LogArgumentsError("EvolutionEquipment");
    PlaneTcp::ReqEvolutionEquipment request;
    request.set_evelutionindex(static_cast<uint32_t>(evolutionIndex));
    *request.mutable_matequipment1() = ItemOf(material1);
    *request.mutable_matequipment2() = ItemOf(material2);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_position1(SlotOf(material1));
    request.set_position2(SlotOf(material2));
    PlaneTcpOp::Send<PlaneTcp::RespEvolutionEquipment>(
        request,
        [callback](auto*, const PlaneTcp::RespEvolutionEquipment& reply, auto&) {
            // Without the new piece nothing happened, and nothing may be taken either.
            if (!reply.has_increase()) {
                if (callback) callback(false, {});
                return;
            }
            reply::Grant(reply.increase());
            reply::Take(reply.reduce(), reply.wearequip());
            if (callback) callback(true, RewardSets::ConvertFrom(reply.increase()));
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false, {});
        });
}

void EquipmentOps::RemakeEquipment(const std::vector<Piece>& pieces, int suitIndex, bool isUseRemakeCard,
                                   EquipGoodPos pos, std::function<void(Piece, uint32_t, uint32_t)> callback) {
    if (pieces.size() != kPiecesPerRecipe) PlaneTcpOp::LogArgumentsError("RemakeEquipment");
    if (pieces.size() < kPiecesPerRecipe) return;
    PlaneTcp::ReqRemakeEquipment request;
    *request.mutable_matequipment1() = ItemOf(pieces[0]);
    *request.mutable_matequipment2() = ItemOf(pieces[1]);
    *request.mutable_originequipment() = ItemOf(pieces[2]);
    request.set_suitindex(suitIndex);
    request.set_useremakecard(isUseRemakeCard);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    request.set_iswear(pieces[2] && pieces[2]->mEquiped_);
    request.set_wearpos(static_cast<int>(pos));
    PlaneTcpOp::Send<PlaneTcp::RespRemakeEquipment>(
        request,
        [callback](auto*, const PlaneTcp::RespRemakeEquipment& reply, auto&) {
            if (!callback) return;
            Piece remade = reply.has_equipment() ? FirstOf(reply.equipment()) : nullptr;
            if (!remade) return callback(nullptr, 0, 0);
            callback(std::move(remade), reply.recasttimes(), reply.remakecardnum());
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(nullptr, 0, 0);
        });
}

namespace {

/// How often a change of the worn set that got no answer is sent again.
constexpr int kMostChangeResends = 3;
/// The latest change of each slot, by its number: an older one that comes back unanswered is not sent again.
PerRun<std::map<uint32_t, uint64_t>> gLatestChange;
PerRun<uint64_t> gChanges;

/// Whether the slot of a change still holds what the change put there, or is still empty after an emptying one. What
/// changed it since, as a forge that made a new piece of the worn one, has made the change stale: sent again, it would
/// name a piece that may be gone.
bool SlotStillAsChanged(const PlaneTcp::ReqChangeEquipment& request) {
    const Piece worn = Running<WornEquipment>().GetEquipmentByPos(static_cast<EquipGoodPos>(request.equipindex()));
    if (!request.has_equipitem()) return !worn;
    const EquipmentItem now = ItemOf(worn);
    return worn && now.itemid() == request.equipitem().itemid() && now.suitindex() == request.equipitem().suitindex();
}

void SendChange(const PlaneTcp::ReqChangeEquipment& request, uint64_t change, int resends,
                const EquipmentOps::Done& callback) {
    const auto failed = [request, change, resends, callback](auto*, const MessageProcessBase::Error& error, auto&) {
        // The server keeps the worn set for the next login, which takes it from there: a change that it never heard
        // of would take the piece off again. A refusal is final; only a request that went unanswered goes again, and
        // only while nothing else has changed its slot since.
        const bool isLatest = (*gLatestChange)[request.equipindex()] == change;
        if (error.code() == QN::Core::kTimeOutCode && isLatest && resends < kMostChangeResends &&
            SlotStillAsChanged(request)) {
            return SendChange(request, change, resends + 1, callback);
        }
        if (callback) callback(false);
    };
    OperationFrame::Send<PlaneTcp::RespChangeEquipment>(
        request,
        [callback](auto*, auto&, auto&) {
            if (callback) callback(true);
        },
        failed, OperationFrame::SendMode::eQuiet);
}

}  // namespace

void EquipmentOps::ChangeEquipment(EquipGoodPos slot, const Piece& piece, Done callback) {
    PlaneTcp::ReqChangeEquipment request;
    request.set_equipindex(static_cast<uint32_t>(slot));
    if (piece) *request.mutable_equipitem() = ItemOf(piece);
    *request.mutable_reqbase() = PlaneTcpOp::ReqBase();
    const uint64_t change = ++*gChanges;
    (*gLatestChange)[request.equipindex()] = change;
    SendChange(request, change, 0, callback);
}
