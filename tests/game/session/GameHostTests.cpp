/*
 * Runs a small tutorial in a bare scene and ends it through the installed NetHost, as a lost link
 * would.
 */
#include <doctest/doctest.h>

#include "framework/tutorial/UI_TutorManager.h"
#include "game/session/GameNetHost.h"
#include "net/NetHost.h"
#include "support/TestEngine.h"

TEST_CASE("a lost link ends a running tutorial, and says so only when one ran") {
    TestEngine game;
    // The long delay step keeps the tutorial running through the three frames stepped below.
    game.AddFile("VELKData/UI_TutorData.xml", R"(
        <UI_TutorData><dataList>
          <Tutorial name="Idle"><dataList><UI_TutorStart fadeInTime="0"/><UI_TutorDelayTime delayTime="100"/></dataList></Tutorial>
        </dataList></UI_TutorData>)");
    game.AddFile("Scenes/Desk.xml", R"(
        <Node name="Desk"><Node name="Eye" tag="MainCamera"><Camera orthographic="true"/><UI_DefaultCameraRegister/></Node></Node>)");
    game.Start("Desk");
    game.Step(2);
    NetHost::Install(std::make_shared<GameNetHost>());
    const auto tutor = UI_TutorManager::GetInstance();
    int ends = 0;
    // Counts the end callback, which must also run, exactly once, when the tutorial is forced to
    // end.
    tutor->RunTutorWithName("Idle", [&] { ++ends; });
    game.Step(3);
    REQUIRE(tutor->IsTutoring());
    CHECK(NetHost::Current().ForceEndTutor());
    CHECK_FALSE(tutor->IsTutoring());
    CHECK(ends == 1);
    // Nothing runs any more, so the same call now returns false.
    CHECK_FALSE(NetHost::Current().ForceEndTutor());
}
