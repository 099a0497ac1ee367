/*
 * Checks the cells that show crystals for fusing: a row that marks and locks its cells, and a slot
 * into which a crystal flies. Both are spawned from small pieces of markup, given crystals made by
 * one helper, and judged by which named child nodes are active or whether the slot's button can be
 * clicked.
 */
#include <doctest/doctest.h>

#include "data/equipment/CrystalData.h"
#include "support/game/NewPlayer.h"
#include "tables/Crystal.h"
#include "ui/widgets/cells/CrystalCell.h"

namespace {

// Writes the count of alike crystals and the forge state straight into the item, so a test can
// pick any combination without owning that many crystals.
std::shared_ptr<CrystalData> Crystal(int sameCount, int state = 0) {
    auto crystal = BaseItemData::CreateBaseItem<CrystalData>(tables::Crystal::kTable.number,
                                                             TestGame::Row(tables::Crystal::kTable, "Ruby2"));
    crystal->mForgeSameCount_ = sameCount;
    crystal->mForgeState_ = state;
    return crystal;
}

// Format fills {0} with the cell's name, while the doubled braces come out as a plain {0} in the
// label. That leaves "Lv.{0}" as a template for the cell, which ends as "Lv.2" for Ruby2.
constexpr std::string_view kForgeCell = R"xml(<Node name="{0}" size="120"><Image/><Button/><CrystalForgeCell/>
  <Node name="ImgBg"><Image/></Node><Node name="ImgIcon"><Image/></Node><Node name="TextLv"><Text text="Lv.{{0}}"/></Node>
  <Node name="TipsObj"/><Node name="LockedObj"/><Node name="SelectedObj"/></Node>)xml";

}  // namespace

TEST_CASE("a fuse row marks the crystals of which three alike can be fused, and shows their state") {
    NewPlayer game;
    game.Start();
    const auto row =
        game.Spawn(Format(R"(<Node name="Row"><Canvas/><CrystalForgeRow cells="A; B; C"/>{0}{1}{2}</Node>)",
                          Format(kForgeCell, "A"), Format(kForgeCell, "B"), Format(kForgeCell, "C")))
            ->GetComponent<CrystalForgeRow>();
    // Three cells get two crystals: A has three alike and is marked, B has two alike and state 2,
    // so it is unmarked but locked, and C stays empty with its background hidden.
    row->SetData({Crystal(3), Crystal(2, 2)}, 0);
    const Node& node = row->GetNode();
    CHECK(node.Find("A/TipsObj")->IsActiveSelf());
    CHECK_FALSE(node.Find("B/TipsObj")->IsActiveSelf());
    CHECK(node.Find("B/LockedObj")->IsActiveSelf());
    CHECK_FALSE(node.Find("C/ImgBg")->IsActiveSelf());
    CHECK(node.Find("A/TextLv")->GetComponent<Text>()->GetText() == "Lv.2");
}

TEST_CASE("a crystal flies into its fuse slot, which takes no click until it has landed") {
    NewPlayer game;
    game.Start();
    const auto slot = game.Spawn(R"xml(<Node name="Slot" size="120"><Canvas/><Image/><Button/><CrystalForgeItem/>
      <Node name="ImgBg" size="100"><Image/></Node><Node name="ImgIcon"><Image/></Node></Node>)xml")
                          ->GetComponent<CrystalForgeItem>();
    game.Step();
    slot->SetData(Crystal(0));
    CHECK(slot->IsUsed());
    slot->DoFlyAction(Vec3(3.f, 2.f, 0.f));
    game.RunSeconds(0.25);
    // The flight is bracketed by time: it still blocks clicks after 0.25 seconds and has ended by
    // 0.35.
    CHECK_FALSE(slot->mClick->IsInteractable());
    game.RunSeconds(0.1);
    CHECK(slot->mClick->IsInteractable());
    slot->Hide();
    CHECK_FALSE(slot->IsUsed());
}
