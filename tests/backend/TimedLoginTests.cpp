#include "backend/StoreRig.h"
#include "backend/ledger/PersonComposer.h"
#include "protocol/common/Offers.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"
#include "protocol/tcp/session/Sync.pb.h"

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

TEST_CASE_FIXTURE(StoreRig, "the shop's free gift is taken once a server day") {
    using backend::Holding;
    // Login offers the day's gift.
    CHECK(Get<PlaneTcp::RespLoginStepTri>(PlaneTcp::ReqLoginStepTri()).syncdata().kacs().logingift().gold() == 2000);
    const int64_t gold = Balance(Holding::eGold);
    const int64_t gems = Balance(Holding::eDiamond);
    const auto gift = Get<PlaneTcp::RespGetLoginGiftReward>(PlaneTcp::ReqGetLoginGiftReward());
    CHECK(gift.rewards().gold() == 2000);
    CHECK(gift.rewards().diamond() == 10);
    const int64_t now = game.Clock().UtcMillis();
    CHECK(gift.currentdayovertime() == static_cast<uint64_t>(now - now % kDay + kDay));
    CHECK(Balance(Holding::eGold) == gold + 2000);
    CHECK(Balance(Holding::eDiamond) == gems + 10);
    CHECK(Refusal<PlaneTcp::RespGetLoginGiftReward>(PlaneTcp::ReqGetLoginGiftReward()) == 1005);
    CHECK(Balance(Holding::eGold) == gold + 2000);
    // A device that never heard the answer learns of the claim at its next login.
    CHECK(Person().timerecords().logingifttimestamp().seconds() > now / 1000 - 60);
    // The game never offers this gift, so no daily task waits for it.
    PlaneTcp::ReqDealDailyTask task;
    task.set_taskindex(25);
    CHECK(Refusal<PlaneTcp::RespDealDailyTask>(std::move(task)) == 404);
    // The next server day gives it again.
    game.Clock().Advance(std::chrono::milliseconds(gift.currentdayovertime() - static_cast<uint64_t>(now) + 1000));
    CHECK(Get<PlaneTcp::RespGetLoginGiftReward>(PlaneTcp::ReqGetLoginGiftReward()).rewards().gold() == 2000);
}
