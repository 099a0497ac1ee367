/*
 * Presses the back key in a running game and checks which registered window answers it. BackKeys
 * begins the game with stage index 1 and registers one base screen with no action of its own; the
 * tests press back through it and look at which windows are open. The registrations sit in the
 * BackKeyControl singleton, outside the fixture, so the fixture clears them when it goes.
 */
#include <doctest/doctest.h>

#include "data/stages/StageData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/battle/StageCatalogue.h"
#include "support/player/Journey.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

/// Stands in for a window that closes by the back key, as every pop-up does.
class BackKeyStandIn final : public UI_WindowBase {
public:
    void Init() override {
        BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] {
            Manager<CurrentBattle>().IsClickResponse = false;
            Close();
        });
    }

private:
    // The registered action captures this, so the registration has to go when the window does.
    void OnDisposed() override { BackKeyControl::GetInstance()->removeUIWindow(GetNode()); }
};

std::string StandIn(std::string_view name) {
    return Format(R"(<Node name="{0}"><Canvas/><UI_Window autoRegister="false"/><BackKeyStandIn/></Node>)", name);
}

/// The game with a stand-in for the pause window, and one for a base screen.
struct BackKeys {
    explicit BackKeys(std::string_view baseScreen) {
        game.AddFile("Windows/Battle/UI_Pause.xml", StandIn("UI_Pause"));
        game.Begin({.chooseBattle = [] { Manager<CurrentBattle>().SetCurrentStageIndex(1); }});
        // The battle test dereferences the stage data without a check of its own, so the fixture
        // does not finish before it exists.
        REQUIRE(game.RunUntil([] { return static_cast<bool>(Running<StageCatalogue>().GetCurrentStageData()); }));
        base = Node::Create(std::string(baseScreen));
        UI_Manager::GetInstance()->AddWindowToLayer(base, UILayer::kCommon);
        BackKeyControl::GetInstance()->registUIWindow(base, nullptr);
    }
    // Runs before the members are destroyed, so the game is still alive here. Asking first keeps
    // the teardown from calling GetInstance when there is no control.
    ~BackKeys() {
        if (BackKeyControl::IsInstantiated()) BackKeyControl::GetInstance()->removeAllUIWindow();
    }
    void Back() {
        game.PressBack();
        game.RunSeconds(0.2);
    }

    Journey game;
    Handle<Node> base;
};

}  // namespace

REGISTER_CLASS(BackKeyStandIn, UI_WindowBase);

TEST_CASE("back on the bare menu opens the exit prompt, and a second press closes it") {
    BackKeys keys("UI_MainMenu");
    keys.Back();
    CHECK(keys.game.IsOpen("UI_Tips_ExitGame"));
    CHECK(BackKeyControl::GetInstance()->GetRegistUIWindowCount() == 2);
    keys.Back();
    CHECK_FALSE(keys.game.IsOpen("UI_Tips_ExitGame"));
    CHECK(BackKeyControl::GetInstance()->GetRegistUIWindowCount() == 1);
}

TEST_CASE("back in battle pauses it, but not in a duel, a homeland raid, or while clicks wait") {
    BackKeys keys("UI_InGame");
    CurrentBattle& battle = Manager<CurrentBattle>();
    const auto stage = Running<StageCatalogue>().GetCurrentStageData();

    stage->mActivityType_ = ActivityType::ePvp;
    keys.Back();
    CHECK_FALSE(keys.game.IsOpen("UI_Pause"));
    stage->mActivityType_ = ActivityType::eNormal;

    const GameModeType mode = battle.mGameModeType_;
    battle.mGameModeType_ = GameModeType::eHomelandMode;
    keys.Back();
    CHECK_FALSE(keys.game.IsOpen("UI_Pause"));
    battle.mGameModeType_ = mode;

    battle.IsClickResponse = false;
    keys.Back();
    CHECK_FALSE(keys.game.IsOpen("UI_Pause"));
    battle.IsClickResponse = true;

    // The same press with all three obstacles put back. Without it, the checks above would also
    // pass if back never paused anything.
    keys.Back();
    CHECK(keys.game.IsOpen("UI_Pause"));
}

TEST_CASE("the back key waits while it is paused, and a change of scene resumes it") {
    BackKeys keys("UI_MainMenu");
    BackKeyControl& control = *BackKeyControl::GetInstance();
    control.Pause();
    keys.Back();
    CHECK_FALSE(keys.game.IsOpen("UI_Tips_ExitGame"));
    // Nothing resumes the key by name: dropping all the windows is what ends the pause. It drops
    // the base screen too, hence the new registration.
    control.removeAllUIWindow();
    control.registUIWindow(keys.base, nullptr);
    keys.Back();
    CHECK(keys.game.IsOpen("UI_Tips_ExitGame"));
}

TEST_CASE("a window registered twice keeps its place and takes the second action") {
    BackKeys keys("UI_MainMenu");
    BackKeyControl& control = *BackKeyControl::GetInstance();
    int calls = 0;
    // The callback set next is static and holds this local by reference, so it is cleared before
    // the test returns.
    int announced = 0;
    *BackKeyControl::mOpenOrCloseUICallBack = [&] { ++announced; };
    const Handle<Node> window = Node::Create("Window");
    control.registUIWindow(window, [&] { calls += 1; });
    control.registUIWindow(window, [&] { calls += 10; });
    CHECK(control.GetRegistUIWindowCount() == 2);
    keys.Back();
    // 10 shows that the second action replaced the first; 11 would mean that both ran, 1 that the
    // first was kept.
    CHECK(calls == 10);
    control.removeUIWindow(window);
    CHECK(control.GetRegistUIWindowCount() == 1);
    CHECK(announced == 3);
    *BackKeyControl::mOpenOrCloseUICallBack = nullptr;
}
