// The pieces worn: the client decides, and the server keeps them for login, if the player has them and each is in a
// slot of its kind.

#include <algorithm>
#include <utility>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/EquipmentRules.h"
#include "backend/ledger/Ledger.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/hangar/Equipment.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Armor.h"
#include "tables/Chip.h"
#include "tables/SkillModule.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

namespace backend {
namespace {

constexpr uint32_t kSlots = 8;

/// Each kind of piece has its slots: the weapon 0, the armour 1, chips 2 and 3, wingmen 4 and 5, skill modules 6 and
/// 7. The game wears a piece only in a slot of its kind, and reads a piece in another as an empty slot.
bool FitsSlot(int table, uint32_t slot) {
    const auto slotsOf = [](int number) -> std::pair<uint32_t, uint32_t> {
        if (number == tables::Weapon::kTable.number) return {0, 0};
        if (number == tables::Armor::kTable.number) return {1, 1};
        if (number == tables::Chip::kTable.number) return {2, 3};
        if (number == tables::Wingman::kTable.number) return {4, 5};
        if (number == tables::SkillModule::kTable.number) return {6, 7};
        return {kSlots, kSlots};
    };
    const auto [first, last] = slotsOf(table);
    return slot >= first && slot <= last;
}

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
        if (!FitsSlot(PieceId::Of(itemId, piece.suitindex()).table, slot)) {
            throw Refusal(ServerError::eBadRequest, "a piece of another kind than the slot's");
        }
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
