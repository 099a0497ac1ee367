/*
 * Checks how rows of the bag and of the forge's list show their pieces: which places are filled,
 * which marks appear, and how a time-limited offer counts down and leaves. Rows and cells are
 * built from markup, and SetData hands them the pieces together with the index of the first one to
 * show. An offer's time is kept on the piece, but the offer itself is held in the EquipmentBag's
 * list, so the tests look there to see whether it is gone. Two smaller tests cover the homeland
 * icon's name and the lesson's pointer.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "game/session/Calendar.h"
#include "game/state/equipment/EquipmentBag.h"
#include "save/sections/offers/ShopSections.h"
#include "support/game/NewPlayer.h"
#include "tables/Weapon.h"
#include "ui/widgets/cells/RowCell.h"

namespace {

// Builds the markup of one cell. The three loops differ only in what a part carries: a picture, a
// text, or nothing but a node to switch on and off.
std::string Place(std::string_view name) {
    std::string views;
    for (const char* image : {"BgSkill", "IconSkill", "IconEquip", "BgEquipType", "IconEquipType", "BgSuitType",
                              "IconSuitType", "IconMaterial", "IconPilotMt"})
        views += Format(R"(<Node name="{0}"><Image/></Node>)", image);
    for (const char* text : {"TextEquipLv", "TextCountdown", "TextMaterialNum", "TextCountdownMaterial"})
        views += Format(R"(<Node name="{0}"><Text/></Node>)", text);
    for (const char* mark : {"MarkNew", "MarkEquip", "PaymentGlowPurple", "PaymentGlowYellow", "PaymentClock",
                             "PaymentCountdown", "PaymentCountdownMaterial"})
        views += Format(R"(<Node name="{0}"/>)", mark);
    return Format(R"(<Node name="{0}" size="128"><RowCell/>
      <Node name="EquipItem"><Image/><Button/></Node><Node name="MaterialItem"><Image/><Button/></Node>{1}</Node>)",
                  name, views);
}

struct Bag {
    Bag() {
        game.Start();
        // The names in rowCells have to match those given to Place, in the order in which the
        // records fill them.
        row = game.Spawn(Format(R"(<Node name="Row" size="256 128"><Canvas/><ItemRow rowCells="A; B"/>{0}{1}</Node>)",
                                Place("A"), Place("B")))
                  ->GetComponent<ItemRow>();
    }
    Handle<Node> Cell(std::string_view name) const { return row->GetNode().Find(name); }
    // Reads the part's own switch, so the answer does not depend on whether the cell around it is
    // shown.
    bool Shows(std::string_view cell, std::string_view part) const { return Cell(cell)->Find(part)->IsActiveSelf(); }

    NewPlayer game;
    Handle<ItemRow> row;
};

}  // namespace

TEST_CASE_FIXTURE(Bag, "a row shows the records from its first, and hides the places past the end") {
    ItemRow::Records records;
    for (int i = 0; i < 5; ++i) records.push_back(ItemData::CreateGoldItem(100 + i));
    // Of the five records only the last, at index 4, is left for this row: A shows 100 + 4 = 104,
    // and B has no record to show.
    row->SetData(records, 4);
    game.Step();
    CHECK(Cell("A")->IsActiveSelf());
    CHECK_FALSE(Cell("B")->IsActiveSelf());
    CHECK(Cell("A")->Find("TextMaterialNum")->GetComponent<Text>()->GetText() == "x104");
}

TEST_CASE_FIXTURE(Bag, "a new piece is marked new once, then by its free slot") {
    const auto piece = NewPlayer::Give(tables::Weapon::kTable, "PulseBlue");
    piece->SetNew(true);
    row->SetData({piece}, 0);
    CHECK(Shows("A", "MarkNew"));
    CHECK_FALSE(Shows("A", "MarkEquip"));
    // Showing the piece uses up its mark, so handing the same piece over again must find it no
    // longer new.
    row->SetData({piece}, 0);
    CHECK_FALSE(Shows("A", "MarkNew"));
}

TEST_CASE_FIXTURE(Bag, "a time-limited offer counts down its two hours, and goes when they are over") {
    // An offer lasts 7200 seconds: placed 7199 seconds ago it has one second left, placed 7200
    // seconds ago it is already over.
    for (const auto [placedAgo, kept] : {std::pair{7199, true}, {7200, false}}) {
        CAPTURE(placedAgo);
        const auto piece = NewPlayer::Give(tables::Weapon::kTable, "PulseBlue");
        piece->mPaymentTime_ = Calendar::GetTimeStamp(false) - placedAgo;
        Running<EquipmentBag>().GetPaymentEquipmentList().push_back(piece);
        row->SetData({piece}, 0);
        const auto& offers = Running<EquipmentBag>().GetPaymentEquipmentList();
        // Checked before the game moves on, so an offer that is over has to go during SetData and
        // not at the next tick of its countdown.
        CHECK((std::ranges::count(offers, piece) == 1) == kept);
        if (!kept) continue;
        game.Step();
        CHECK(Cell("A")->Find("TextCountdown")->GetComponent<Text>()->GetText() == "00:00:01");
        // The last second runs out here. `offers` is a reference to the bag's list, so the next
        // line sees the removal.
        game.RunSeconds(1.2);
        CHECK(std::ranges::count(offers, piece) == 0);
    }
}

#include "ui/widgets/cells/RowCellForce.h"

TEST_CASE("a forge row shows no more places than it is told, and each piece's forge state") {
    NewPlayer game;
    game.Start();
    std::string places;
    for (const char* name : {"A", "B", "C", "D"}) {
        // This text goes through Format, so the doubled braces in "Lv.{{0}}" come out as "{0}",
        // which the cell fills with the level. The row below takes the result as an argument, so
        // it is not formatted a second time.
        places += Format(R"(<Node name="{0}" size="128"><RowCellForce/><Node name="BackIcon"><Image/><Button/></Node>
          <Node name="Icon"><Image/></Node><Node name="TypeBackIcon"><Image/></Node><Node name="TypeIcon"><Image/></Node>
          <Node name="BgSuitType"><Image/></Node><Node name="IconSuitType"><Image/></Node><Node name="Tips_Forge"/>
          <Node name="Img_Lock"/><Node name="Img_Selected"/><Node name="Text_Lv"><Text text="Lv.{{0}}"/></Node></Node>)",
                         name);
    }
    const Handle<Node> node =
        game.Spawn(Format(R"(<Node name="Row"><Canvas/><ItemRowForce rowCells="A; B; C; D"/>{0}</Node>)", places));
    std::vector<std::shared_ptr<BaseEquipmentData>> pieces;
    // Levels run from 1 to 6, so each piece can be told by its level: cell C holds index 2 and
    // must read "Lv.3".
    for (int i = 0; i < 6; ++i) pieces.push_back(NewPlayer::Give(tables::Weapon::kTable, "PulseBlue", i + 1));
    pieces[1]->mForceState_ = 2;
    // The last argument limits the places to 3. D stays hidden although it exists and there are
    // six pieces to show.
    node->GetComponent<ItemRowForce>()->SetData(pieces, 0, 3);
    CHECK(node->Find("C")->IsActiveSelf());
    CHECK_FALSE(node->Find("D")->IsActiveSelf());
    CHECK(node->Find("B/Img_Lock")->IsActiveSelf());
    CHECK(node->Find("C/Text_Lv")->GetComponent<Text>()->GetText() == "Lv.3");
}

TEST_CASE(
    "a time-limited piece in the forge's list glows in its quality and counts down, and leaves when it runs out") {
    NewPlayer game;
    game.Start();
    // The attributes tell the cell which nodes serve its glow, clock and countdown. Formatting is
    // not applied to this markup, so "Lv.{0}" has single braces here.
    const Handle<Node> cell = game.Spawn(R"(<Node name="Cell" size="128"><Canvas/>
      <RowCellForce PaymentGlowPurple="GlowPurple" PaymentGlowYellow="GlowYellow" PaymentClock="Clock"
                    PaymentCountdown="Countdown" TextCountdown="Countdown/Text"/>
      <Node name="BackIcon"><Image/><Button/></Node><Node name="Icon"><Image/></Node>
      <Node name="TypeBackIcon"><Image/></Node><Node name="TypeIcon"><Image/></Node><Node name="Tips_Forge"/>
      <Node name="Img_Lock"/><Node name="Img_Selected"/><Node name="Text_Lv"><Text text="Lv.{0}"/></Node>
      <Node name="GlowPurple" active="false"/><Node name="GlowYellow" active="false"/><Node name="Clock" active="false"/>
      <Node name="Countdown" active="false"><Node name="Text"><Text/></Node></Node></Node>)");
    const Handle<RowCellForce> force = cell->GetComponent<RowCellForce>();
    const auto offer = NewPlayer::Give(tables::Weapon::kTable, "PulsePurple");
    offer->mPaymentTime_ = Calendar::GetTimeStamp(false) - 10;
    Running<EquipmentBag>().GetPaymentEquipmentList().push_back(offer);
    force->SetData(offer);
    game.Step();
    CHECK(cell->Find("GlowPurple")->IsActiveSelf());
    CHECK_FALSE(cell->Find("GlowYellow")->IsActiveSelf());
    CHECK(cell->Find("Clock")->IsActiveSelf());
    // The level makes way for the countdown while the offer runs.
    CHECK_FALSE(cell->Find("Text_Lv")->IsActiveSelf());
    // Placed 10 seconds ago, the offer has 7200 - 10 = 7190 seconds left.
    CHECK(cell->Find("Countdown/Text")->GetComponent<Text>()->GetText() == Calendar::FormatTimeHMS(7190));

    const auto& bag = Running<EquipmentBag>().GetPaymentEquipmentList();
    const auto held = [&] { return std::ranges::count(bag, offer) > 0; };
    REQUIRE(held());
    // The clock jumps past the remaining 7190 seconds at once; the 1.5 seconds of play after it
    // give the cell time to notice and drop the offer.
    game.Clock().Advance(std::chrono::seconds(7200));
    game.RunSeconds(1.5);
    CHECK_FALSE(held());

    // An ordinary piece shows none of it.
    force->SetData(NewPlayer::Give(tables::Weapon::kTable, "PulseYellow"));
    // The quality alone does not light the glow: this yellow piece has no payment time, so it
    // stays dark.
    CHECK_FALSE(cell->Find("GlowYellow")->IsActiveSelf());
    CHECK_FALSE(cell->Find("Countdown")->IsActiveSelf());
    CHECK(cell->Find("Text_Lv")->IsActiveSelf());
}

#include "ui/widgets/cells/HomelandRowCells.h"

TEST_CASE("a homeland icon is found by the file name in its path") {
    CHECK(IconNameOfPath("Homeland/Bosses/Hydra.png") == "Hydra");
    CHECK(IconNameOfPath("Hydra.png") == "Hydra");
    // The results are those of cutting the path at slashes and dots and taking the last part but
    // one. Without an extension that is the folder, and a bare name leaves nothing to take.
    CHECK(IconNameOfPath("Bosses/Hydra") == "Bosses");
    CHECK(IconNameOfPath("Hydra") == "");
}

#include "game/session/HangarRequests.h"
#include "game/session/TutorialFlags.h"

TEST_CASE("after a lost stage the bag points at the piece of the lesson's kind, until it is tapped") {
    // The bag comes first, because it starts the game whose flags are set below.
    Bag bag;
    HangarRequests& flags = Manager<HangarRequests>();
    const auto piece = NewPlayer::Give(tables::Weapon::kTable, "PulseBlue");
    flags.mStageFailedEquipTutorGoodType_ = static_cast<int>(piece->mGoodType_);
    // Both places hold the same piece, so its kind alone would fit A as well. The index of 1
    // decides that only B is pointed at.
    Manager<TutorialFlags>().mStageFailedTutorEquipIndexInList_ = 1;
    // The bag shows its pointer at step 3, and the tap on the piece moves the lesson on to 4.
    flags.mNormalStageFailedEquipTutorStep_ = 3;
    const std::vector<std::shared_ptr<BaseItemData>> pieces{piece, piece};
    bag.row->SetData(pieces, 0);
    bag.game.Step();
    // The pointer is not part of the cell's markup but is added to it while the game runs, so it
    // is searched for among the children by the start of its name.
    const auto pointer = [&](std::string_view cell) {
        for (const Handle<Node>& child : bag.Cell(cell)->Children())
            if (child->Name().starts_with("Item_Tutorial") && child->IsActiveSelf()) return true;
        return false;
    };
    CHECK_FALSE(pointer("A"));
    CHECK(pointer("B"));
    bag.Cell("B")->Find("EquipItem")->GetComponent<Button>()->OnClick();
    CHECK(flags.mNormalStageFailedEquipTutorStep_ == 4);
    CHECK_FALSE(pointer("B"));
}
