#include "backend/ServerRig.h"

#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"

const backend::ServerKeys& ServerRig::Keys() {
    static const backend::ServerKeys kKeys{wire::RsaKey::Generate(1024), std::string(32, 'k'), std::string(16, 'v')};
    return kKeys;
}

void ServerRig::LogIn() {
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
    PlaneTcp::ReqLoginStepTwo two;
    two.set_uuid(uuid);
    Get<PlaneTcp::RespLoginStepTwo>(std::move(two));
    PlaneTcp::ReqLoginStepTri three;
    three.set_uuid(uuid);
    Get<PlaneTcp::RespLoginStepTri>(std::move(three));
}
