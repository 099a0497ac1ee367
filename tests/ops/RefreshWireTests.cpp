/*
 * Follows a timed event from its windows to the wire: the current window is chosen among
 * overlapping ones, and shortly after it ends the server is asked for that set again. Times are
 * laid out on a line whose zero is 18 s before the present, in milliseconds like the game's clock.
 */
#include <doctest/doctest.h>

#include "game/session/Calendar.h"
#include "game/sync/TimedEventChecks.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "ops/OpsRig.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Sync.pb.h"

namespace {

constexpr uint64_t kSecond = 1000;

size_t RefreshRequests(const ScriptedServer& server) {
    return std::ranges::count_if(server.requests, [](const auto& request) {
        return request.header.handler() == PlaneTcp::GetTimedRefreshDatas;
    });
}

}  // namespace

TEST_CASE_FIXTURE(OpsRig, "at 18 s of windows 10-20 s and 15-30 s the second counts, and near 35 s one refresh goes") {
    Connect();
    TimedRefreshInfoManager::GetInstance()->InitTimedRefreshInfo(R"({"christmas":3,"rebate":1})", 30, "");
    // The game's clock reads 18 s of the feature's time line from here on.
    const uint64_t zero = static_cast<uint64_t>(Calendar::GetTimeStamp(true)) - 18 * kSecond;
    SharedList<Christmas> windows;
    for (const auto [start, end] : {std::pair{10, 20}, std::pair{15, 30}}) {
        auto& window = windows.emplace_back(std::make_shared<Christmas>());
        window->set_starttime(zero + start * kSecond);
        window->set_endtime(zero + end * kSecond);
    }
    Running<TimedEventChecks>().CheckChristmasDatas(windows, false);
    // At 18 s both windows are open, the first with 2 s left and the second with 12 s; the second
    // is kept.
    CHECK(Running<TimedOffers>().mChristmasData == windows[1]);

    // This leads to about 34.5 s, past the end of both windows at 20 s and 30 s but just short of
    // the refresh.
    game.RunSeconds(16.5);
    CHECK(RefreshRequests(*server) == 0);
    const auto sent = Next();
    CHECK(sent.header.handler() == PlaneTcp::GetTimedRefreshDatas);
    // Only the christmas set is asked for, with -1 in place of the held version 3; rebate is left
    // out.
    CHECK(Parse<PlaneTcp::ReqGetTimedRefreshDatas>(sent).versionliststr() == R"({"christmas":-1})");
    CHECK(Calendar::GetTimeStamp(true) - static_cast<int64_t>(zero) >= 35 * static_cast<int64_t>(kSecond) - 500);
    // The request stays unanswered, and even so no second one follows.
    game.RunSeconds(10);
    CHECK(RefreshRequests(*server) == 1);
}
