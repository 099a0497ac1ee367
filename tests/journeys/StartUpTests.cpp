/*
 * Starts the game as a player would and follows the splash, by its log lines and the current
 * scene, into the first battle or the menu. Other tests disturb that path with time spent away, a
 * stop notice, a shut port or a stopped server, and check where the game ends up. A LogWatch has
 * to exist before the lines it should hear, so it is made ahead of Begin, or just after a relaunch
 * to leave the earlier start out. The local server runs inside the game's own scenes, which lets a
 * test reach it or destroy it directly.
 */
#include <doctest/doctest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "app/LocalServer.h"
#include "battle/player/Player.h"
#include "engine/core/scene/Scenes.h"
#include "engine/render/Screen.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/session/TutorialFlags.h"
#include "net/NetSettings.h"
#include "ops/PlaneTcpOp.h"
#include "services/sdk/desktop/AnalyticsLog.h"
#include "support/KeepScreen.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/player/Journey.h"
#include "support/player/Pilot.h"

namespace {

/// The steps of the splash, in the order in which they were reported.
std::vector<std::string> PreloadSteps(const LogWatch& watch) {
    std::vector<std::string> steps;
    // Cuts away all before "value,", so a line ending in "value,3" gives "value,3". The watch must
    // be one that picks only lines with that text, or substr would throw.
    for (const std::string& line : watch.Lines()) steps.push_back(line.substr(line.find("value,")));
    return steps;
}

/// A loopback port on which nothing listens: bound, so that nobody else takes it while it lives, and never listening,
/// so that a link to it is refused.
struct ClosedPort {
    ClosedPort() : probe(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        REQUIRE(probe >= 0);
        // Port 0 lets the system choose a free port. The choice is known only after bind, so
        // getsockname writes it back into the same address, in network byte order.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t length = sizeof address;
        REQUIRE(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
        REQUIRE(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0);
        port = ntohs(address.sin_port);
    }
    ~ClosedPort() { close(probe); }
    // A copy would close the same descriptor a second time.
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    int probe;
    int port = 0;
};

bool InScene(std::string_view name) {
    return Scenes::CurrentName() == name;
}

}  // namespace

TEST_CASE(
    "a new player goes through every step of the splash into the first battle, and once it is flown into the menu") {
    const LogWatch preload("DoPreloadLogic value,");
    Journey game;
    game.Begin();
    CHECK(InScene("Scene_Boot"));
    game.WaitFor("UI_Splash");
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
    const std::vector<std::string> everyStep{"value,0", "value,1", "value,2", "value,3", "value,4",  "value,5",
                                             "value,6", "value,7", "value,8", "value,9", "value,10", "value,11"};
    // Equality of the whole lists also rules out a step that is skipped, repeated or out of order.
    CHECK(PreloadSteps(preload) == everyStep);
    // With "track_enable" on, the same steps reach the analytics, in order, once the file writer has caught up.
    AnalyticsLog::Flush();
    std::ifstream analytics(game->DataFolder() / "Analytics" / "analytics.log");
    std::vector<std::string> tracked;
    // Lines of other events are passed over; of a matching one only what follows the event's name
    // is kept, again in the form "value,3".
    for (std::string line; std::getline(analytics, line);) {
        if (const auto at = line.find("event DoPreloadLogic "); at != std::string::npos)
            tracked.push_back(line.substr(at + std::string_view("event DoPreloadLogic ").size()));
    }
    CHECK(tracked == everyStep);
    KeepScreen("FirstBattle");
    const CurrentBattle& battle = Manager<CurrentBattle>();
    CHECK((battle.mFirstPlayTag_ && battle.GetCurrentStageIndex() == 0));

    // Flying the first battle takes minutes, and the first days' journey flies it by touch: here it is marked flown
    // as the menu marks it on the way back, and the server is told.
    Manager<TutorialFlags>().mBattleTutorialMoveTag_ = true;
    PlaneTcpOp::UpdateTeachVars();
    // Gives the message time to reach the server, from which the relaunched game has to learn that
    // the battle is flown.
    game.RunSeconds(1);

    game.Relaunch();
    // A second watch, so that the steps of the first start are not mixed into the comparison.
    const LogWatch again("DoPreloadLogic value,");
    REQUIRE(game.RunUntil([] { return InScene("Scene_MainMenu"); }, 60));
    game.RunSeconds(5);
    CHECK(InScene("Scene_MainMenu"));
    CHECK(PreloadSteps(again) == everyStep);
}

TEST_CASE("away for longer than the limit the game starts again at the splash, and for less it only reconnects") {
    Journey game;
    game.Begin();
    // The login is awaited as well as the scene, because the test is about a link that stands and
    // is then lost.
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game") && PlaneTcpOp::IsLogin; }, 60));
    // Moves the game's clock instead of waiting. The short run after the loss of focus lets the
    // game notice it and drop the link before the time jumps.
    const auto awayFor = [&](std::chrono::minutes minutes) {
        game->SetFocused(false);
        game.RunSeconds(0.1);
        CHECK_FALSE(PlaneTcpOp::IsConnectServer());
        game.Clock().Advance(minutes);
        game->SetFocused(true);
    };

    // The desktop platform serves a limit of an hour.
    awayFor(std::chrono::minutes(59));
    CHECK(game.RunUntil([] { return PlaneTcpOp::IsConnectServer(); }, 10));
    CHECK(InScene("Scene_Game"));

    // Made after the first start, so a count of 1 means exactly one new pass through the splash.
    const LogWatch preload("DoPreloadLogic value,0");
    awayFor(std::chrono::minutes(61));
    game.WaitFor("UI_LoadingSpine");
    game.RunSeconds(0.3);
    KeepScreen("CurtainClosing");
    game.RunSeconds(1);
    KeepScreen("LoadingToSplash");
    REQUIRE(game.RunUntil([] { return InScene("Scene_Splash"); }, 30));
    CHECK(game.RunUntil([&] { return preload.Count() == 1; }, 10));
    CHECK(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
}

TEST_CASE("with a focus limit of half a minute, 31 s away starts again at the splash and 29 s only reconnects") {
    Journey game;
    // The limit is given in minutes: 0.5 is 30 s, which lies between the 29 s and 31 s tried
    // below. The file has to be in place before Begin.
    game.AddFile("Platform/DesktopPlatform.json", R"({
  "accountName": "Pilot",
  "config": {"1": "1001", "7": "us", "8": "100", "9": "1.0.0", "20": "desktop", "21": "slg13"},
  "remote": {"track_enable": "true", "lostFocusCheckTime": 0.5},
  "extra": {"bundle_predownload": false}
})");
    game.Begin();
    REQUIRE(game.RunUntil([] { return InScene("Scene_Game") && PlaneTcpOp::IsLogin; }, 60));
    const auto awayFor = [&](std::chrono::seconds seconds) {
        game->SetFocused(false);
        game.RunSeconds(0.1);
        game.Clock().Advance(seconds);
        game->SetFocused(true);
    };
    awayFor(std::chrono::seconds(29));
    CHECK(game.RunUntil([] { return PlaneTcpOp::IsConnectServer(); }, 10));
    // The link alone does not prove that the game stayed, so a restart that came late would still
    // show here.
    game.RunSeconds(2);
    CHECK(InScene("Scene_Game"));

    awayFor(std::chrono::seconds(31));
    CHECK(game.RunUntil([] { return InScene("Scene_Splash"); }, 30));
}

TEST_CASE("a notice that the server is stopped halts the splash, and a refresh once it is open again goes on") {
    const LogWatch preload("DoPreloadLogic value,");
    Journey game;
    game.Begin();
    // The server can be looked up only once the game has begun, since it is a component on a node
    // of the running game.
    backend::Backend& server = Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server();
    server.SetStartUpNotice(1, "The hangar is being refitted. Back soon!");
    game.WaitFor("UI_Notice_Popup/Btn_Refresh", 60);
    // The number of steps reported by the time the popup is up. Were the splash to go on or start
    // over behind it, the number would have grown after the 20 seconds.
    const size_t heard = preload.Lines().size();
    game.RunSeconds(20);
    CHECK(InScene("Scene_Splash"));
    CHECK(preload.Lines().size() == heard);
    KeepScreen("ServerStopped");

    server.SetStartUpNotice(0, "Welcome back.");
    game.Tap("UI_Notice_Popup/Btn_Refresh");
    CHECK(game.RunUntil([] { return InScene("Scene_Game"); }, 60));
    CHECK(preload.Lines().size() > heard);
}

TEST_CASE("with the game server's port shut, the splash tries again from its first step 41 s after it began to wait") {
    // Neither text is the beginning of another step's, as "value,1" would be of "value,10" and
    // "value,11", so each count is of one step alone.
    const LogWatch started("DoPreloadLogic value,0");
    const LogWatch connecting("DoPreloadLogic value,6");
    Journey game;
    game.Begin();
    const ClosedPort shut;
    // Changed after Begin but before the splash comes to its connecting step, which then meets a
    // refused link.
    NetSettings::Current().port = shut.port;
    REQUIRE(game.RunUntil([&] { return connecting.Count() == 1; }, 10));
    game.RunSeconds(0.2);
    const double waitBegan = Time::RealNow();
    REQUIRE(game.RunUntil([&] { return started.Count() == 2; }, 60));
    // doctest scales the tolerance by one plus the larger value, so 0.01 allows about 0.42 s on
    // either side of 41.
    CHECK(Time::RealNow() - waitBegan == doctest::Approx(41).epsilon(0.01));
    CHECK_FALSE(InScene("Scene_Game"));
}

namespace {

void StopServer() {
    // Takes down the node along with the server on it; LocalServer::Start is what brings one back.
    for (const Handle<LocalServer>& server : Scenes::FindAll<LocalServer>()) server->GetNode().DestroyNow();
}

/// Stops the server once the log says so, and starts it again before the player taps the retry.
void StopServerAndRetry(const std::string& when) {
    // Watches from before the start, so the stop falls at the first line that contains the given
    // text, however early it comes.
    const LogWatch reached(when);
    Journey game;
    game.Begin();
    REQUIRE(game.RunUntil([&] { return reached.Count() == 1; }, 20));
    StopServer();
    game.RunSeconds(3);
    KeepScreen("WaitingForServer");
    game.WaitFor("UI_Tips_Network_Error", 60);
    CHECK(game.Read("UI_Tips_Network_Error/Text_TMP") == "Could not reach the server. Please try again.");
    game.RunSeconds(0.5);
    KeepScreen("NetworkError");
    LocalServer::Start();
    game.Tap("UI_Tips_Network_Error/Btn_Confirm");
    CHECK(game.RunUntil([] { return InScene("Scene_Game"); }, 90));
}

}  // namespace

TEST_CASE("with the server stopped at the start, a message offers a retry that works") {
    StopServerAndRetry("DoPreloadLogic value,5");
}

TEST_CASE("with the server stopped halfway through the login, a message offers a retry that works") {
    StopServerAndRetry("LoginCommon");
}

TEST_CASE("into the first battle the tip and the bar show over the black, and the battle comes in from black") {
    Journey game;
    game.Begin();
    REQUIRE(game.RunUntil([] { return InScene("Scene_Loading"); }, 60));
    // Past the fading caption, while the bar fills.
    game.RunSeconds(1.5);
    const Rect bottom{0.f, 0.f, static_cast<float>(Screen::kWidth), 300.f};
    // Takes a new screenshot at each call, so the same condition can be asked of successive
    // frames.
    const auto blackIn = [](const Rect& area) { return Screenshot().Count(area, "#000000"); };
    // At least 2 % of the strip must be something other than black, which the tip and the bar have
    // to supply.
    CHECK(blackIn(bottom) < bottom.width * bottom.height * 0.98f);

    REQUIRE(game.RunUntil([] { return InScene("Scene_Game"); }, 30));
    const Rect screen = Screen::kRect;
    const float all = screen.width * screen.height;
    // The step comes after the check, so the first picture is of the very frame on which the
    // battle's scene became current.
    for (int frame = 0; frame < 5; ++frame, game.Step()) {
        CAPTURE(frame);
        CHECK(blackIn(screen) > all * 0.99f);
    }
    KeepScreen("FirstBattleFromBlack");
}

TEST_CASE("on a device set to traditional Chinese the first splash and the splash show that edition's logo") {
    // Only the locale's variables name the system's language.
    const char* kept = std::getenv("LC_ALL");
    // The value is copied because setenv may invalidate the pointer from getenv. From here on the
    // pointer only tells whether the variable was set at all.
    const std::string before = kept ? kept : "";
    for (const char* tongue : {"zh_TW.UTF-8", "en_US.UTF-8"}) {
        CAPTURE(tongue);
        // Set before the game begins, so that the whole start runs under this locale.
        setenv("LC_ALL", tongue, 1);
        const bool traditional = std::string_view(tongue).starts_with("zh_TW");
        Journey game;
        game.Begin();
        const auto shows = [&](std::string_view window) {
            return game.RunUntil(
                [&] {
                    const auto windows = Journey::FindAll(window);
                    // The window may not be there yet; false makes RunUntil ask again on a later
                    // frame.
                    if (windows.empty()) return false;
                    const Handle<Node> edition = windows[0]->FindDescendant("Logo_TW");
                    const Handle<Node> usual = windows[0]->FindDescendant("Logo");
                    // With the edition, both logos must exist and only its own be active. Without
                    // it, no node of the edition's logo may exist at all, not even an inactive
                    // one.
                    return traditional ? edition && edition->IsActive() && usual && !usual->IsActive()
                                       : !edition && usual && usual->IsActive();
                },
                traditional ? 5 : 0.05);
        };
        REQUIRE(InScene("Scene_Boot"));
        CHECK(shows("UI_SplashPre"));
        game.WaitFor("UI_Splash");
        CHECK(shows("UI_Splash"));
        if (traditional) {
            // The edition's logo takes the default one's place.
            const auto logo = Journey::FindAll("UI_Splash/Logo_TW").at(0);
            CHECK(logo->Parent()->Name() == "LogoPlace");
            if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("SplashTraditionalChinese");
        }
    }
    // A variable that was unset is removed again, not left as an empty string, so later tests find
    // the environment as it was.
    kept ? setenv("LC_ALL", before.c_str(), 1) : unsetenv("LC_ALL");
}
