#include "backend/ServerRig.h"

#include <type_traits>

#include "backend/core/Accounts.h"
#include "backend/store/Database.h"
#include "engine/core/runtime/Engine.h"
#include "net/http/BackEnd.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/client/ServerStore.h"

const backend::ServerKeys& TestServerKeys() {
    static const backend::ServerKeys kKeys{wire::RsaKey::Generate(1024), std::string(32, 'k'), std::string(16, 'v')};
    return kKeys;
}

void FundOnServer(const std::string& uuid, const std::function<void(backend::Ledger&)>& give) {
    backend::Database db(ServerStore());
    db.InTransaction([&] {
        backend::Ledger ledger(db, uuid, Engine::Current().Options().clock->UtcMillis());
        give(ledger);
    });
}

void EditRecordOnServer(const std::string& uuid, const std::function<void(PlaneTcp::Person&)>& edit) {
    backend::Database db(ServerStore());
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
        sessionTicket = account.loginstamp();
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
    if constexpr (std::is_same_v<Game, NewPlayer>) {
        BackEnd::UUID(uuid);
        BackEnd::SessionTicket(sessionTicket);
    }
    PlaneTcp::ReqLoginStepTwo two;
    two.set_uuid(uuid);
    Get<PlaneTcp::RespLoginStepTwo>(std::move(two));
    PlaneTcp::ReqLoginStepTri three;
    three.set_uuid(uuid);
    Get<PlaneTcp::RespLoginStepTri>(std::move(three));
}

namespace {

/// What a login hands the client of the player's holdings and progress.
std::string Holdings(const PlaneTcp::Person& person) {
    PlaneTcp::Person held;
    held.set_gold(person.gold());
    held.set_diamond(person.diamond());
    held.set_ud(person.ud());
    *held.mutable_goodpackage() = person.goodpackage();
    *held.mutable_equipmentpackage() = person.equipmentpackage();
    *held.mutable_equipedeqs() = person.equipedeqs();
    *held.mutable_gettedplane() = person.gettedplane();
    *held.mutable_gettedplanelv() = person.gettedplanelv();
    *held.mutable_gettedpilot() = person.gettedpilot();
    *held.mutable_gettedpilotlv() = person.gettedpilotlv();
    *held.mutable_talent() = person.talent();
    held.set_level(person.level());
    held.set_exp(person.exp());
    *held.mutable_stage() = person.stage();
    *held.mutable_cnsarray() = person.cnsarray();
    return held.DebugString();
}

}  // namespace

template <class Game>
void BasicServerRig<Game>::CheckMirroredAfterRestart() {
    const std::string before = Holdings(Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()).person());
    const std::string account = uuid;
    tcp->Reset();
    server->GetNode().Destroy();
    game.RunSeconds(0.1);
    server = LocalServer::Start(Keys());
    uuid.clear();
    LogIn();
    CHECK(uuid == account);
    CHECK(Holdings(Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()).person()) == before);
}

template struct BasicServerRig<TestEngine>;
template struct BasicServerRig<NewPlayer>;
