#include "backend/ServerRig.h"
#include "protocol/tcp/battle/Endless.pb.h"
#include "protocol/tcp/battle/Sweeps.pb.h"

TEST_CASE_FIXTURE(ServerRig,
                  "an endless day has one free entry and one for gems, and a new player cannot pay the gems") {
    LogIn();
    PlaneTcp::ReqEndlessEnterNew free;
    const auto first = Get<PlaneTcp::RespEndlessEnterNew>(PlaneTcp::ReqEndlessEnterNew(free));
    CHECK(first.enterremainingtimes() == 0);
    CHECK(first.buyremainingtimes() == 1);
    CHECK(Refusal<PlaneTcp::RespEndlessEnterNew>(std::move(free)) == 1006);

    PlaneTcp::ReqEndlessEnterNew paid;
    paid.set_usediamond(true);
    CHECK(Refusal<PlaneTcp::RespEndlessEnterNew>(std::move(paid)) == 1002);
    // The sweep shares the day's entries.
    CHECK(Refusal<PlaneTcp::RespUploadEndlessSweep>(PlaneTcp::ReqUploadEndlessSweep()) == 1006);
    const auto swept = Get<PlaneTcp::RespUploadSweepData>(PlaneTcp::ReqUploadSweepData());
    static_cast<void>(swept);
}
