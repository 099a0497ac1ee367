#pragma once

#include <doctest/doctest.h>

#include <functional>
#include <memory>

#include "chat/PvpMatch.h"
#include "chat/VTChatManager.h"
#include "framework/windows/UI_Manager.h"
#include "support/player/Journey.h"
#include "ui/pvp/UI_PvpMatch.h"

/// Quick starts from the friendly matches until the computer's rival joins the room: one draw in five gives only the
/// way back, and the player starts again. `whileNobody` looks at each waiting room just before its wait runs out.
inline void QuickStartUntilComputerRival(Journey& game,
                                         const std::function<void(const UI_PvpMatch&)>& whileNobody = {}) {
    for (int attempt = 0; attempt < 5 && !*PvpMatch::mIsAddPvpRobbot_; ++attempt) {
        game.Tap("UI_PvpFriendlyMatch/Btn_QuickStart");
        game.WaitFor("UI_PvpMatch");
        const auto match = UI_Manager::Find<UI_PvpMatch>();
        REQUIRE(match);
        game.RunSeconds(UI_PvpMatch::mMaxWaitingTime_ - 1);
        if (whileNobody) whileNobody(*match);
        REQUIRE(game.RunUntil([&] { return !match->IsWaiting(); }, 3));
        if (*PvpMatch::mIsAddPvpRobbot_) break;
        game.Tap("UI_PvpMatch/Btn_Back");
        game.WaitUntilGone("UI_PvpMatch");
    }
    REQUIRE(*PvpMatch::mIsAddPvpRobbot_);
}

/// From the duels' menu, once the chat is up, the friendly matches at the lowest gold stake.
inline void ChooseFriendlyGoldStake(Journey& game) {
    REQUIRE(game.RunUntil([] { return *VTChatManager::mHasInit; }, 30));
    game.Tap("UI_PvpMenu/Btn_Friendly_Match");
    game.WaitFor("UI_PvpFriendlyMatch");
    game.RunSeconds(0.5);
    game.Tap("UI_PvpFriendlyMatch/Btn_GoldGame1");
}
