#include <doctest/doctest.h>

#include "app/LocalServer.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/canvas/UiRect.h"
#include "game/modes/events/ForgingProgress.h"
#include "game/session/MenuMarks.h"
#include "game/state/Wallet.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/catalogues/ForgingEnergy.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "protocol/common/Forging.pb.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "ui/activities/forging/UI_Forging_Activities.h"
#include "ui/hangar/forge/Drawing_1SAComponent.h"
#include "ui/menu/activities/GoTo_EventSAComponent.h"
#include "ui/menu/home/Page_PlayEntryChecks.h"
#include "ui/menu/play/Page_PlaySAComponent.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/events/Forging_Activity_Task.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/modes/ServerRecord.h"
#include "whole/ui/shop/StoreSteps.h"

namespace {

/// The hangar, from which the forging is started on the server and opened.
struct ForgingRunning : InHangar {
    /// Starts the forging and opens it from its event, as the hub's cell does, once the game has heard of it.
    Handle<UI_Forging_Activities> OpenForging() {
        Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow("Forging");
        TimedRefreshInfoManager::GetInstance()->Execute();
        REQUIRE(game.RunUntil([] { return Running<TimedOffers>().mForgingTwoConfigData != nullptr; }, 10));
        GoTo_EventSAComponent::GoTo(TLActivityType::eForging,
                                    Running<TimedOffers>().mForgingTwoConfigData->endtime() * 1000);
        REQUIRE(game.RunUntil([] { return UI_Manager::Find<UI_Forging_Activities>() != nullptr; }, 10));
        game.RunSeconds(1);
        return UI_Manager::Find<UI_Forging_Activities>();
    }
};

}  // namespace

TEST_CASE("a claim asks for the full bar first, else for the highest chest reached and not claimed") {
    struct Case {
        float progress;
        std::vector<int> claimed;
        int asked;
    };
    const Case cases[] = {
        {0.f, {}, -1},        {24.f, {}, -1}, {60.f, {}, 1},     {60.f, {50}, 0},
        {60.f, {25, 50}, -1}, {100.f, {}, 3}, {100.f, {100}, 2}, {80.f, {25, 50, 75}, -1},
    };
    for (const Case& c : cases) {
        CAPTURE(c.progress);
        CHECK(UI_Forging_Activities::MilestoneToClaim(c.progress, c.claimed) == c.asked);
    }
}

