#include "game/flow/ending/ExpeditionEnding.h"

#include "data/expedition/ExpeditionModeData.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/score/BattleScore.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/BattleModeEnd.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ModeCatalogue.h"

namespace {

void OnReported(bool won, bool accepted, int coins) {
    if (accepted) {
        if (won) SaveSection(ArchiveSection::eExpedition);
        Running<ModeCatalogue>().IsShowExpeditionMainUI = true;
        Running<BattleModeEnd>().ExpeditionBattleOverDeal(won, coins);
    } else {
        Running<Tips>().ShowTips(Tips::kSilentTip);
        // A loss that the server did not take leaves the plane down, with the pause window's quit as the way out.
        if (!won) return Manager<CurrentBattle>().SetGameState(GameState::ePlayingNotControl);
    }
    Manager<CurrentBattle>().SetGameState(GameState::eEndPlay);
    CloseCurtain();
}

}  // namespace

void EndExpeditionBattle(bool won) {
    // The battle is over once its report goes. It plays on until the answer, and a quit from the pause window
    // meanwhile would report it a second time, a loss after a win among them.
    Manager<CurrentBattle>().SetGameState(GameState::eEndPlay);
    if (!*SessionFlags::IsUseTcp) return OnReported(won, true, 0);
    const auto& cell = Manager<ExpeditionMap>().mCurrentExpeditionModeData_;
    const auto& waves = Manager<BattleScore>().mNormalLevelWaveDataList_;
    Server().ExpeditionModeOverAboutData(
        cell ? static_cast<int>(cell->mExpeditionEventType_) : 0, Running<BattleDrops>().GetPlayerGoldInBattleScene(),
        Manager<ExpeditionRun>().DifficultyLetter(), waves.empty() ? BattleScore::NormalLevelWaveData{} : waves.front(),
        Running<BattleTally>().mExpInBattle_,
        [won](bool success, int coinCount, int, int, auto) { OnReported(won, success, coinCount); });
}
