#include <map>

#include "backend/StoreRig.h"
#include "backend/core/GameTables.h"
#include "data/table/DataSets.h"
#include "engine/platform/Folders.h"
#include "protocol/common/Tasks.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"
#include "tables/NoviceChest.h"
#include "tables/Weapon.h"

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

namespace {

PlaneTcp::ReqGetNoviceTaskReward NoviceTask(uint32_t day, uint32_t place) {
    PlaneTcp::ReqGetNoviceTaskReward request;
    request.set_dayindex(day);
    request.set_taskindex(place);
    return request;
}

PlaneTcp::ReqOpenNoviceTaskBox NoviceChest(uint32_t chest, uint32_t pick = 0) {
    PlaneTcp::ReqOpenNoviceTaskBox request;
    request.set_openindex(chest);
    if (pick != 0) {
        request.mutable_equipitem()->set_itemid(pick);
        request.mutable_equipitem()->set_count(1);
    }
    return request;
}

}  // namespace

TEST_CASE_FIXTURE(StoreRig,
                  "a first-week task pays once, on its day or later, and only when the server's counts reach it") {
    using backend::Holding;
    // Day 1's login: 30 gems and 10 points.
    CHECK(Get<PlaneTcp::RespGetNoviceTaskReward>(NoviceTask(0, 0)).rewards().diamond() == 30);
    CHECK(Refusal<PlaneTcp::RespGetNoviceTaskReward>(NoviceTask(0, 0)) == 1005);
    // Day 2 has not come; a place without a task, and a day out of range, are no task.
    CHECK(Refusal<PlaneTcp::RespGetNoviceTaskReward>(NoviceTask(1, 0)) == 1007);
    CHECK(Refusal<PlaneTcp::RespGetNoviceTaskReward>(NoviceTask(0, 14)) == 404);
    CHECK(Refusal<PlaneTcp::RespGetNoviceTaskReward>(NoviceTask(9, 0)) == 404);
    // Day 1's stage task: no stage is cleared yet.
    CHECK(Refusal<PlaneTcp::RespGetNoviceTaskReward>(NoviceTask(0, 2)) == 1007);
    // The half-price gift costs its 150 gems with it, and is refused without them.
    CHECK(Refusal<PlaneTcp::RespGetNoviceTaskReward>(NoviceTask(0, 13)) == 1002);
    Grant(Holding::eDiamond, 0, 200);
    const int64_t gems = Balance(Holding::eDiamond);
    CHECK(Get<PlaneTcp::RespGetNoviceTaskReward>(NoviceTask(0, 13)).diamond() == gems - 150);
    CHECK(Balance(Holding::eDiamond) == gems - 150);

    // The next login reads the claims and the points back.
    const AllNoviceTaskData novice = Person().allnovicetaskdata();
    CHECK(novice.integralcount() == 20);
    REQUIRE(novice.alltaskgetrewarddata_size() == 7);
    CHECK(novice.alltaskgetrewarddata(0).rewarddata(0).isgetreward());
    CHECK(novice.alltaskgetrewarddata(0).rewarddata(13).isgetreward());
    CHECK_FALSE(novice.alltaskgetrewarddata(0).rewarddata(2).isgetreward());
}

TEST_CASE_FIXTURE(StoreRig, "the first week's last chest gives only a piece that is among its candidates") {
    InStore([&](backend::Database& store) { backend::Ledger(store, uuid, 0).SetCounter("ever.novice.points", 100); });
    const auto tables = backend::LoadGameTables(engine::BuiltInAssetFolder());
    std::vector<uint32_t> links;
    for (const DataLinkList& link : tables->Links(tables::NoviceChest::kTable, 3))
        links.push_back(static_cast<uint32_t>(link.table * 1'000'000 + link.row * 1000 + 1));
    REQUIRE(links.size() == 16);
    // A weapon of the table's first row, which is no epic piece.
    const auto blue = static_cast<uint32_t>(tables::Weapon::kNumber * 1'000'000 + 1);
    CHECK(Refusal<PlaneTcp::RespOpenNoviceTaskBox>(NoviceChest(3)) == 404);
    CHECK(Refusal<PlaneTcp::RespOpenNoviceTaskBox>(NoviceChest(3, blue)) == 404);
    const auto reply = Get<PlaneTcp::RespOpenNoviceTaskBox>(NoviceChest(3, links.back()));
    REQUIRE(reply.rewards().equipments_size() == 1);
    CHECK(reply.rewards().equipments(0).itemid() == links.back());
    CHECK(reply.allnovicetaskdata().allintegralgetrewarddata(3));
    CHECK(Refusal<PlaneTcp::RespOpenNoviceTaskBox>(NoviceChest(3, links.back())) == 1005);
    CHECK(Refusal<PlaneTcp::RespOpenNoviceTaskBox>(NoviceChest(4)) == 404);
}
