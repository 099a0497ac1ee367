// Crystal cores: the sockets of each equipment position, unlocked for gems (163), filled (164) and emptied (165), and
// three like cores fused into the next (166). The ledger holds the loose cores; the sockets live in the player's
// record. Sockets open and cores fuse only once the hangar's crystal-core entry has opened, with the homeland's stage.

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "data/rules/FeatureStages.h"
#include "data/table/DataSets.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/hangar/Crystals.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Crystal.h"
#include "tables/CrystalSockets.h"

namespace backend {
namespace {

constexpr uint32_t kCrystalIds = 1'170'000;
constexpr uint32_t kSockets = 4;
constexpr int kCoresPerFusion = 3;

int CrystalRow(const Call& call, uint32_t itemId) {
    // Counted wide: an id past the largest int is no crystal either.
    const int64_t row = int64_t{itemId} - int64_t{kCrystalIds};
    if (row < 0 || row >= call.tables.RowCount(tables::Crystal::kTable)) {
        throw Refusal(ServerError::eNoSuchThing, "no such crystal");
    }
    return static_cast<int>(row);
}

int SocketPrice(const Call& call, int position, uint32_t socket) {
    const Column<int> prices[kSockets]{tables::CrystalSockets::Cost1, tables::CrystalSockets::Cost2,
                                       tables::CrystalSockets::Cost3, tables::CrystalSockets::Cost4};
    return call.tables.Read(prices[socket], position);
}

/// The position's sockets in the record, made when it has none yet.
EquipedCnsItem& PositionOf(const Call& call, PlaneTcp::Person& record, uint32_t position) {
    if (position >= static_cast<uint32_t>(call.tables.RowCount(tables::CrystalSockets::kTable))) {
        throw Refusal(ServerError::eNoSuchThing, "no such position");
    }
    for (EquipedCnsItem& item : *record.mutable_equipedcnsarray()) {
        if (item.pos() == position) return item;
    }
    EquipedCnsItem& item = *record.add_equipedcnsarray();
    item.set_pos(position);
    return item;
}

/// Nothing for a socket that is still locked.
CrystalNucleusData* SocketOf(EquipedCnsItem& position, uint32_t socket) {
    for (CrystalNucleusData& data : *position.mutable_crystalnucleusarray()) {
        if (data.index() == socket && data.isunlock()) return &data;
    }
    return nullptr;
}

void Add(google::protobuf::RepeatedPtrField<CrystalNucleusItem>& cores, uint32_t itemId, uint32_t count) {
    CrystalNucleusItem& item = *cores.Add();
    item.set_itemid(itemId);
    item.set_count(count);
}

void RequireCoresOpen(const PlaneTcp::Person& record) {
    if (static_cast<int>(record.stage().chapter()) < FeatureStages::UL_Homeland) {
        throw Refusal(ServerError::eNotUnlocked, "the crystal cores are not open yet");
    }
}

/// Each socket opens after the one before it.
PlaneTcp::RespUnlockCnsPosition UnlockCnsPosition(Call& call, const PlaneTcp::ReqUnlockCnsPosition& request) {
    if (request.index() >= kSockets) throw Refusal(ServerError::eNoSuchThing, "no such socket");
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    RequireCoresOpen(record);
    EquipedCnsItem& position = PositionOf(call, record, request.position());
    if (SocketOf(position, request.index())) throw Refusal(ServerError::eAlreadyOwned);
    if (request.index() > 0 && !SocketOf(position, request.index() - 1)) throw Refusal(ServerError::eNotUnlocked);
    PlaneTcp::RespUnlockCnsPosition reply;
    const int price = SocketPrice(call, static_cast<int>(request.position()), request.index());
    if (price > 0) reply.mutable_reduce()->set_diamond(static_cast<uint32_t>(price));
    call.ledger.Spend(reply.reduce());
    CrystalNucleusData& socket = *position.add_crystalnucleusarray();
    socket.set_index(request.index());
    socket.set_isunlock(true);
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    return reply;
}

/// A core goes into an open socket that it fits; the one that was there comes back.
PlaneTcp::RespEquipedCns EquipedCns(Call& call, const PlaneTcp::ReqEquipedCns& request) {
    const int row = CrystalRow(call, request.itemid());
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    EquipedCnsItem& position = PositionOf(call, record, request.position());
    CrystalNucleusData* socket = request.index() < kSockets ? SocketOf(position, request.index()) : nullptr;
    if (!socket) throw Refusal(ServerError::eNotUnlocked);
    if (call.tables.Read(tables::Crystal::Type, row) !=
        call.tables.Read(tables::CrystalSockets::Type, static_cast<int>(request.position()))) {
        throw Refusal(ServerError::eBadRequest, "the crystal does not fit");
    }
    PlaneTcp::RespEquipedCns reply;
    Add(*reply.mutable_reduce()->mutable_cns(), request.itemid(), 1);
    if (socket->itemid() != 0) Add(*reply.mutable_increase()->mutable_cns(), socket->itemid(), 1);
    call.ledger.Spend(reply.reduce());
    call.ledger.Grant(reply.increase());
    socket->set_itemid(request.itemid());
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    return reply;
}

PlaneTcp::RespUnEquipedCns UnEquipedCns(Call& call, const PlaneTcp::ReqUnEquipedCns& request) {
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    EquipedCnsItem& position = PositionOf(call, record, request.position());
    CrystalNucleusData* socket = request.index() < kSockets ? SocketOf(position, request.index()) : nullptr;
    if (!socket || socket->itemid() == 0) throw Refusal(ServerError::eNoSuchThing, "the socket is empty");
    PlaneTcp::RespUnEquipedCns reply;
    Add(*reply.mutable_increase()->mutable_cns(), socket->itemid(), 1);
    call.ledger.Grant(reply.increase());
    socket->set_itemid(0);
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    return reply;
}

/// Each entry names a kind and how many fusions to make of it, three cores each.
PlaneTcp::RespCompositeCns CompositeCns(Call& call, const PlaneTcp::ReqCompositeCns& request) {
    RequireCoresOpen(Accounts::LoadRecord(call.db, call.account.uuid));
    PlaneTcp::RespCompositeCns reply;
    for (const CnsCompositeData& entry : request.cnscompositearray()) {
        const int row = CrystalRow(call, entry.itemid());
        const RowRef next = call.tables.Read(tables::Crystal::ForgesInto, row);
        if (next.row < 0) throw Refusal(ServerError::eLimitReached, "the crystal fuses into nothing");
        if (entry.count() == 0) continue;
        // Counted wide, so that no count can wrap round into a small price.
        if (int64_t{entry.count()} * kCoresPerFusion > call.ledger.Balance(Holding::eCrystal, entry.itemid())) {
            throw Refusal(ServerError::eNotEnoughItems);
        }
        Add(*reply.mutable_reduce()->mutable_cns(), entry.itemid(), entry.count() * kCoresPerFusion);
        Add(*reply.mutable_increase()->mutable_cns(), kCrystalIds + static_cast<uint32_t>(next.row), entry.count());
    }
    if (reply.reduce().cns_size() == 0) throw Refusal(ServerError::eBadRequest, "nothing to fuse");
    call.ledger.Spend(reply.reduce());
    call.ledger.Grant(reply.increase());
    return reply;
}

const Registration kUnlockCnsPosition(PlaneTcp::UnlockCnsPosition, &UnlockCnsPosition);
const Registration kEquipedCns(PlaneTcp::EquipedCns, &EquipedCns);
const Registration kUnEquipedCns(PlaneTcp::UnEquipedCns, &UnEquipedCns);
const Registration kCompositeCns(PlaneTcp::CompositeCns, &CompositeCns);

}  // namespace
}  // namespace backend
