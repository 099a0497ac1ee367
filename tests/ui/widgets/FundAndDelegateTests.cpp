/*
 * Checks three kinds of list cell by handing each a record through SetData and reading which of
 * its child nodes are active. The layouts are small XML trees whose node names tie the parts to
 * the cell. The fund cell also depends on the player's rank level and the mission cell on the
 * calendar, so those tests vary that outside state as well. Each test starts its own game, and the
 * mission test starts one for each case.
 */
#include <doctest/doctest.h>

#include "data/shop/LevelFund.h"
#include "data/tasks/DelegateTaskData.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "support/game/NewPlayer.h"
#include "ui/widgets/FundRow.h"
#include "ui/widgets/cells/DelegateCell.h"
#include "ui/widgets/cells/LevelFundCell.h"

TEST_CASE("a fund's level is claimable from one rank level below it") {
    NewPlayer game;
    game.Start();
    const Handle<Node> row = game.Spawn(FundRowXml("LevelFundCell"));
    auto fund = std::make_shared<LevelFund>();
    fund->mLevel_ = 10;
    fund->mGenCount_ = 80;
    const auto cell = row->GetComponent<LevelFundCell>();
    cell->SetData(fund);
    // For level 10, rank 8 is still refused and rank 9 is enough. One cell serves all three ranks,
    // so each refresh has to switch both button nodes, of which exactly one may show.
    for (const auto [rank, claimable] : {std::pair{8, false}, {9, true}, {10, true}}) {
        CAPTURE(rank);
        Running<PlayerProgress>().mRankLevel_ = rank;
        game.Step();
        cell->RefreshState();
        CHECK(row->Find("BtnClaim")->IsActiveSelf() == claimable);
        CHECK(row->Find("BtnClaimNo")->IsActiveSelf() == !claimable);
    }
    // The word "Level" comes from the text template in FundRowXml. TextGemCount has no template
    // there, so its "x" is not part of the layout.
    CHECK(row->Find("TextLevel")->GetComponent<Text>()->GetText() == "Level 10");
    CHECK(row->Find("TextGemCount")->GetComponent<Text>()->GetText() == "x80");
}

TEST_CASE("a cruise mission is idle until it has both an end and planes") {
    struct Case {
        int64_t endFromNow;
        bool planes;
        int state;
    };
    for (const Case& given : {Case{0, true, DelegateCell::kIdle}, Case{3600, false, DelegateCell::kIdle},
                              Case{3600, true, DelegateCell::kCruising}, Case{-10, true, DelegateCell::kFinished}}) {
        CAPTURE(given.endFromNow);
        NewPlayer game;
        game.Start();
        const Handle<Node> row = game.Spawn(R"xml(
<Node name="Mission"><Canvas/><Image/><Button/><DelegateCell/>
  <Node name="TaskName"><Text/></Node><Node name="ShowRewards"/><Node name="Claim"/><Node name="Cruising"/>
  <Node name="CruisingTime"><Text/></Node><Node name="Delegate"/><Node name="DelegateTime"><Text/></Node>
  <Node name="Btn_Delete"><Image/><Button/></Node>
</Node>)xml");
        auto task = std::make_shared<DelegateTaskData>();
        // An end of 0 stands for no end at all, so it is stored as it is and not added to the
        // present time. The other offsets are seconds from now: -10 is an end that has already
        // passed.
        task->EndTime = given.endFromNow == 0 ? 0 : Calendar::GetTimeStamp(false) + given.endFromNow;
        // Without this the list of planes stays empty, and the mission must read as idle even with
        // an hour left to run.
        if (given.planes) task->PlaneIds = {3};
        const auto cell = row->GetComponent<DelegateCell>();
        cell->SetData(task);
        game.Step(2);
        CHECK(cell->State() == given.state);
        // A cruising mission shows neither of these two nodes: deleting belongs to the idle state
        // and claiming to the finished one.
        CHECK(row->Find("Btn_Delete")->IsActiveSelf() == (given.state == DelegateCell::kIdle));
        CHECK(row->Find("Claim")->IsActiveSelf() == (given.state == DelegateCell::kFinished));
    }
}

#include "protocol/http/Rankings.pb.h"
#include "ui/widgets/cells/StageRankCell.h"

TEST_CASE("a stage ranking row marks its place and its card, and a card beyond three shows no name") {
    NewPlayer game;
    game.Start();
    const Handle<Node> node = game.Spawn(R"xml(<Node name="Row" size="600 85"><Canvas/>
      <StageRankCell bgObjs="Bg0; Bg1; Bg2; Mine" rankBgObjs="R0; R1; R2" medalObjs="M1; M2; M3" rankNum="Num" rankTime="Time"
                     names="N0; N1; N2; N3" avatar="Avatar" country="Flag"/>
      <Node name="Bg0"/><Node name="Bg1"/><Node name="Bg2"/><Node name="Mine"/><Node name="R0"/><Node name="R1"/><Node name="R2"/>
      <Node name="M1"/><Node name="M2"/><Node name="M3"/><Node name="Num"><Text/></Node><Node name="Time"><Text/></Node>
      <Node name="N0"><Text/></Node><Node name="N1"><Text/></Node><Node name="N2"><Text/></Node><Node name="N3"><Text/></Node>
      <Node name="Avatar"><Image/></Node><Node name="Flag"><Image/></Node></Node>)xml");
    const auto cell = node->GetComponent<StageRankCell>();
    game.Step();
    auto row = std::make_shared<StageRankingShowData>();
    row->set_namestr("Falcon");
    row->set_ranktime(95);
    // The card number picks both medal and name. Card 2 lights M2, the second of the medals, but
    // N2, the third of the names, because the list of names has an extra first entry.
    row->set_vipindex(2);
    // The place counts from zero: 1 picks Bg1 and R1 and is printed as 2.
    cell->SetData(row, 1);
    const auto shown = [&](std::string_view name) { return node->Find(name)->IsActiveSelf(); };
    CHECK_FALSE(shown("Bg0"));
    CHECK(shown("Bg1"));
    CHECK(shown("R1"));
    CHECK(shown("M2"));
    CHECK_FALSE(shown("M1"));
    CHECK(shown("N2"));
    CHECK(node->Find("N2")->GetComponent<Text>()->GetText() == "Falcon");
    CHECK(node->Find("Num")->GetComponent<Text>()->GetText() == "2");

    // The same cell is filled again, so the M2 and N2 it was showing must be switched off, not
    // merely left unset.
    row->set_vipindex(5);
    cell->SetData(row, 1);
    for (const char* hidden : {"M1", "M2", "M3", "N0", "N1", "N2", "N3"}) {
        CAPTURE(hidden);
        CHECK_FALSE(shown(hidden));
    }
}
