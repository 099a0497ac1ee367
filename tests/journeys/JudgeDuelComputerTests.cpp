// A duel against the computer flown by the pilot on a server that judges it: flown again by the judge to the game's
// very report, and paid as that flight gave, whatever the report claims.

#include <doctest/doctest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "app/LocalServer.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/judge/JudgedBattles.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "chat/PvpMatch.h"
#include "chat/VTChatManager.h"
#include "data/Tables.h"
#include "engine/core/scene/Scenes.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "journeys/JudgedRelaunch.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Pvp.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/LogWatch.h"
#include "support/client/FlownAlike.h"
#include "support/client/GameJudge.h"
#include "support/client/KeptBattleCases.h"
#include "support/client/ServerStore.h"
#include "support/player/Pilot.h"
#include "tables/Pilot.h"
#include "tables/PilotUpgrade.h"
#include "tables/Plane.h"
#include "tables/PlaneUpgrade.h"
#include "tables/Talent.h"
#include "ui/pvp/UI_PvpEnd.h"
#include "ui/pvp/UI_PvpMatch.h"
#include "whole/ui/modes/ActivityWindowFixture.h"
#include "whole/ui/pvp/ComputerRival.h"

namespace {

/// The lowest stake, by the cost type that the server names it by, and its fee.
constexpr int kLowestStake = 1;
constexpr int64_t kFee = 1000;
/// What a win at that stake pays.
constexpr int64_t kPrize = 1750;

int64_t GoldOnServer() {
    backend::Database db(ServerStore());
    return backend::Ledger(db, BackEnd::UUID(), Engine::Current().Options().clock->UtcMillis())
        .Balance(backend::Holding::eGold);
}

/// The row of the table whose column is highest, the first of equals.
template <class Column>
int Strongest(TableId table, Column column) {
    int best = 0;
    for (int row = 1; row < RowCount(table); ++row)
        if (Cell(column, row) > Cell(column, best)) best = row;
    return best;
}

/// What a player who has bought and raised everything honestly holds: every plane at the top of its upgrades, every
/// pilot as far as the player's rank lets it go, every talent learnt to its last level, and the hardest-hitting plane
/// and pilot flying.
void RaiseEverything() {
    const int64_t rank = [] {
        backend::Database db(ServerStore());
        return int64_t{backend::Accounts::LoadRecord(db, BackEnd::UUID()).level()};
    }();
    InHangar::OnServer([rank](backend::Ledger& ledger) {
        for (int row = 0; row < RowCount(tables::Plane::kTable); ++row)
            ledger.SetLevel(backend::Holding::ePlane, row, RowCount(tables::PlaneUpgrade::kTable) + 1);
        const int64_t pilotLevel = std::min<int64_t>(RowCount(tables::PilotUpgrade::kTable) + 1, rank + 1);
        for (int row = 0; row < RowCount(tables::Pilot::kTable); ++row)
            ledger.SetLevel(backend::Holding::ePilot, row, pilotLevel);
    });
    InHangar::OnServerRecord([](PlaneTcp::Person& record) {
        record.set_curplaneindex(static_cast<uint32_t>(Strongest(tables::Plane::kTable, tables::Plane::Attack)));
        record.set_curpilotindex(static_cast<uint32_t>(Strongest(tables::Pilot::kTable, tables::Pilot::Attack)));
        Talent& talent = *record.mutable_talent();
        talent.Clear();
        for (int row = 0; row < RowCount(tables::Talent::kTable); ++row) {
            talent.add_index(static_cast<uint32_t>(row));
            talent.add_level(static_cast<uint32_t>(Cell(tables::Talent::MaxLevel, row)));
        }
    });
}

/// A player at the duels with gold for a few stakes, on the game's own server with the game's judge beside it.
struct DuelOnJudgedServer : ActivityWindowFixture {
    std::shared_ptr<backend::BattleJudge> judge = GameJudge();

    DuelOnJudgedServer() {
        REQUIRE(judge);
        REQUIRE(judge->Flies(backend::judged::kDuel));
        InHangar::OnServer([](backend::Ledger& ledger) { ledger.Grant(backend::Holding::eGold, 0, 5 * kFee); });
    }

    /// The game launched again on the server that judges, with everything raised or with the first planes only.
    void Launch(bool raised) {
        if (raised) RaiseEverything();
        RelaunchJudgedBy(game, judge);
    }

