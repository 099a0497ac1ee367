// A duel against the computer flown in the game on its own server, flown again by the game's judge from the case that
// the server keeps of it: the computer's strength from the seed, its states from the flight's own draws.

#include <doctest/doctest.h>

#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "chat/PvpMatch.h"
#include "chat/VTChatManager.h"
#include "engine/core/runtime/Engine.h"
#include "framework/windows/UI_Manager.h"
#include "game/state/Wallet.h"
#include "net/http/BackEnd.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/client/FlownAlike.h"
#include "support/client/KeptBattleCases.h"
#include "support/client/ServerStore.h"
#include "support/player/Pilot.h"
#include "ui/pvp/UI_PvpEnd.h"
#include "ui/pvp/UI_PvpMatch.h"
#include "whole/ui/modes/ActivityWindowFixture.h"
#include "whole/ui/pvp/ComputerRival.h"

namespace {

struct ComputerDuel : ActivityWindowFixture {
    /// Gold in the game and on the server alike.
    static void HoldGold(int gold) {
        backend::Database db(ServerStore());
        db.InTransaction([&] {
            backend::Ledger(db, BackEnd::UUID(), Engine::Current().Options().clock->UtcMillis())
                .Grant(backend::Holding::eGold, 0, gold);
        });
        Running<Wallet>().ChangeGoldOrDiamond(ItemType::eGold, gold, false);
    }

    /// A quick start at the gold stake, again until the computer's rival joins the room.
    void MeetTheComputer() {
        HoldGold(5000);
        TapActivity("ActivityMap_PVP");
        game.WaitFor("UI_PvpMenu");
        game.RunSeconds(0.5);
        ChooseFriendlyGoldStake(game);
        QuickStartUntilComputerRival(game);
    }
};

}  // namespace

TEST_CASE_FIXTURE(
    ComputerDuel,
    "a duel against the computer flown in the game is flown again from the server's case, to the same end") {
    const KeptBattleCases cases({PlaneTcp::PvpEndGet});
    MeetTheComputer();
    game.WaitFor("UI_InGame", 30);
    Pilot pilot(game);
    REQUIRE(pilot.FlyUntil([&] { return game.IsOpen(UI_PvpEnd::kName); }, 300));
    if (game.IsFingerDown()) game.LiftFinger();
    REQUIRE(game.RunUntil([&] { return !cases.All().empty(); }, 30));
    game.RunSeconds(2);

    const Judge::BattleCase duel = cases.Only();
    CHECK(duel.other_size() == 0);
    CHECK_FALSE(duel.record().empty());
    CHECK(FlownAlike(duel).reachedend() == UI_Manager::Find<UI_PvpEnd>()->IsWin());
}
