#include <map>

#include "backend/StoreRig.h"
#include "protocol/common/Tasks.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"

namespace {

// Kinds of the seven-day event.
constexpr uint32_t kLoggedIn = 0, kKills = 7, kBossKills = 8;

std::map<uint32_t, uint32_t> Counts(const AllNoviceTaskData& novice) {
    std::map<uint32_t, uint32_t> counts;
    for (const NoviceTaskCompleteData& entry : novice.alltaskcompletedata())
        counts[entry.tasktype()] = entry.completecount();
    return counts;
}

}  // namespace

TEST_CASE_FIXTURE(StoreRig, "the seven-day event counts the task events since the account was made, day by day") {
    const auto novice = [&] { return Person().allnovicetaskdata(); };
    CHECK(novice().curdayindex() == 1);

    PlaneTcp::ReqNormalLevelEnterNew enter;
    enter.set_level(1);
    Get<PlaneTcp::RespNormalLevelEnterNew>(std::move(enter));
    PlaneTcp::ReqNormalLevelOverAboutData report;
    report.set_level(1);
    report.set_monsterkillcount(30);
    report.set_bosskillcount(1);
    Get<PlaneTcp::RespNormalLevelOverAboutData>(PlaneTcp::ReqNormalLevelOverAboutData(report));
    // A settlement sent again counts nothing more.
    Get<PlaneTcp::RespNormalLevelOverAboutData>(std::move(report));
    Get<PlaneTcp::RespGetAllDailyTaskStatus>(PlaneTcp::ReqGetAllDailyTaskStatus());
    std::map<uint32_t, uint32_t> counts = Counts(novice());
    CHECK(counts[kKills] == 30);
    CHECK(counts[kBossKills] == 1);
    CHECK(counts[kLoggedIn] == 1);

    // Two days on, the event is at its third day, and the day's login is one more, while the kills are the week's.
    game.Clock().Advance(std::chrono::days(2));
    Get<PlaneTcp::RespGetAllDailyTaskStatus>(PlaneTcp::ReqGetAllDailyTaskStatus());
    CHECK(novice().curdayindex() == 3);
    counts = Counts(novice());
    CHECK(counts[kLoggedIn] == 2);
    CHECK(counts[kKills] == 30);

    // Past its seventh day the event is over.
    game.Clock().Advance(std::chrono::days(10));
    CHECK(novice().curdayindex() == 8);
}
