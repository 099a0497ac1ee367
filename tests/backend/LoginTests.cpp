#include "backend/ServerRig.h"
#include "protocol/tcp/session/Account.pb.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"

TEST_CASE_FIXTURE(ServerRig, "a new device logs in once through an upload, and gets the first day's goods") {
    LogIn();
    CHECK(uploads == 1);
    CHECK(uuid.size() == 36);

    PlaneTcp::ReqLoginStepTwo two;
    two.set_uuid(uuid);
    const PlaneTcp::Person person = Get<PlaneTcp::RespLoginStepTwo>(std::move(two)).person();
    CHECK(person.gold() == 700);
    CHECK(person.diamond() == 0);
    CHECK(person.namestr() == "Ace");
    CHECK(person.has_equipmentpackage());
    CHECK(person.equipmentpackage().items_size() == 1);
    CHECK(person.gettedplane_size() == 1);
    CHECK(person.ud().starts_with("UD1"));

    // The same device again, after the link was lost: the same account, and no second upload.
    server->Server().DropConnections();
    game.RunSeconds(1);
    tcp->Reset();
    LogIn();
    CHECK(uploads == 1);
}

TEST_CASE_FIXTURE(ServerRig, "a request for another account, or of a type with no handler, is refused") {
    LogIn();
    const std::string own = uuid;
    uuid = "00000000-0000-0000-0000-000000000000";
    CHECK(Refusal<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()) == 403);
    uuid = own;
    CHECK(Refusal<PlaneTcp::RespVerifyIdCard>(PlaneTcp::ReqVerifyIdCard()) == 501);
}
