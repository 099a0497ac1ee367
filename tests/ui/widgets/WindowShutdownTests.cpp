#include <doctest/doctest.h>

#include "data/rewards/TimeLimitBox.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/GameManager.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/sync/LoginState.h"
#include "game/sync/TaskBook.h"
#include "support/game/NewPlayer.h"
#include "ui/activities/boxes/UI_OpenTimeLimitBox.h"
#include "ui/activities/novice/UI_Novice7Days.h"

// As the program ends, the pool may go before the windows that hold its copies: any error that they logged handing
// them back after it would fail this test.
TEST_CASE("the first week's window and a box's opening go quietly once the pool has gone") {
    NewPlayer game;
    game.Start();
    *SessionFlags::IsUseTcp = false;
    TaskBook& book = Running<TaskBook>();
    book.mCurDayIndex_ = 1;
    book.InitAllNoviceTaskData();
    Manager<LoginState>().mDayOverTIme_ = static_cast<uint64_t>(Calendar::GetTimeStamp(true)) + uint64_t{3} * 3'600'000;
    const auto week = UI_Manager::Open<UI_Novice7Days>();
    auto box = std::make_shared<TimeLimitBox>();
    box->Init(0);
    const auto opening =
        UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OpenTimeLimitBox>(UI_OpenTimeLimitBox::NAME);
    REQUIRE(opening);
    opening->InitWithData(box);
    game.RunSeconds(3.5);
    REQUIRE(week);
    REQUIRE(opening);
    REQUIRE(opening->GetNode().FindDescendant("BoxEquipShowParticle"));
    const std::vector<Handle<Node>> windows = {Handle<Node>(&week->GetNode()), Handle<Node>(&opening->GetNode())};
    PoolManager::GetInstance()->GetNode().DestroyNow();
    REQUIRE_FALSE(PoolManager::GetInstance());
    for (const Handle<Node>& window : windows) {
        REQUIRE(window);
        window->DestroyNow();
    }
    game.Step();
    *SessionFlags::IsUseTcp = true;
}

// The game manager may go before them too: what they leave of its state then goes with it.
TEST_CASE("the gem shortage shop and the forging event go quietly once the game has gone") {
    NewPlayer game;
    game.Start();
    std::vector<Handle<Node>> windows;
    for (const std::string_view name : {"UI_LackShop_Gem", "UI_Forging_Activities"}) {
        const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName(name);
        REQUIRE(window);
        windows.push_back(window);
    }
    game.RunSeconds(0.5);
    GameManager::GetInstance()->GetNode().DestroyNow();
    REQUIRE_FALSE(HasManager());
    for (const Handle<Node>& window : windows) {
        REQUIRE(window);
        window->DestroyNow();
    }
    GameManager::LoadNewInstance();
}
