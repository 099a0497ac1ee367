/*
 * Turns a recorded entry message back into a live request, choosing one of three handlers by the
 * message's type. Each handler parses the body, sets the manager state for its mode, sends the
 * request, and leaves the rest to a reply callback. That callback reports to admitted first and
 * starts the battle only on success. The returned bool says only that the entry was taken up and
 * sent; the server's answer arrives through admitted alone.
 */
#include "app/judge/ArenaEntries.h"

#include "data/expedition/ExpeditionModeData.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/HitBallPass.h"
#include "game/modes/TrialField.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/session/PlaneSelection.h"
#include "game/state/battle/StageCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "ops/modes/TrialFieldEntry.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Activities.pb.h"
#include "protocol/tcp/battle/Expedition.pb.h"
#include "protocol/tcp/battle/HitBall.pb.h"
#include "ui/modes/ModeEntry.h"
#include "ui/modes/ball/UI_BattingMaster.h"
#include "ui/modes/expedition/ExpeditionFlow.h"
#include "ui/modes/proving/UI_ProvingGround.h"

namespace case_flight {
namespace {

/// A level of the proving ground, as its level window starts it.
bool EnterProvingGround(const Judge::WireMessage& entry, const Admitted& admitted) {
    PlaneTcp::ReqEnterTrialFieldLevel request;
    // A body that does not parse ends here, before the mode index changes or a request goes out,
    // so admitted is not called for it.
    if (!request.ParseFromString(entry.body())) return false;
    const int level = static_cast<int>(request.curlevel());
    Manager<TrialField>().SetCurrentTrialFieldModeIndex(level);
    TrialFieldEntry::Enter(level, [admitted](bool success) {
        admitted(success);
        if (success) ModeEntry::WaitToBattle(UI_ProvingGround_LevelInfo::kWaitToBattleSeconds, false);
    });
    return true;
}

/// A ball game's run, as the plane choice starts it with the plane that the entry names.
bool EnterBallGame(const Judge::WireMessage& entry, const Admitted& admitted) {
    PlaneTcp::ReqStartHitBallGame request;
    // A message with isstartgame false is turned down like an unreadable one, leaving the selected
    // plane as it was.
    if (!request.ParseFromString(entry.body()) || !request.isstartgame()) return false;
    const int plane = request.playplaneid();
    Manager<PlaneSelection>().mHB_CurSelectedPlaneIndex_ = plane;
    PlaneTcpOp::StartHitBallGame(
        [admitted, plane](bool success, PlaneTcp::HitBallOps::Pass pass) {
            admitted(success);
            if (!success) return;
            // The reply's pass is handed over before the run begins, and after a refusal it is not
            // looked at.
            Manager<HitBallPass>().CheckHitBallData(pass.get());
            UI_BattingMaster_SelectPlane::BeginRun(plane);
        },
        plane, true);
    return true;
}

/// A fight of the expedition's map, as its cell's window starts it: the map's mode, the cell's formation drawn from
/// the seed that the reply gave, and the hand-off.
bool EnterExpedition(const Judge::WireMessage& entry, const Admitted& admitted) {
    PlaneTcp::ReqExpeditionEnter request;
    if (!request.ParseFromString(entry.body())) return false;
    const auto type = static_cast<ExpeditionEventType>(request.mode());
    // The cast accepts whatever number the message holds, so this test keeps other event types
    // from changing the battle's mode.
    if (!expedition::IsBattle(type)) return false;
    Manager<CurrentBattle>().SetCurrentActivityModeType(expedition::kActivity, true);
    expedition::SetBattleOnItsWay(true);
    PlaneTcpOp::ExpeditionEnter(request.activityindex(), request.mode(), request.diffculty(),
                                [admitted, type](bool success) {
                                    admitted(success);
                                    if (!success) return;
                                    // The lambda holds its own copy of type because request is
                                    // local to the function, while the difficulty is read from
                                    // ExpeditionRun when the reply comes.
                                    Running<StageCatalogue>().SetExpeditionActivityExtraData(
                                        static_cast<int>(type), Manager<ExpeditionRun>().mCurrentDifficult_);
                                    expedition::WaitToBattle();
                                });
    return true;
}

}  // namespace

bool EnterArena(const Judge::WireMessage& entry, const Admitted& admitted) {
    switch (entry.type()) {
        case PlaneTcp::EnterTrialFieldLevel:
            return EnterProvingGround(entry, admitted);
        case PlaneTcp::StartHitBallGame:
            return EnterBallGame(entry, admitted);
        case PlaneTcp::ExpeditionEnter:
            return EnterExpedition(entry, admitted);
        default:
            // Nothing has been sent at this point, so the caller can offer the same entry to
            // EnterRival next.
            return false;
    }
}

}  // namespace case_flight
