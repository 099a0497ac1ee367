// The calendar's events as the game itself meets them: its login, its timed refresh and its play page, against its own
// server, on the test's clock.

#include "app/LocalServer.h"
#include "backend/ServerRig.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Settings.h"
#include "game/offers/HomePopFlags.h"
#include "game/session/Calendar.h"
#include "game/session/RedDotMarks.h"
#include "game/sync/LoginState.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Draws.pb.h"
#include "ui/menu/activities/GoTo_EventSAComponent.h"
#include "ui/menu/home/HomeFixture.h"
#include "ui/menu/home/Page_PlayAutoPop.h"

namespace {

constexpr int64_t kDay = 86'400'000;

/// The game logged in to its own server, with the play page's pop-ups counted as the home tests count them.
struct EventJourney : Home {
    EventJourney() {
        *SessionFlags::IsUseTcp = true;
        tcp->Init();
        std::vector<bool> heard;
        PlaneTcpOp::LoginStepOne("", [&](bool result) { heard.push_back(result); });
        REQUIRE(game.RunUntil([&] { return !heard.empty(); }, 30));
        REQUIRE(heard == std::vector<bool>{true});
        Manager<LoginState>().mLoginSuccess_ = true;
    }

    /// One poll of the timed refresh, and its reply applied.
    void Poll() {
        TimedRefreshInfoManager::GetInstance()->Execute();
        game.RunSeconds(1);
    }

    RecordingHost& host = RecordingHost::Installed();
    Handle<LocalServer> server = LocalServer::Start(ServerRig::Keys());
    Handle<PlaneTcpMgr> tcp = PlaneTcpMgr::GetInstance();
};

}  // namespace

TEST_CASE_FIXTURE(EventJourney,
                  "the lucky chest started on the server reaches the play page at the next refresh, and leaves at "
                  "its end") {
    REQUIRE_FALSE(Running<TimedOffers>().mLuckChestConfig_);
    server->Server().StartEventNow("LuckyChest");
    const int64_t started = Calendar::GetTimeStamp(true);
    Poll();
    const auto& chest = Running<TimedOffers>().mLuckChestConfig_;
    REQUIRE(chest);
    CHECK(chest->starttime() == started / 1000 * 1000);

    // A player of a week's standing, whose other adverts have had their turn today: the play page pops the chest's
    // advert once, lights its dot, and its go-to panel gives its dates.
    Running<TaskBook>().mCurDayIndex_ = 8;
    Running<PlayerProgress>().mAchieveStage_ = 3;
    Settings::Current().SetInt("userLoginTime", static_cast<int32_t>(Calendar::GetTimeStamp(false)));
    for (int slot = 0; slot < 10; ++slot) Page_PlayAutoPop::SetBool(Page_PlayAutoPop::SlotKey(slot), false);
    OpenPage();
    const auto opened = OpenedWindows();
    REQUIRE(opened.contains("UI_Adv_Activity"));
    CHECK(opened.at("UI_Adv_Activity") == 1);
    CHECK(Manager<HomePopFlags>().isLuckyChestPoped);
    CHECK(Manager<RedDotMarks>().IsShowLuckyChestMark());
    const auto [start, end] = GoTo_EventSAComponent::TimesOf(TLActivityType::eLuckChest);
    CHECK(start == static_cast<uint64_t>(started / 1000 * 1000));
    CHECK(end == start + 3 * kDay);

    // Three days on, the next refresh takes it away.
    game.Clock().Advance(std::chrono::milliseconds(3 * kDay));
    Poll();
    CHECK_FALSE(Running<TimedOffers>().mLuckChestConfig_);
    CHECK_FALSE(Manager<RedDotMarks>().IsShowLuckyChestMark());
    CHECK(GoTo_EventSAComponent::TimesOf(TLActivityType::eLuckChest) == std::pair<uint64_t, uint64_t>{0, 0});
}

REGISTER_CLASS(UI_HomeStandIn, UI_WindowBase);
