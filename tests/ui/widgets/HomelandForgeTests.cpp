/*
 * Checks the homeland's booster and forge cells, the pooled forge slot, and the ladder with its
 * season strip. Cells are built from the game's own row templates and filled through SetData; many
 * of the later changes reach them as named events sent with UI_Manager::Refresh. The ladder tests
 * share a fixture that fills a scroller with six records of mixed kinds. They then test its
 * geometry, and the claim state that its rows take from the HomelandStanding manager.
 */
#include <doctest/doctest.h>

#include "data/homeland/HomelandRankData.h"
#include "data/items/ItemData.h"
#include "engine/core/scene/Scenes.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/session/Calendar.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "support/LogWatch.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "tables/Cannon.h"
#include "ui/homeland/UI_Home_BoosterPop.h"
#include "ui/widgets/cells/HomelandForgeCells.h"
#include "ui/widgets/homeland/HomeLadderSC.h"

namespace {

// Makes a level 3 cannon from the FlakPurple table row. The state is written after InitData, so
// the caller's value is the one that stands: in these tests 0 is normal, 1 is selected and 2 is
// locked.
std::shared_ptr<HL_CannonData> Cannon(int state) {
    auto cannon = std::make_shared<HL_CannonData>();
    cannon->InitData(tables::Cannon::kTable.number, TestGame::Row(tables::Cannon::kTable, "FlakPurple"), 3, 1);
    cannon->mForceState_ = state;
    return cannon;
}

}  // namespace

