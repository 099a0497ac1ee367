#include <doctest/doctest.h>

#include <functional>
#include <string>

#include "backend/ledger/Ledger.h"
#include "backend/ledger/TaskKinds.h"
#include "battle/player/Player.h"
#include "battle/timeline/TimeLineManger.h"
#include "data/tasks/DailyTaskType.h"
#include "data/tasks/RecurringTask.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/events/WaveEvents.h"
#include "game/flow/modes/EndlessBattle.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/battle/BattleTally.h"
#include "game/sync/TaskBook.h"
#include "support/Differences.h"
#include "support/player/Journey.h"
#include "ui/battle/endless/UI_Endless_SelectSkill.h"
#include "ui/battle/revive/UI_Revive.h"
#include "ui/battle/supply/SupplyPanels.h"
#include "ui/battle/supply/UI_Supply.h"
#include "ui/battle/wheel/UI_LuckyWheel.h"
#include "whole/ui/battle/LoggedIn.h"

// A movie ticket stands in for an advert: the server counts each one spent for the day's "watch ad" task, and the
// game must end with the same count, once for each ticket, with the server or without it.

namespace {

DailyTaskData& AdvertTask() {
    auto* task = Running<TaskBook>().GetDailyTaskDic().TryGet(DailyTaskType::eWatchAD);
    REQUIRE(task);
    return **task;
}

int GameAdverts() {
    return AdvertTask().mAchiveCount_;
}

int64_t ServerAdverts() {
    int64_t count = 0;
    InHangar::OnServer([&count](backend::Ledger& ledger) {
        count = ledger.Counter("day.task." + std::to_string(static_cast<int>(backend::TaskKind::eAdvert)));
    });
    return count;
}

void Calm(Journey& game) {
    game.WaitForWave(0);
    plane::SetInvincible(true);
    TimeLineManger::GetInstance()->SetControlValue("loopangel", 0);
    TimeLineManger::GetInstance()->SetControlValue("loopdevil", 0);
}

/// Each window that sells its bonus for a ticket: the battle that it belongs to, what the battle needs before the
/// window can be asked, and the tap that spends the ticket.
struct Road {
    std::string_view name;
    std::function<void()> choose;
    std::function<void(Journey&)> prepare;
    std::function<void(Journey&)> spend;
};

void Stage(int index) {
    Running<PlayerProgress>().mAchieveStage_ = index;
    Manager<CurrentBattle>().SetCurrentStageIndex(index);
}

const Road kRoads[] = {
    {"revive", [] { Stage(0); }, [](Journey& game) { game.WaitForWave(0); },
     [](Journey& game) {
         if (*SessionFlags::IsUseTcp) {
             // The server books a revive in the battle that it opened.
             std::optional<bool> entered;
             PlaneTcpOp::NormalLevelEnterNew(0, false, [&](bool success, auto, auto) { entered = success; });
             REQUIRE(game.RunUntil([&] { return entered.has_value(); }));
             REQUIRE(*entered);
         }
         Player::Current()->ChangeHp(-1'000'000);
         game.WaitFor(UI_Revive::kName);
         game.RunSeconds(0.3);
         game.Tap("UI_Revive/Btn_VideoRevive");
         game.WaitUntilGone(UI_Revive::kName);
     }},
    {"master's boost", [] { Stage(UI_Supply::PowerUpStage()); }, Calm,
     [](Journey& game) {
         Running<BattleTally>().mMasterOption_ = 0;
         const Handle<UI_Supply> master = UI_Manager::Open<UI_Supply>();
         master->ShowMaster();
         game.RunSeconds(0.5);
         ClickNow("UI_Supply/VideoSupply/Btn_Video");
         game.WaitUntilGone(UI_Supply::kName);
     }},
    {"lucky wheel", [] { Stage(1); }, Calm,
     [](Journey& game) {
         Manager<WaveEvents>().mAdTurntableTimes = 3;
         const Handle<UI_LuckyWheel> wheel = UI_Manager::Open<UI_LuckyWheel>();
         REQUIRE(wheel);
         wheel->setTableType(LuckyWheelType::TTT_ad);
         game.RunSeconds(0.5);
         game.Tap("UI_LuckyWheel/Btn_VideoStart");
         // Gone before the server's word, the wheel still brings its prize.
         UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&wheel->GetNode()), true);
     }},
    {"endless cards' new draw",
     [] {
         *SessionFlags::IsUseTcp = false;
         Manager<EndlessBattle>().SetCurrentStageEndless();
     },
     [](Journey& game) {
         game.WaitFor(UI_Endless_SelectSkill::kName);
         game.RunSeconds(0.5);
     },
     [](Journey&) { ClickNow("UI_Endless_SelectSkill/Btn_Video"); }},
};

}  // namespace

TEST_CASE("a ticket spent in a battle's window counts once for the day's task, as the server counts it") {
    for (const Road& road : kRoads) {
        for (const bool server : {true, false}) {
            CAPTURE(road.name);
            CAPTURE(server);
            Journey game = Journey::InBattle(road.choose);
            road.prepare(game);
            *SessionFlags::IsUseTcp = server;
            if (server) LogInMidBattle(game);
            // Without the server, only the game holds it.
            server ? GiveTicket() : void(Running<Storage>().AddItemToStorage(ItemType::eMovieTicket, 1, false));
            // Far from its goal, where the count stops, so that a ticket counted twice shows.
            AdvertTask().mGoalCount_ = 100;
            const int before = GameAdverts();
            const int64_t serverBefore = server ? ServerAdverts() : 0;

            road.spend(game);
            game.RunSeconds(2);
            CHECK(Running<Storage>().GetMovieTicketCount() == 0);
            CHECK(GameAdverts() == before + 1);
            if (server) {
                CHECK(ServerAdverts() == serverBefore + 1);
                CheckNoDifferences(BattleLedgerDifferences());
            }
        }
    }
}
