#include "backend/ledger/PersonComposer.h"

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "net/wire/Base64.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Sync.pb.h"

namespace backend {
namespace {

constexpr std::string_view kUdPrefix = "UD1";

UD StoredUd(const PlaneTcp::Person& record) {
    UD ud;
    if (!record.ud().starts_with(kUdPrefix)) return ud;
    const std::optional<std::string> bytes = wire::FromBase64(std::string_view(record.ud()).substr(kUdPrefix.size()));
    if (bytes) ud.ParseFromString(*bytes);
    return ud;
}

std::string WriteUd(const UD& ud) {
    return std::string(kUdPrefix) + wire::ToBase64(ud.SerializeAsString());
}

/// Owned rows ascending, and the levels indexed by row.
void PutRoster(const Ledger& ledger, Holding kind, google::protobuf::RepeatedField<int32_t>& owned,
               google::protobuf::RepeatedField<int32_t>& levels) {
    owned.Clear();
    levels.Clear();
    for (const auto& [row, level] : ledger.All(kind)) {
        owned.Add(static_cast<int32_t>(row));
        while (levels.size() <= row) levels.Add(0);
        levels.Set(static_cast<int>(row), static_cast<int32_t>(level));
    }
}

void ClearLedgerFields(PlaneTcp::Person& person) {
    person.clear_gold();
    person.clear_diamond();
    person.clear_goodpackage();
    person.clear_equipmentpackage();
    person.clear_gettedplane();
    person.clear_gettedplanelv();
    person.clear_gettedpilot();
    person.clear_gettedpilotlv();
    person.clear_cnsarray();
}

}  // namespace

PlaneTcp::Person ComposePerson(Call& call) {
    const Ledger& ledger = call.ledger;
    PlaneTcp::Person person = Accounts::LoadRecord(call.db, call.account.uuid);
    person.set_gold(static_cast<uint32_t>(ledger.Balance(Holding::eGold)));
    person.set_diamond(static_cast<uint32_t>(ledger.Balance(Holding::eDiamond)));

    person.clear_goodpackage();
    for (const auto& [goods, count] : ledger.All(Holding::eGoods)) {
        GoodsItem& item = *person.mutable_goodpackage()->add_items();
        item.set_itemid(static_cast<uint32_t>(goods));
        item.set_count(static_cast<uint32_t>(count));
    }
    // Always there: without it the client skips the goods too.
    person.mutable_equipmentpackage()->Clear();
    for (const auto& [id, count] : ledger.All(Holding::eEquipment)) {
        EquipmentItem& piece = *person.mutable_equipmentpackage()->add_items();
        piece.set_itemid(EquipmentItemId(id));
        piece.set_suitindex(EquipmentSuit(id));
        piece.set_count(static_cast<uint32_t>(count));
    }
    person.clear_cnsarray();
    for (const auto& [id, count] : ledger.All(Holding::eCrystal)) {
        CrystalNucleusItem& crystal = *person.add_cnsarray();
        crystal.set_itemid(static_cast<uint32_t>(id));
        crystal.set_count(static_cast<uint32_t>(count));
    }
    PutRoster(ledger, Holding::ePlane, *person.mutable_gettedplane(), *person.mutable_gettedplanelv());
    PutRoster(ledger, Holding::ePilot, *person.mutable_gettedpilot(), *person.mutable_gettedpilotlv());

    UD ud = StoredUd(person);
    ud.set_staminacount(static_cast<int32_t>(ledger.Stamina()));
    ud.set_staminatimestamp(static_cast<uint64_t>(ledger.StaminaSince()));
    person.set_ud(WriteUd(ud));
    return person;
}

void KeepUploadedRecord(Call& call, const PlaneTcp::Person& uploaded) {
    PlaneTcp::Person record = uploaded;
    ClearLedgerFields(record);
    Accounts::SaveRecord(call.db, call.account.uuid, record);
}

PlaneTcp::Syncdata ComposeSyncdata(Call& call) {
    PlaneTcp::Syncdata syncdata;
    syncdata.set_initializetimedrefreshdataversionliststr("{}");
    return syncdata;
}

}  // namespace backend
