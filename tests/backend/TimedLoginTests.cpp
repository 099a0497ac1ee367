#include "backend/StoreRig.h"
#include "backend/ledger/PersonComposer.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"

namespace {

constexpr int64_t kDay = 86'400'000;
constexpr int64_t kHour = 3'600'000;

PlaneTcp::ReqGetTimedLoginReward Supply(uint32_t index) {
    PlaneTcp::ReqGetTimedLoginReward request;
    request.set_index(index);
    return request;
}

}  // namespace

TEST_CASE_FIXTURE(StoreRig, "a timed-login supply pays once a day, and only inside its hours") {
    using backend::Holding;
    // To 11:00 of the next day on the server's clock, an hour before the noon supply.
    const int64_t now = game.Clock().UtcMillis();
    game.Clock().Advance(std::chrono::milliseconds(kDay - now % kDay + 11 * kHour));
    CHECK(Refusal<PlaneTcp::RespGetTimedLoginReward>(Supply(0)) == 1007);
    game.Clock().Advance(std::chrono::milliseconds(90 * 60'000));
    const int64_t gold = Balance(Holding::eGold);
    CHECK(Get<PlaneTcp::RespGetTimedLoginReward>(Supply(0)).reward().gold() == 3000);
    CHECK(Balance(Holding::eGold) == gold + 3000);
    CHECK(Refusal<PlaneTcp::RespGetTimedLoginReward>(Supply(0)) == 1005);
    // A device that never heard the answer learns of the claim at its next login, and offers it no more.
    const auto claimed = static_cast<int64_t>(backend::ReadUd(Person()).timinglogintimestamp1());
    CHECK(claimed > game.Clock().UtcMillis() - 60'000);
    CHECK(claimed <= game.Clock().UtcMillis());
    CHECK(backend::ReadUd(Person()).timinglogintimestamp2() == 0);
    // The evening's has not begun; no third supply exists.
    CHECK(Refusal<PlaneTcp::RespGetTimedLoginReward>(Supply(1)) == 1007);
    CHECK(Refusal<PlaneTcp::RespGetTimedLoginReward>(Supply(2)) == 404);
    // The next day's noon pays again.
    game.Clock().Advance(std::chrono::milliseconds(kDay));
    CHECK(Get<PlaneTcp::RespGetTimedLoginReward>(Supply(0)).reward().diamond() == 20);
}
