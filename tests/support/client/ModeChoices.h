#pragma once

#include "chat/PvpMatch.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/PvpStanding.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "game/state/battle/StageCatalogue.h"
#include "support/game/HomeDecks.h"
#include "tables/Activity.h"

// Battles of the modes as their windows choose them, for a Journey's InBattle.

/// A duel against the computer's rival, as a quick start that nobody joined leaves it.
inline void ChooseRobotDuel() {
    Manager<CurrentBattle>().SetCurrentActivityModeType(tables::Activity::row::Duel, true);
    Running<StageCatalogue>().SetCurrentPvpData(PvpLevelDataType::eCoinLevel);
    PvpMatch::ClearSelfPvpInfo();
    PvpMatch::mIsPvpUpdate_ = true;
    // With the pool of the stake full, the computer does not play its hardest.
    PvpMatch::mPvpFriendlyType_ = PvpFriendlyType::eCoin1000;
    Manager<PvpStanding>().mPvpCoinPool_ = 100'000;
    PvpMatch::InsertPvpRobot();
}

/// A raid on the busiest base.
inline void ChooseRaidOnFullDecks() {
    HomelandLayouts& layouts = Manager<HomelandLayouts>();
    layouts.RefreshHLOtherPlayerPlatformConfigData(FullDecks());
    layouts.mHLInGamePlatformConfigDataDic_ = layouts.mHLOtherPlayerPlatformConfigDataDic_;
    Manager<HomelandBoosters>().mHLBattleModeType_ = HomelandBoosters::HLBattleModeType::eAtk;
    HomelandRaid::SetCurrentHomelandMode();
}