TEST_CASE("a working booster counts down, then hides and tells the base once") {
    NewPlayer game;
    game.Start();
    const Handle<Node> root = game.Spawn(R"xml(<Node name="Base"><Canvas/>
      <Include path="Homeland/RowCell_HomeBooster" name="Working"/>
      <Include path="Homeland/RowCell_HomeBooster" name="NoTimer"><RowCell_HomeBooster endTime=""/></Include>
    </Node>)xml");
    game.Step();
    const auto working = root->FindDescendant("Working")->GetComponent<RowCell_HomeBooster>();
    const auto noTimer = root->FindDescendant("NoTimer")->GetComponent<RowCell_HomeBooster>();
    HL_BoosterData booster;
    // This clock counts in milliseconds, so the booster ends a second and a half from now and the
    // four seconds run below go well past its end.
    booster.InitData(ItemData::Create(ItemType::eBooster_FireLimitation1, 2), Calendar::GetTimeStamp(true) + 1'500);
    booster.platIndex_ = 2;

    noTimer->SetData(booster);
    CHECK_FALSE(noTimer->GetNode().IsActiveSelf());

    // The watch starts after the cell without a timer has been filled, so the single event counted
    // below belongs to the working booster.
    RefreshWatch ended("BoosterDataChange_RefreshAHE");
    working->SetData(booster);
    CHECK(working->GetNode().IsActiveSelf());
    CHECK_FALSE(working->EndTime->GetText().empty());
    CHECK(working->Text_Num->GetText() == "2");
    game.RunSeconds(4);
    CHECK_FALSE(working->GetNode().IsActiveSelf());
    CHECK(ended.Texts().size() == 1);

    int clicked = 0;
    // The cell that hid itself is filled again from the bare item, without an end time. The click
    // action is given after SetData and must be called once for one click.
    working->SetData(booster.mData, false, 0);
    working->ClickAction([&clicked] { ++clicked; });
    working->Item_Home_Booster->OnClick();
    CHECK(clicked == 1);
}

TEST_CASE("a booster's short name stays on one line, and a long one takes two lines at its own size") {
    for (const auto& [language, lines] : {std::pair("English", size_t{2}), std::pair("AR", size_t{1})}) {
        CAPTURE(language);
        NewPlayer game;
        // The language is chosen before the game starts, so the cell is built and filled in it
        // from the beginning.
        UseLanguage(language);
        game.Start();
        const Handle<Node> root = game.Spawn(
            R"xml(<Node name="Bag"><Canvas/><Include path="Homeland/RowCell_HomeBooster" name="Cell"/></Node>)xml");
        game.Step();
        const auto cell = root->FindDescendant("Cell")->GetComponent<RowCell_HomeBooster>();
        cell->SetData(ItemData::Create(ItemType::eBooster_CannonAtk1, 1), true, 0);
        game.Step();
        const Text& name = *cell->Text_Booster_Name;
        // The same booster has a name that needs two lines in English and one in AR. In both cases
        // the text must also fit its box.
        CHECK(name.Layout().lines.size() == lines);
        CHECK_FALSE(name.Overflows());
    }
}

TEST_CASE("a booster in a bag follows the platform being looked at, and offers itself for it") {
    NewPlayer game;
    game.Start();
    const Handle<Node> root = game.Spawn(
        R"xml(<Node name="Bag"><Canvas/><Include path="Homeland/RowCell_HomeBooster" name="Cell"/></Node>)xml");
    game.Step();
    const auto cell = root->FindDescendant("Cell")->GetComponent<RowCell_HomeBooster>();
    cell->SetData(ItemData::Create(ItemType::eBooster_FireLimitation1, 1), true, 1);
    // The platform arrives as text and is read back as a number. Two events in a row show that the
    // cell keeps following and that the last one wins.
    UI_Manager::Refresh("UpDataEquipBooster_PlatIndex", "4");
    UI_Manager::Refresh("UpDataEquipBooster_PlatIndex", "5");
    CHECK(cell->PlatIndex() == 5);
    cell->Item_Home_Booster->OnClick();
    // The popup is looked for only after a step, which gives the window time to open.
    game.Step();
    CHECK(UI_Manager::Find<UI_Home_BoosterPop>());
}

TEST_CASE("a forge cannon shows its state, and a click needs the forge window") {
    NewPlayer game;
    game.Start();
    const Handle<Node> root = game.Spawn(R"xml(<Node name="Forge"><Canvas/>
      <Include path="Homeland/RowCell_HomeForge" name="Locked"/><Include path="Homeland/RowCell_HomeForge" name="Chosen"/>
    </Node>)xml");
    game.Step();
    const auto locked = root->FindDescendant("Locked")->GetComponent<RowCell_HomeForge>();
    const auto chosen = root->FindDescendant("Chosen")->GetComponent<RowCell_HomeForge>();
    locked->SetData(Cannon(2));
    chosen->SetData(Cannon(1));
    CHECK(locked->Bg_Shadow->IsActiveSelf());
    CHECK_FALSE(locked->content->IsInteractable());
    CHECK(chosen->Icon_Selected->GetNode().IsActiveSelf());
    CHECK(chosen->Text_CannonLv->GetText().starts_with("Lv.3/"));

    // The record is changed behind the cell's back, through the pointer it hands out. The reset
    // event is what makes the cell read the state again and drop its selected mark.
    chosen->GetEquipData()->mForceState_ = 0;
    UI_Manager::Refresh("UpdateHomeLandCannonForce_Reset");
    CHECK(chosen->ForgeState() == HomeForgeCannon::ForgeItemState::eNormal);
    CHECK_FALSE(chosen->Icon_Selected->GetNode().IsActiveSelf());

    // The watch begins just before the click, which must not log a "No window" message although
    // this test has opened no forge window itself.
    LogWatch missing("No window");
    chosen->content->OnClick();
    CHECK(missing.Count() == 0);
}

TEST_CASE("the forge slot's cannon comes from its pool and goes back to it") {
    NewPlayer game;
    game.Start();
    const auto slot = Item_HomeForge::CreateItemEquipFromPool(Cannon(0), -1);
    REQUIRE(slot);
    CHECK(slot->GetSameCount() == 1);
    CHECK(slot->GetNode().IsActiveSelf());
    // Storing hides the slot's node but leaves the handle usable, which is why it can still be
    // asked for its state here.
    slot->PoolStore();
    CHECK_FALSE(slot->GetNode().IsActiveSelf());
    // A null cannon still yields a slot, not a null handle, but the slot is hidden and counts
    // zero. Callers therefore have to look at the count or the node to tell it from a filled one.
    const auto empty = Item_HomeForge::CreateItemEquipFromPool(nullptr, -1);
    REQUIRE(empty);
    CHECK_FALSE(empty->GetNode().IsActiveSelf());
    CHECK(empty->GetSameCount() == 0);
}

TEST_CASE("the ladder's strip says how long the season has left") {
    NewPlayer game;
    game.Start();
    // The largest whole unit is shown and the rest is cut off. 90,000 seconds is one day and an
    // hour, shown as 1 with text 23; 86,399 is one second short of a day and gives 23 hours with
    // text 24; 3,599 gives 59 minutes with text 25. A time that has run out counts as 0 minutes,
    // never as a negative number.
    for (const auto& [seconds, text, count] : std::vector<std::tuple<int64_t, int, int64_t>>{
             {86'399, 24, 23}, {3'599, 25, 59}, {0, 25, 0}, {-5, 25, 0}, {90'000, 23, 1}}) {
        CAPTURE(seconds);
        CHECK(ItemRow_Home_Strip::FormatTimeDHM(seconds) == Format(Tips::GetShowText(text), count));
    }
}

namespace {

/// A ladder of 20000, 10000, 5000 (the league line), the strip, 2000 and 1000, in rows of the real templates.
struct Ladder {
    Ladder() {
        game.Start();
        game.Spawn(R"xml(
<Node name="Window"><Canvas/>
  <Node name="List" size="640 1000"><RecycleScroller/>
    <HomeLadderSC scroller="." itemRowPrefab="Plain" leaguePrefab="League" stripPrefab="Strip" supperPrefab="Top"/></Node>
  <Include path="Homeland/Ladder/ItemRow_HomeLadder" name="Plain" active="false"/>
  <Include path="Homeland/Ladder/ItemRow_Home_league" name="League" active="false"/>
  <Include path="Homeland/Ladder/ItemRow_Home_Strip" name="Strip" active="false"/>
  <Include path="Homeland/Ladder/ItemRow_Home_League_Supper" name="Top" active="false"/>
</Node>)xml");
        ladder = Scenes::Find("List")->GetComponent<HomeLadderSC>();
        game.Step();
        // The league score is in place before the rows are handed over, and it equals the points
        // of the third and fourth records.
        Running<HomelandCatalogue>().mHL_RankLineScore_ = 5000;
        rows = std::make_shared<std::vector<std::shared_ptr<HomelandRankData>>>();
        for (const int points : {20000, 10000, 5000, 5000, 2000, 1000}) {
            auto row = std::make_shared<HomelandRankData>();
            row->mPoint_ = points;
            // The reward index equals the row's position, from 0 to 5, so the claim test can use
            // one number for both.
            row->mRewardIndex_ = static_cast<int>(rows->size());
            rows->push_back(row);
        }
        // The kind set on a record marks it as the top row or the strip. The strip is a record of
        // its own at index 3, repeating the 5000 points of the league row above it.
        rows->front()->mUIType = HomelandRankData::eTopRank;
        (*rows)[2]->mPartingLine_ = true;
        (*rows)[3]->mUIType = HomelandRankData::ePartingLine;
        ladder->SetData(rows);
        game.Step(2);
    }
    // The greatest scroll position, which is the content's height less the view's. Adding the
    // view's 1000 gives the bottom edge of the content.
    float S() const { return ladder->scroller->ScrollRange(); }

    // Members are destroyed in reverse order, so declaring the game first keeps it alive until the
    // handle and the rows are gone.
    NewPlayer game;
    Handle<HomeLadderSC> ladder;
    std::shared_ptr<std::vector<std::shared_ptr<HomelandRankData>>> rows;
};

}  // namespace

TEST_CASE_FIXTURE(Ladder, "the ladder starts at its lowest tier and places a score in the view") {
    CHECK(ladder->scroller->ScrollPosition() == doctest::Approx(S()));
    constexpr float V = 1000.f;
    // Half of 1000 points is a quarter of a plain row above the bottom of the content.
    const float b = S() + V - 0.25f * HomeLadderSC::kPlainSize;
    // Progress is the part of the view's height below the score's position. At the end of the
    // scroll this leaves a quarter of kPlainSize, divided by 1000.
    CHECK(ladder->GetProgress(500, S()) == doctest::Approx((V + S() - b) / V));
    // Above the view it is full, below it empty.
    CHECK(ladder->GetProgress(20000, S()) == 1.f);
    CHECK(ladder->GetProgress(500, 0.f) == 0.f);
    // A score above the highest tier is placed as that tier.
    CHECK(ladder->GetProgress(99999, 0.f) == ladder->GetProgress(20000, 0.f));
    // The league line's score is the middle of its row.
    const float line = HomeLadderSC::kTopSize + HomeLadderSC::kPlainSize + 0.5f * HomeLadderSC::kLeagueSize;
    // Scrolling to half a view above the line puts it in the middle of the view, hence one half.
    CHECK(ladder->GetProgress(5000, line - V / 2) == doctest::Approx(0.5f));
}

TEST_CASE_FIXTURE(Ladder, "the ladder's rows show their claim state and redraw on the claim-all event") {
    auto& standing = Manager<HomelandStanding>();
    // The first list holds the rewards that were earned and the second those already taken, so row
    // 5 can be claimed and row 4 is done.
    standing.mHL_RankRewards = {5};
    standing.mGotRankArray_ = {4};
    UI_Manager::Refresh("HomeRank_GetAllHomeLadder");
    const auto row = [&](int index) {
        return ladder->scroller->GetCellViewAtDataIndex(index)->GetComponent<HomeLadderRewardRow>();
    };
    // The ladder opens at its lower end, so the last rows have live cells. The check comes first
    // because the lines below use the cell without asking.
    REQUIRE(row(5));
    CHECK(row(5)->State() == HomeLadderRewardRow::ClaimState::eClaimable);
    CHECK(row(5)->Btn_Claim->GetNode().IsActiveSelf());
    CHECK(row(4)->Text_Claimed->GetNode().IsActiveSelf());
    // The test leaves index 5 among the earned rewards as well, so a reward found in both lists
    // must show as claimed.
    standing.mGotRankArray_ = {4, 5};
    UI_Manager::Refresh("HomeRank_GetAllHomeLadder");
    CHECK(row(5)->Text_Claimed->GetNode().IsActiveSelf());
    CHECK_FALSE(row(5)->Btn_Claim->GetNode().IsActiveSelf());
}
