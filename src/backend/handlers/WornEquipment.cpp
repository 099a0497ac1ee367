// The pieces worn: the client decides, and the server keeps them for login, if the player has them.

#include <algorithm>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/hangar/Equipment.pb.h"
#include "protocol/tcp/session/Person.pb.h"

namespace backend {
namespace {

constexpr uint32_t kSlots = 8;
PlaneTcp::RespChangeEquipment ChangeEquipment(Call& call, const PlaneTcp::ReqChangeEquipment& request) {
    const uint32_t slot = request.equipindex();
    if (slot >= kSlots) throw Refusal(ServerError::eBadRequest, "no such slot");
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    auto& worn = *record.mutable_equipedeqs();
    // A piece that was dismantled or recast leaves its slot empty afterwards: emptying is always accepted.
    for (int i = worn.size() - 1; i >= 0; --i) {
        if (worn[i].pos() == slot) worn.DeleteSubrange(i, 1);
    }
    if (request.has_equipitem()) {
        const EquipmentItem& piece = request.equipitem();
        const uint32_t itemId = EquipmentItemId(EquipmentId(piece.itemid(), 0));
        // One piece is worn in one slot: the same piece in a second slot needs a second copy.
        const auto wornElsewhere = std::ranges::count_if(worn, [&](const ::EquipedEQ& other) {
            return other.itemid() == itemId && other.suitindex() == piece.suitindex();
        });
        if (call.ledger.Balance(Holding::eEquipment, EquipmentId(itemId, piece.suitindex())) <= wornElsewhere) {
            throw Refusal(ServerError::eNoSuchThing, "a piece that the player does not have");
        }
        ::EquipedEQ& wearing = *worn.Add();
        wearing.set_pos(slot);
        wearing.set_itemid(itemId);
        wearing.set_suitindex(piece.suitindex());
    }
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    return {};
}

const Registration kChangeEquipment(PlaneTcp::ChangeEquipment, &ChangeEquipment);

}  // namespace
}  // namespace backend