TEST_CASE_FIXTURE(ForgingRunning,
                  "the forging opens from the hub on its drawings, and a bought drawing shows its forging") {
    const auto window = OpenForging();
    REQUIRE(window->ShowsDrawings());
    // The three drawings for gems; the wingmen's is paid in keys and stays hidden.
    REQUIRE(window->DrawingCells().size() == 4);
    CHECK_FALSE(window->DrawingCells()[3]->GetNode().IsActiveSelf());
    // Each drawing's row holds its own kind's pieces and no others.
    const auto& kinds = Running<ForgingEnergy>().mForgingDatasList_;
    for (size_t i = 0; i < 3; ++i) {
        CAPTURE(i);
        const auto& targets = window->DrawingCells()[i]->Targets();
        REQUIRE(targets.size() == kinds[i].mSelectTargetList.size());
        CHECK(targets.front()->GetNode().Parent()->Children().size() == targets.size());
        // Five chips reach the buy button's side of the row; they stand clear above it.
        const Rect buy = UiRect::Of(window->DrawingCells()[i]->Btn_Buy_Drawing->GetNode()).ScreenRect();
        for (const auto& target : targets) CHECK(UiRect::Of(target->GetNode()).ScreenRect().y >= buy.Max().y + 16);
    }

    GiveGems(1000);
    const int gems = Running<Wallet>().DiamondCount();
    const auto cannons = window->DrawingCells()[0];
    cannons->DoSelectTapLogic(0);
    cannons->Buy();
    REQUIRE(game.RunUntil([&] { return !window->ShowsDrawings(); }, 10));
    game.RunSeconds(1.5);
    CHECK(Manager<ForgingProgress>().mCurrentForgingGroupIndex == 0);
    CHECK(Running<Wallet>().DiamondCount() == gems - 300);
    CHECK(window->Text_Forging_EquipName->GetText() != " ");
    CHECK(window->Text_Forging_Title->GetText() == "Forged 0/100%");
    CHECK(window->Bg_Task->IsActiveSelf());
    CHECK(window->Chest_2->CurrentClip() == "bx1");

    // The day's login reaches the first login tier; its claim moves the bar on by ten.
    window->Task_1->OnRewardClick(0);
    REQUIRE(game.RunUntil([] { return Manager<ForgingProgress>().mCurrentForgingProgress >= 10.f; }, 10));
    game.RunSeconds(1.5);
    CHECK(Manager<ForgingProgress>().mLastForgingProgress == doctest::Approx(10.f));
    CHECK(window->Charge_Progress_Old->Value() == doctest::Approx(0.1f));
    CHECK(window->Text_Forging_Title->GetText() == "Forged 10/100%");
    // The gems of the drawing reach two gem tiers: 35 in all, the 25 chest opens by itself.
    window->Task_3->OnRewardClick(0);
    REQUIRE(game.RunUntil([] { return Manager<ForgingProgress>().mCurrentForgingProgress >= 20.f; }, 10));
    game.RunSeconds(0.2);
    window->Task_3->OnRewardClick(1);
    REQUIRE(game.RunUntil([] { return Manager<ForgingProgress>().mForgingProgressReward.size() == 1; }, 10));
    game.RunSeconds(1);
    CHECK(Manager<ForgingProgress>().mForgingProgressReward == std::vector{25});
    CHECK(window->Chest_2->CurrentClip() == "bx5");
    CHECK(window->Discount_2_Down->IsActiveSelf());
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    game.RunSeconds(1.5);
    CHECK(window->Text_Forging_Title->GetText() == "Forged 35/100%");
    const std::vector<std::string> faults = WindowFaults(window->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_Forging_Activities_Forging.png");
    CHECK(Join(LedgerDifferences(), "; ") == "");
}

TEST_CASE_FIXTURE(ForgingRunning,
                  "a forging chest that the server answers after its window has closed still brings its goods") {
    const auto window = OpenForging();
    GiveGems(1000);
    const auto cannons = window->DrawingCells()[0];
    cannons->DoSelectTapLogic(0);
    cannons->Buy();
    REQUIRE(game.RunUntil([&] { return !window->ShowsDrawings(); }, 10));
    game.RunSeconds(1.5);
    // The day's login and the drawing's gems take the bar past the first chest, which is claimed by itself.
    window->Task_1->OnRewardClick(0);
    REQUIRE(game.RunUntil([] { return Manager<ForgingProgress>().mCurrentForgingProgress >= 10.f; }, 10));
    game.RunSeconds(1.5);
    window->Task_3->OnRewardClick(0);
    REQUIRE(game.RunUntil([] { return Manager<ForgingProgress>().mCurrentForgingProgress >= 20.f; }, 10));
    game.RunSeconds(0.2);
    window->Task_3->OnRewardClick(1);
    REQUIRE(game.RunUntil([&] { return window->Claiming(); }, 10));
    UI_Manager::GetInstance()->RemoveWindowByName(UI_Forging_Activities::NAME, true);
    REQUIRE(game.RunUntil([] { return Manager<ForgingProgress>().mForgingProgressReward.size() == 1; }, 10));
    game.RunSeconds(1);
    REQUIRE_FALSE(window);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    game.RunSeconds(1);
    CHECK(Join(LedgerDifferences(), "; ") == "");
}

TEST_CASE_FIXTURE(ForgingRunning,
                  "a full bar claimed in the forging window before its pop-up's turn in the queue opens no forging "
                  "again") {
    auto window = OpenForging();
    GiveGems(1000);
    window->DrawingCells()[0]->DoSelectTapLogic(0);
    window->DrawingCells()[0]->Buy();
    REQUIRE(game.RunUntil([&] { return !window->ShowsDrawings(); }, 10));
    game.RunSeconds(1.5);
    UI_Manager::GetInstance()->RemoveWindowByObj(window->GetNode(), true);
    game.RunSeconds(0.5);
    // The tasks of the run have filled the bar on the server.
    {
        backend::Database db(ServerStore());
        const std::string uuid = PlayerOnServer(db);
        std::string group;
        db.Query("SELECT name FROM counters WHERE uuid = ? AND name LIKE 'forging.%.group'", {uuid},
                 [&](const backend::Row& row) { group = row.Text(0); });
        REQUIRE_FALSE(group.empty());
        const std::string progress = group.substr(0, group.size() - 5) + "progress";
        db.InTransaction([&] { backend::Ledger(db, uuid, 0).SetCounter(progress, 100); });
    }

    // The play page hears of the full bar, and queues the forging behind a pop-up that came first.
    const auto page = Page_PlaySAComponent::Current();
    REQUIRE(page);
    Manager<MenuMarks>().mForging100AutoPopTag_ = false;
    QueueBehindHeldPopUp(game, [&] {
        page->GetComponent<Page_PlayEntryChecks>()->CheckPopForgingActivity();
        REQUIRE(game.RunUntil([] { return Manager<ForgingProgress>().mCurrentForgingProgress >= 100.f; }, 10));
    });

    // The player opens the forging from its event, which claims the full bar by itself.
    GoTo_EventSAComponent::GoTo(TLActivityType::eForging,
                                Running<TimedOffers>().mForgingTwoConfigData->endtime() * 1000);
    REQUIRE(game.RunUntil([] { return std::ranges::count(Manager<ForgingProgress>().mForgingProgressReward, 100) > 0; },
                          15));
    game.RunSeconds(1);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_Forging_Activities::NAME, true);
    game.RunSeconds(1);
    REQUIRE_FALSE(UI_Manager::Find<UI_Forging_Activities>());

    UI_Manager::GetInstance()->RemoveWindowByObj(UI_Manager::GetInstance()->GetWindow("UI_Setting"), true);
    game.RunSeconds(2);
    CHECK_FALSE(UI_Manager::Find<UI_Forging_Activities>());
    CHECK(Join(LedgerDifferences(), "; ") == "");
}
