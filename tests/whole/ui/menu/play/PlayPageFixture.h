#pragma once

#include "engine/core/scene/Scenes.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/session/ActivityTips.h"
#include "game/session/TutorialFlags.h"
#include "game/sync/LoginState.h"
#include "ops/PlaneTcpOp.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/MenuSections.h"
#include "save/sections/offers/OfferSections.h"
#include "support/game/NewPlayer.h"
#include "support/player/Journey.h"
#include "ui/menu/UI_MainMenu.h"
#include "ui/menu/play/Page_PlaySAComponent.h"

/// A logged-in player who has flown the first battle, in the menu, on its play page.
struct PlayPageFixture {
    PlayPageFixture() {
        game.Begin();
        REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 60));
        // The first battle is flown, and what the menu puts up by itself on a first day has been seen.
        MarkFirstBattleBehind();
        game.RunSeconds(1);
        game.Relaunch();
        REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
        // Until what the menu shows by itself has gone.
        REQUIRE(
            game.RunUntil([] { return UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) == 0; }, 20));
        game.RunSeconds(1);
    }

    /// The menu's play page, made again when the player's state has been changed since it was.
    Handle<Page_PlaySAComponent> OpenPage(bool again = false) {
        const auto menu = UI_Manager::Find<UI_MainMenu>();
        REQUIRE(menu);
        if (again) {
            menu->ShowPageByIndex(UI_MainMenu::kShopPage);
            game.RunSeconds(1);
            menu->ShowPageByIndex(UI_MainMenu::kPlayPage);
        }
        REQUIRE(game.RunUntil([] { return static_cast<bool>(Page_PlaySAComponent::Current()); }, 5));
        game.RunSeconds(1);
        return Page_PlaySAComponent::Current();
    }

    Journey game;
};
