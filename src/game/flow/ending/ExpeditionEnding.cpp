#include "game/flow/ending/ExpeditionEnding.h"

#include "framework/NotBuiltYet.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/SessionFlags.h"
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
        if (!won) return;
    }
    Manager<CurrentBattle>().SetGameState(GameState::eEndPlay);
    CloseCurtain();
}

}  // namespace

void EndExpeditionBattle(bool won) {
    if (*SessionFlags::IsUseTcp) return NotBuiltYet("PlaneTcpOp::ExpeditionModeOverAboutData");
    OnReported(won, true, 0);
}
