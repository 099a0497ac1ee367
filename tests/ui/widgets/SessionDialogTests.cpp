#include <doctest/doctest.h>

#include "framework/windows/UI_Manager.h"
#include "support/game/NewPlayer.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/session/UI_Date_Update.h"
#include "ui/widgets/session/UI_Notice_Popup.h"
#include "ui/widgets/session/UI_Tips_ExitGame.h"

// As the program ends, the back key's registry may go before the windows that it lists: any error that they logged
// going after it would fail this test.
TEST_CASE("the notice, the new day's window and the exit question go quietly once the back key's registry has gone") {
    NewPlayer game;
    game.Start();
    const std::vector<Handle<Node>> windows = {
        Handle<Node>(&UI_Manager::Open<UI_Notice_Popup>(UILayer::kTopMost)->GetNode()),
        Handle<Node>(&UI_Manager::Open<UI_Date_Update>(UILayer::kTopMost)->GetNode()),
        Handle<Node>(&UI_Manager::Open<UI_Tips_ExitGame>()->GetNode()),
    };
    game.RunSeconds(0.5);
    BackKeyControl::GetInstance()->GetNode().DestroyNow();
    REQUIRE_FALSE(BackKeyControl::GetInstance());
    for (const Handle<Node>& window : windows) {
        REQUIRE(window);
        window->DestroyNow();
    }
    game.Step();
}