    /// The friendly matches at the lowest stake, quick-started until the computer's rival joins, and its battle begun.
    void DuelTheComputer() {
        TapActivity("ActivityMap_PVP");
        game.WaitFor("UI_PvpMenu");
        ChooseFriendlyGoldStake(game);
        QuickStartUntilComputerRival(game);
        game.WaitFor("UI_InGame", 30);
    }
};

/// Claims a win in each duel's report on its way to its handler, as a hostile client would over the record of the
/// flight that it flew. Keeps what the report told and what the server paid for it.
class WinClaimer {
public:
    WinClaimer() {
        const backend::HandlerEntry* served = backend::Handlers::Find(PlaneTcp::PvpEndGet);
        REQUIRE(served);
        mOverride_ = std::make_unique<backend::HandlerOverride>(
            PlaneTcp::PvpEndGet,
            [this, run = served->run](backend::Call& call) {
                told.emplace_back(call.request.SerializeAsString());
                std::unique_ptr<google::protobuf::Message> forged(call.request.New());
                forged->CopyFrom(call.request);
                auto& claim = static_cast<PlaneTcp::ReqPvpEndGet&>(*forged);
                claim.set_iswin(true);
                const int64_t before = call.ledger.Balance(backend::Holding::eGold);
                backend::Call asked = call.WithRequest(*forged);
                std::unique_ptr<google::protobuf::Message> reply = run(asked);
                paid.push_back(call.ledger.Balance(backend::Holding::eGold) - before);
                // The same settlement sent again, as after a lost reply: the first answer, and nothing paid twice.
                const int64_t once = call.ledger.Balance(backend::Holding::eGold);
                resentAlike.push_back(run(asked)->SerializeAsString() == reply->SerializeAsString());
                paidAgain.push_back(call.ledger.Balance(backend::Holding::eGold) - once);
                return reply;
            },
            served->options);
    }

    std::vector<std::string> told;
    std::vector<int64_t> paid;
    std::vector<bool> resentAlike;
    std::vector<int64_t> paidAgain;

private:
    std::unique_ptr<backend::HandlerOverride> mOverride_;
};

}  // namespace

TEST_CASE_FIXTURE(DuelOnJudgedServer,
                  "a duel against the computer flown by the pilot, who plays its cards, is flown again by the judge to "
                  "its report and paid once as the flight gave, whatever win its report claims") {
    bool raised = false;
    SUBCASE("with everything raised, the pilot outruns the computer by the lead that wins") {
        raised = true;
    }
    SUBCASE("with the first planes, the pilot falls behind and the claimed win pays nothing") {}
    Launch(raised);
    const LogWatch unflown("was not flown");
    const LogWatch unborne("takes no duel's win");
    const KeptBattleCases cases({PlaneTcp::PvpEndGet});
    const WinClaimer claimer;
    const int64_t goldBefore = GoldOnServer();
    DuelTheComputer();
    CHECK(GoldOnServer() == goldBefore - kFee);

    Pilot pilot(game);
    pilot.AnswerByTouch(true);
    pilot.TakeCards(true);
    REQUIRE(pilot.FlyUntil([&] { return game.IsOpen(UI_PvpEnd::kName); }, 600));
    if (game.IsFingerDown()) game.LiftFinger();
    const int ownWave = Manager<CurrentBattle>().GetCurrentWaveIndex();
    const int robotWave = PvpMatch::mRobbotPvpInfo_->mCurWave_;
    const int robotHp = PvpMatch::mRobbotPvpInfo_->mPlayerHp_;
    const auto tricks = PvpMatch::mPvpInteractionSkillIndexList_->size();
    const auto ownCards = PvpMatch::mPvpSelfSkillIndexList_->size();
    REQUIRE(game.RunUntil([&] { return !claimer.paid.empty(); }, 30));
    game.RunSeconds(2);
    const bool won = UI_Manager::Find<UI_PvpEnd>()->IsWin();
    MESSAGE("the pilot ", std::string(won ? "won" : "lost"), " at wave ", ownWave, " against the computer's wave ",
            robotWave, " and ", robotHp, " hit points, with ", ownCards, " own cards and ", tricks, " tricks played");
    CHECK(won == raised);
    // The win took the cards: the own ones of the first waves, and tricks at the computer after them.
    if (won) {
        CHECK(ownCards > 0);
        CHECK(tricks > 0);
    }

    // The judge flies the record to the very report that the game sent, whatever was claimed on the way.
    REQUIRE(claimer.told.size() == 1);
    Judge::BattleCase duel = cases.Only();
    duel.mutable_report()->set_body(claimer.told.front());
    PlaneTcp::ReqPvpEndGet told;
    REQUIRE(told.ParseFromString(claimer.told.front()));
    CHECK(told.iswin() == won);
    CHECK(told.costtype() == kLowestStake);
    FlownAlike(duel);
    CHECK(unflown.Count() == 0);

    // Paid once, as the flight gave: the prize of the win, and nothing for a win claimed over a lost flight.
    REQUIRE(claimer.paid.size() == 1);
    CHECK(claimer.paid.front() == (won ? kPrize : 0));
    CHECK((unborne.Count() > 0) == !won);
    CHECK(claimer.resentAlike.front());
    CHECK(claimer.paidAgain.front() == 0);
    CHECK(GoldOnServer() == goldBefore - kFee + claimer.paid.front());
}
