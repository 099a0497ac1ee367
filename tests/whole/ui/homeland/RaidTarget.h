#pragma once

#include <doctest/doctest.h>

#include <string>

#include "backend/world/ComputerOpponents.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "support/player/Journey.h"
#include "ui/homeland/HomelandWindows.h"

/// The raid list opened on its first panel, once its targets have come, and a target of it chosen: a computer's
/// opponent, or a player's base. Gives the target's uuid.
inline std::string ChooseRaidTarget(Journey& game, bool computer) {
    REQUIRE(homeland_windows::OpenRaids(0));
    REQUIRE(game.RunUntil([] { return !Journey::FindAll("Attackable_Player").empty(); }, 10));
    game.RunSeconds(1);
    HomelandStanding& standing = Manager<HomelandStanding>();
    std::string target;
    for (const auto& [uuid, info] : standing.mHLAttackInfoDic_)
        if (target.empty() && backend::ComputerOpponents::IsComputer(uuid) == computer) target = uuid;
    REQUIRE_FALSE(target.empty());
    standing.mCurSelectAtkPlayerUUID_ = target;
    return target;
}
