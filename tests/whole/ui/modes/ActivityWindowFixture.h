#pragma once

#include <doctest/doctest.h>

#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "app/LocalServer.h"
#include "backend/store/Database.h"
#include "engine/core/scene/Scenes.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/SessionFlags.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/Tips.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/menu/play/PlayPageFixture.h"
#include "whole/ui/modes/ServerRecord.h"

/// A player far enough on to enter every activity, here and on the server, in the menu, with the numbered tips that
/// come up counted.
struct ActivityWindowFixture : PlayPageFixture {
    static constexpr int kStage = 12;

    ActivityWindowFixture() {
        // What the menu announces on the first visit, a running holiday among it, has been seen: the page made again
        // below announces it no more.
        Manager<SessionFlags>().mFirstGoToMainMenuTag = false;
        InHangar::ReachStage(kStage);
        Running<Tips>().OnTipShown.Add([this](int tip) { tips.push_back(tip); });
    }

    /// Starts a calendar's event on the game's own server now, and waits until the game has heard of it.
    void StartEvent(std::string_view name, uint32_t kind) {
        Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow(std::string(name));
        TimedRefreshInfoManager::GetInstance()->Execute();
        REQUIRE(game.RunUntil([kind] { return Running<ActivitySchedule>().GetActivityByAcID(kind) != nullptr; }, 10));
    }

    /// The play page's activities, and the tile of one of them tapped.
    void TapActivity(std::string_view tile) {
        page = OpenPage(true);
        game.Tap("Btn_DailyActivities");
        game.WaitFor("UI_Daily_Activities");
        game.RunSeconds(1);
        game.Tap("UI_Daily_Activities/" + std::string(tile));
    }

    bool Shown(std::string_view window, std::string_view path) const {
        Handle<Node> node = UI_Manager::GetInstance()->GetWindow(window);
        for (const auto part : std::views::split(path, '/')) {
            if (!node) break;
            node = node->FindDescendant(std::string_view(part.begin(), part.end()));
        }
        return node && node->IsActive();
    }

    bool Tipped(int tip) const { return std::ranges::count(tips, tip) > 0; }

    /// The entries of an activity that the server has counted today.
    static int64_t EntriesOnServer(int kind) {
        return CounterOnServer("day.activity." + std::to_string(kind) + ".entered");
    }

    bool CurtainOpen() const { return game.IsOpen("UI_LoadingSpine"); }

    Handle<Page_PlaySAComponent> page;
    std::vector<int> tips;
};
