#include "backend/ServerRig.h"

#include <type_traits>

#include "backend/core/Accounts.h"
#include "backend/store/Database.h"
#include "engine/core/runtime/Engine.h"
#include "net/http/BackEnd.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"

const backend::ServerKeys& TestServerKeys() {
    static const backend::ServerKeys kKeys{wire::RsaKey::Generate(1024), std::string(32, 'k'), std::string(16, 'v')};
    return kKeys;
}

void FundOnServer(const std::string& uuid, const std::function<void(backend::Ledger&)>& give) {
    backend::Database db(Engine::Current().DataFolder() / "backend" / "store.sqlite");
    db.InTransaction([&] {
        backend::Ledger ledger(db, uuid, Engine::Current().Options().clock->UtcMillis());
        give(ledger);
    });
}

void EditRecordOnServer(const std::string& uuid, const std::function<void(PlaneTcp::Person&)>& edit) {
    backend::Database db(Engine::Current().DataFolder() / "backend" / "store.sqlite");
    db.InTransaction([&] {
        PlaneTcp::Person record = backend::Accounts::LoadRecord(db, uuid);
        edit(record);
        backend::Accounts::SaveRecord(db, uuid, record);
    });
}

template <class Game>
void BasicServerRig<Game>::LogIn() {
    Connect();
    PlaneTcp::RespLoginStepOne account;
    for (int step = 0;; ++step) {
        REQUIRE(step < 3);
        account = Get<PlaneTcp::RespLoginStepOne>(PlaneTcp::ReqLoginStepOne());
        uuid = account.uuid();
        if (!account.needsync()) break;
        // What a new game would upload: the server keeps none of what its ledger holds.
        PlaneTcp::ReqUploadPersonData upload;
        upload.mutable_person()->set_gold(999'999);
        upload.mutable_person()->set_namestr("Ace");
        upload.set_syncversion(account.syncversion());
        Get<PlaneTcp::RespUploadPersonData>(std::move(upload));
        ++uploads;
    }
    // The client's own operations name the account as its login does.
    if constexpr (std::is_same_v<Game, NewPlayer>) BackEnd::UUID(uuid);
    PlaneTcp::ReqLoginStepTwo two;
    two.set_uuid(uuid);
    Get<PlaneTcp::RespLoginStepTwo>(std::move(two));
    PlaneTcp::ReqLoginStepTri three;
    three.set_uuid(uuid);
    Get<PlaneTcp::RespLoginStepTri>(std::move(three));
}

template struct BasicServerRig<TestEngine>;
template struct BasicServerRig<NewPlayer>;
