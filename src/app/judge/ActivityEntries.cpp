#include "app/judge/ActivityEntries.h"

#include "data/Tables.h"
#include "data/stages/StageData.h"
#include "game/GameManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/score/BattleScore.h"
#include "game/modes/IllegalZone.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/StageCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Activities.pb.h"
#include "tables/Activity.h"
#include "ui/activities/UI_Activity_Ready.h"
#include "ui/modes/ModeEntry.h"
#include "ui/modes/worldboss/UI_WorldBoss.h"
#include "ui/modes/zone/UI_IllegalZone_Ready.h"

namespace activity_entries {
namespace {

/// The place of a forbidden-zone level in the chain that starts at the activity's own row, as the zone's map counts its
/// levels; -1 for a row outside it.
int PlaceInChain(int activity, int level) {
    const int rows = RowCount(tables::Activity::kTable);
    int place = 0;
    for (int row = activity; row >= 0 && row < rows && place < rows; row = Cell(tables::Activity::NextLevel, row).row) {
        if (row == level) return place;
        ++place;
    }
    return -1;
}

/// What the activity's window does once the server has let its battle begin: the mode, the zone's level, and the
/// curtain after the window's own pause.
void Start(int activity, int level) {
    CurrentBattle& battle = Manager<CurrentBattle>();
    if (level >= 0) {
        // A level of the forbidden zone, from its own ready window.
        Manager<IllegalZone>().SetIllegalLevelIndex(PlaceInChain(activity, level));
        battle.SetCurrentActivityModeType(level, true);
        ModeEntry::WaitToBattle(UI_IllegalZone_Ready::kWaitToBattleSeconds, false);
        return;
    }
    battle.SetCurrentActivityModeType(activity, true);
    ModeEntry::WaitToBattle(activity == tables::Activity::row::WorldBoss ? UI_WorldBoss::kWaitToBattleSeconds
                                                                         : UI_Activity_Ready::kWaitToBattleSeconds,
                            false);
}

}  // namespace

bool Enter(const Judge::WireMessage& entry, const Then& then) {
    if (entry.type() != PlaneTcp::EnterActivityLevelNew) return false;
    PlaneTcp::ReqEnterActivityLevelNew request;
    if (!request.ParseFromString(entry.body())) return false;
    const int activity = request.activityindex();
    const int level = request.activityexindex();
    const Entered entered = then([activity, level] { Start(activity, level); });
    PlaneTcpOp::EnterActivityLevelNew(
        activity, level, request.usediamond(),
        [entered](bool success, auto drops, uint32_t, int, int) { entered(success, drops, {}); });
    return true;
}

int64_t BoardScore() {
    const std::shared_ptr<StageData> stage = Running<StageCatalogue>().GetCurrentStageData();
    if (!Manager<CurrentBattle>().IsMode(GameModeType::eActivityMode) || !stage || !stage->mIsIllegalZoneStage_)
        return 0;
    return Manager<BattleScore>().LevelScoreOfScrollMap(Running<BattleDrops>().GetPlayerGoldInBattleScene()).Final();
}

}  // namespace activity_entries
