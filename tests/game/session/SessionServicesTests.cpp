/*
 * Covers services that act later or from outside: reminders, named and frame delays, picture
 * downloads, reward windows, deep links and platform logins. Delays are registered first and the
 * game is then stepped or run for some seconds, since nothing that waits can happen until frames
 * pass. Results are read from counters, refresh messages, log lines or the player's archive.
 */
#include <doctest/doctest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/runtime/Engine.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/DelayedActions.h"
#include "game/session/SessionServices.h"
#include "game/state/Wallet.h"
#include "services/bundles/AssetBundleData.h"
#include "services/bundles/AssetBundleManager.h"
#include "support/game/NewPlayer.h"

namespace {

/// Seconds after midnight of the reminder's local day.
int64_t LocalTimeOfDay(int64_t utcSeconds) {
    const int64_t local = Engine::Current().GetTimeZone().ToLocal(utcSeconds);
    // In C++ the remainder takes the sign of the dividend, so a local time before the epoch would
    // come out negative. Adding a day corrects it: -3,600 becomes 82,800, which is 23:00.
    return ((local % 86'400) + 86'400) % 86'400;
}

}  // namespace

TEST_CASE("a reminder that would come at night comes at eight in the morning") {
    NewPlayer game;
    const int64_t now = Calendar::GetLocalTimeStamp(false);
    const int64_t ofDay = LocalTimeOfDay(now);
    // Seconds from now to the given local time of day, today or tomorrow.
    const auto until = [&](int64_t at) {
        // The inner part wraps a time that has already passed into tomorrow: from 20:00 to 6:00 is
        // -50,400 s, which becomes 36,000. The extra day keeps the reminder at least a day ahead.
        return static_cast<int32_t>(((at - ofDay) % 86'400 + 86'400) % 86'400 + 86'400);
    };
    // 23:30 and 6:00 are night and move to 8:00, while 22:00 is still allowed and stays.
    for (const auto& [at, expected] : std::vector<std::pair<int64_t, int64_t>>{
             {23 * 3600 + 1800, 8 * 3600}, {6 * 3600, 8 * 3600}, {22 * 3600, 22 * 3600}, {12 * 3600, 12 * 3600}}) {
        CAPTURE(at);
        const int64_t when = SessionServices::GetTimeStempWithPush(until(at));
        CHECK(LocalTimeOfDay(when) == expected);
        // A night reminder is moved forward, never back to the morning before the time asked for.
        CHECK(when >= now + until(at));
    }
}

TEST_CASE("the named delays run by real time and can be stopped, and a frame delay of none runs at once") {
    NewPlayer game;
    game.Start();
    DelayedActions& delays = Manager<DelayedActions>();
    int ran = 0;
    // No frame is stepped before the check, so the action must run inside the call.
    delays.PushActionDelayFrame([&ran] { ++ran; }, 0);
    CHECK(ran == 1);
    delays.PushActionDelayFrame([&ran] { ++ran; }, 2);
    game.Step(1);
    CHECK(ran == 1);
    game.Step(2);
    CHECK(ran == 2);

    // The amounts differ so that the sum tells which action ran: 2 + 10 is 12, while the stopped
    // one would have added 100.
    delays.PushActionDelaySeconds("later", [&ran] { ran += 10; }, 1.f);
    delays.PushActionDelaySeconds("stopped", [&ran] { ran += 100; }, 1.f);
    delays.StopDelayActionByName("stopped");
    // An empty or unknown name must be harmless and leave the waiting action alone.
    delays.StopDelayActionByName("");
    delays.StopDelayActionByName("unknown");
    game.RunSeconds(1.5);
    CHECK(ran == 12);
    // Both the finished and the stopped delay must leave the list.
    CHECK(delays.mRunningDelayActions.empty());
}

TEST_CASE("an activity picture already on the device is not fetched again, and no rewards show nothing") {
    NewPlayer game;
    game.Start();
    const auto bundles = AssetBundleManager::GetInstance();
    REQUIRE(bundles);
    const auto folder = bundles->bundleData->downloadPath;
    std::filesystem::create_directories(folder);
    // The name is the last part of the picture's link, which is how the device's copy is found.
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // request.
    std::ofstream(folder / "offer.png") << "x";
    RefreshWatch offers("CheckDynamicOffers");
    Manager<SessionServices>().DownLoadActivityImg("http://127.0.0.1:9/pictures/offer.png");
    game.RunSeconds(1);
    CHECK(offers.Texts().empty());
    Manager<SessionServices>().WaitToShowRewards({}, 0.1f, {});
    // Well past the 0.1 s delay, so a window that was going to open would be there by now.
    game.RunSeconds(0.5);
    CHECK_FALSE(UI_Manager::GetInstance()->GetWindow("UI_GotItem"));
}

#include "game/session/GameStart.h"
#include "game/session/PlayerHistory.h"
#include "game/session/SessionFlags.h"
#include "support/LogWatch.h"

TEST_CASE("the first link that opens the game marks a returning player, and no link is written to the log") {
    NewPlayer game;
    *SessionFlags::IsUseTcp = false;
    // Set up before the first link, since all three calls are counted.
    const LogWatch log("A link opened the game");
    GameStart::OnDeepLinkReceived("");
    CHECK_FALSE(Manager<PlayerHistory>().mComeBackTag_);
    GameStart::OnDeepLinkReceived("contrail://back?token=secret");
    CHECK(Manager<PlayerHistory>().mComeBackTag_);
    GameStart::OnDeepLinkReceived("contrail://again");
    // The empty link is logged too, though it left the returning mark unset.
    REQUIRE(log.Count() == 3);
    for (const std::string& line : log.Lines()) CHECK(line.find("contrail://") == std::string::npos);
}

#include "save/PlayerArchive.h"
#include "save/files/UuidArchiveData.h"

TEST_CASE("switching to a platform account that this device has not met keeps the player unnamed for the server") {
    NewPlayer game;
    CHECK(GameStart::IsShowAnonymousLogin());
    // The desktop account has a name, but no user name.
    CHECK(GameStart::GetLoginUserName().empty());
    UuidArchiveData& uuid = *Manager<PlayerArchive>().mUuidData_;
    // The login identity must be empty beforehand, or the check after the switch would prove
    // nothing.
    REQUIRE(uuid.LoginUUID().empty());
    GameStart::LoginByOpenIdGoSplash("open-1", "device");
    CHECK(uuid.LoginUUID().empty());
    CHECK(uuid._Platform_CN == "device");
    // The archive keeps this flag as text, so it is compared with a word and not a bool.
    CHECK(uuid._IsHadOpenID_CN == "true");
}
