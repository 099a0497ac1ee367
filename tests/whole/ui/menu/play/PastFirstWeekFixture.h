#pragma once

#include <chrono>

#include "support/client/AgedPlayer.h"
#include "ui/rewards/UI_GotItem.h"
#include "whole/ui/menu/play/PlayPageFixture.h"
#include "whole/ui/modes/ServerRecord.h"

/// A player past the first week and ten stages into the campaign, in the menu on the game's own server: the week's
/// sign-in and the kill pass are offered.
struct PastFirstWeekFixture : PlayPageFixture {
    static constexpr int kStagesCleared = 10;

    PastFirstWeekFixture() {
        {
            backend::Database db(ServerStore());
            AgeOnServer(db, PlayerOnServer(db), kEightDaysMillis, kStagesCleared);
        }
        ComeBackAfter(std::chrono::hours(0));
    }

    /// Quits, comes back after that long, and puts away what the menu opens by itself.
    void ComeBackAfter(std::chrono::milliseconds away) {
        game.RunSeconds(1);
        game.Clock().Advance(away);
        game.Relaunch();
        REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
        // On a new day the events hub comes up by itself on its sign-in tab, and offers may come: the player closes
        // each, with its own button where the menu puts it in the way, else with the back key.
        game.RunSeconds(3);
        for (int round = 0; round < 10; ++round) {
            game.CloseInterruptions(1.5);
            if (UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) == 0) break;
            game.PressBack();
            game.RunSeconds(1);
        }
        CAPTURE(Join(game.OpenWindows(), ", "));
        REQUIRE(UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) == 0);
    }

    void CloseGoods() {
        UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
        game.RunSeconds(0.5);
    }
};
