/*
 * A local server refuses a request once with status 500 and then accepts it, to show how the game
 * recovers through its error window. The handler keeps each body it receives, and the callback
 * keeps each status the caller is told. The two lists together tell a resend from a new request.
 * The mutex guards the bodies, which the server's side writes while the test runs.
 */
#include <doctest/doctest.h>

#include <mutex>

#include "engine/core/scene/Scenes.h"
#include "net/NetSettings.h"
#include "net/http/NetManager.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/http/Profile.pb.h"
#include "support/TestHttpServer.h"
#include "support/player/Journey.h"

TEST_CASE("an error status opens the download-error window once, and either button sends the same body again") {
    const char* button = "";
    SUBCASE("retry") {
        button = "UI_Tips_Download_Error/Btn_Confirm";
    }
    SUBCASE("cancel") {
        button = "UI_Tips_Download_Error/Btn_Cancel";
    }
    CAPTURE(button);
    Journey game;
    game.Begin();
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game" && PlaneTcpOp::IsLogin; }, 60));

    // A back end that fails the first time it is asked.
    std::mutex guard;
    std::vector<std::string> bodies;
    TestHttpServer server;
    server.Put("/index/verifyNameValid", [&](const httplib::Request& put, httplib::Response& answer) {
        const std::scoped_lock lock(guard);
        bodies.push_back(put.body);
        // The body is stored before the status is chosen, so the first request sees a size of 1
        // and gets 500, and the second sees 2 and gets 200.
        answer.status = bodies.size() == 1 ? 500 : 200;
        answer.set_content("", "text/plain");
    });
    server.Start();
    NetSettings::Current().httpRoot = server.Url();

    ReqCheckPlayerName request;
    request.set_namestr("Ace");
    std::vector<int> statuses;
    NetManager::SendInternal(MakeProtocol(request), SendType::eForceOnce,
                             [&](const NetResponse<>& reply) { statuses.push_back(reply.ResponseCode); });
    game.WaitFor("UI_Tips_Download_Error");
    game.RunSeconds(2);
    CHECK(statuses.empty());
    // Over the battle's HUD.
    CHECK(game.OpenWindows() == std::vector<std::string>{"UI_InGame", "UI_Tips_Download_Error"});
    game.Tap(button);
    REQUIRE(game.RunUntil([&] { return !statuses.empty(); }, 30));
    // These further seconds give a stray third request or second reply time to show up in the
    // lists.
    game.RunSeconds(2);
    CHECK(statuses == std::vector{200});
    CHECK_FALSE(game.IsOpen("UI_Tips_Download_Error"));
    const std::scoped_lock lock(guard);
    REQUIRE(bodies.size() == 2);
    CHECK(bodies[0] == bodies[1]);
}
