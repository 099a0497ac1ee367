/*
 * Drives the widgets that draw shop entries, equipment grids, evolution recipes, forge triples,
 * crystal fusings and exchanges, and reads the outcome from their nodes. The list cases spawn a
 * small window with a RecycleScroller and an inactive row template, hand the records over through
 * SetData, then step the game so that the rows are there to be found by name. Picks and choices
 * live in ListSelections, outside the rows, so a test seeds them before SetData and reads them
 * back after a click. A RefreshWatch has to exist before the click or the wait whose refresh it is
 * to catch.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/EquipmentRecipes.h"
#include "data/items/ItemData.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/display/UI_Gray.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/EventCounters.h"
#include "game/session/Calendar.h"
#include "game/session/ListSelections.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "protocol/common/Activities.pb.h"
#include "support/framework/Language.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "tables/Weapon.h"
#include "ui/widgets/cells/ExchangeCell.h"
#include "ui/widgets/lists/EquipmentListSources.h"

namespace {

// The row is looked up by its key and the table gives its own number, so no item number is written
// into the tests.
std::shared_ptr<BaseEquipmentData> Pulse() {
    return BaseItemData::CreateBaseItem<BaseEquipmentData>(tables::Weapon::kTable.number,
                                                           TestGame::Row(tables::Weapon::kTable, "PulseBlue"));
}

// Records is the list type of the controller under test and has to accept an equipment pointer. A
// count of 0 gives an empty list, not a null pointer.
template <class Records>
std::shared_ptr<Records> Pieces(int count) {
    auto list = std::make_shared<Records>();
    for (int index = 0; index < count; ++index) list->push_back(Pulse());
    return list;
}

/// The rows shown, by name, each with its places: 1 shown, 0 hidden, as `shown` tells of a place.
template <class Shown>
std::string Rows(std::string_view list, Shown shown) {
    std::vector<std::string> rows;
    for (const Handle<Node>& row : Scenes::Find(list)->FindDescendant("Content")->Children()) {
        // Inactive rows are left out, so the text holds just what is on show, in the order of
        // Content's children.
        if (!row->IsActiveSelf()) continue;
        std::string places = row->Name() + ":";
        // Every child of the row counts as a place, so a row template used with this may hold
        // nothing but places. A row of three whose last place is hidden adds "110" after its name.
        for (const Handle<Node>& place : row->Children()) places += shown(*place) ? '1' : '0';
        rows.push_back(places);
    }
    return Join(rows, ", ");
}

// A started game with the shop mall's list, three entries a row, and a cart node for picked units
// to fly to. The list is still empty: each test calls SetData and steps the game itself.
struct ShopMall {
    ShopMall() {
        game.Start();
        // The row template is a sibling of the list and inactive, so it is neither drawn itself
        // nor found by a search under List.
        game.Spawn(R"xml(
<Node name="Window"><Canvas/>
  <Node name="Cart" anchor="top-right" size="80"/>
  <Node name="List" size="700 1000"><RecycleScroller/><EquipPaymentScrollController scroller="." cellTemplate="Row" numberOfCellsPerRow="3"/></Node>
  <Include path="Cells/EquipPaymentRow" name="Row" active="false"/>
</Node>)xml");
        mall = Scenes::Find("List")->GetComponent<EquipPaymentScrollController>();
        game.Step();
    }
    // Looks the cell up afresh and dereferences it unchecked, so it may be called only once
    // SetData and a step have made the first row.
    EquipPaymentCell& First() {
        return *Scenes::Find("List")->FindDescendant("Entry0")->GetComponent<EquipPaymentCell>();
    }

    // Members are destroyed in reverse order, so the handle below goes before the game in which
    // its component lives.
    NewPlayer game;
    Handle<EquipPaymentScrollController> mall;
};

}  // namespace

TEST_CASE_FIXTURE(ShopMall, "the shop mall shows three named entries a row and hides the places past the end") {
    // Five records at three a row make two rows. The second is named for places 3 to 5 although
    // only 3 and 4 have a record, which gives 110.
    mall->SetData(Pieces<EquipPaymentScrollController::Records>(5), Scenes::Find("Cart"));
    game.Step();
    // The button and the name are looked at separately, because a place past the end has to hide
    // both.
    const auto shown = [](const Node& place) { return place.Find("BtnEquip")->IsActiveSelf(); };
    CHECK(Rows("List", shown) == "Cell 0 to 2:111, Cell 3 to 5:110");
    const auto named = [](const Node& place) { return place.Find("TextName")->IsActiveSelf(); };
    CHECK(Rows("List", named) == "Cell 0 to 2:111, Cell 3 to 5:110");
    CHECK(First().TextName->GetText() == Pulse()->mName_());
}

TEST_CASE_FIXTURE(ShopMall, "picking units of an entry prices the next one, flies to the cart, and stops at 99") {
    // Held by reference, so the checks below see what the buttons write, and the test can change
    // the counts without the cell being told.
    auto& picked = Manager<ListSelections>().mSelfServiceShopReadyToBuyCountList_;
    // Both lists go by the entry's index, here 0: three units are picked now and two were bought
    // before. They are set before the cell is drawn.
    picked = {3};
    Manager<EventCounters>().mSelfServiceShopBoughtTimes_ = {2};
    auto pieces = Pieces<EquipPaymentScrollController::Records>(1);
    mall->SetData(pieces, Scenes::Find("Cart"));
    game.Step();
    EquipPaymentCell& cell = First();
    const int key = pieces->front()->mSelfPriceIndex_;
    // Two bought and three picked make 5, so the price on show has to be the catalogue's price for
    // 5, not for the 3 in the cart.
    CHECK(cell.TextGemNum->GetText() == std::to_string(Running<ShopCatalogue>().GetSelfServiceEquipPrice(key, 5)));
    CHECK(cell.TextCount->GetText() == "3");

    RefreshWatch changes("ShopMall_RefreshSelectCount");
    cell.BtnPlus->OnClick();
    CHECK(picked[0] == 4);
    // The flight is a child of the cart: it is there straight after the click and has to be gone
    // within half a second.
    CHECK(Scenes::Find("Cart")->Children().size() == 1);
    game.RunSeconds(0.5);
    CHECK(Scenes::Find("Cart")->Children().empty());
    cell.BtnMinus->OnClick();
    CHECK(picked[0] == 3);
    // One refresh for the plus and one for the minus.
    CHECK(changes.Texts().size() == 2);

    // At the limit a click on plus has to change no count, start no flight and send no refresh, so
    // the number of refreshes stays at 2.
    picked[0] = EquipPaymentCell::kMaxPicked;
    cell.BtnPlus->OnClick();
    CHECK(picked[0] == EquipPaymentCell::kMaxPicked);
    CHECK(Scenes::Find("Cart")->Children().empty());
    CHECK(changes.Texts().size() == 2);

    // An entry outside the picked list shows none picked, and its buttons do nothing.
    picked.clear();
    // The cell cannot know that the list was emptied, so this refresh is what makes it draw its
    // count again.
    UI_Manager::Refresh("ShopMall_Clear");
    CHECK(cell.TextCount->GetText() == "0");
    cell.BtnPlus->OnClick();
    // The click must not grow the list to make room for index 0.
    CHECK(picked.empty());
}

TEST_CASE("a grid row that is told how many to show hides its further places") {
    NewPlayer game;
    game.Start();
    std::string places;
    // Six places are built for a list that asks for four a row, which leaves two for the row to
    // hide. The doubled braces come out of Format as a plain {0} in the label's text.
    for (int index = 0; index < 6; ++index)
        places += Format(R"xml(<Node name="P{0}" size="120"><RowCellForce/>
      <Node name="BackIcon" anchor="stretch"><Image/><Button/></Node><Node name="Icon"><Image/></Node>
      <Node name="TypeBackIcon"><Image/></Node><Node name="TypeIcon"><Image/></Node><Node name="BgSuitType"><Image/></Node>
      <Node name="IconSuitType"><Image/></Node><Node name="Tips_Forge"/><Node name="Img_Lock"/><Node name="Img_Selected"/>
      <Node name="Text_Lv"><Text text="{{0}}"/></Node></Node>)xml",
                         index);
    // The places go in as an argument, not as part of the pattern, so the {0} inside them is left
    // alone.
    game.Spawn(Format(R"xml(
<Node name="Window"><Canvas/>
  <Node name="List" size="700 1000"><RecycleScroller/><EnhancedScrollConrollerNew scroller="." cellTemplate="Row" numberOfCellsPerRow="4"/></Node>
  <Node name="Row" active="false" size="700 130"><ItemRowForce rowCells="P0; P1; P2; P3; P4; P5"/>{0}</Node>
</Node>)xml",
                      places));
    const auto source = Scenes::Find("List")->GetComponent<EnhancedScrollConrollerNew>();
    game.Step();
    source->SetData(Pieces<EnhancedScrollConrollerNew::Records>(7));
    game.Step();
    // Here the place itself is hidden, where the shop mall hides the button and the name inside
    // it.
    const auto shown = [](const Node& place) { return place.IsActiveSelf(); };
    // Seven records at four a row: the first row shows four of its six places, the second the
    // three that remain.
    CHECK(Rows("List", shown) == "Cell 0 to 3:111100, Cell 4 to 7:111000");
}

TEST_CASE("an evolution recipe is named by its place, and greys what is missing once its row is shown") {
    NewPlayer game;
    game.Start();
    game.Spawn(R"xml(
<Node name="Window"><Canvas/>
  <Node name="List" size="700 1000"><RecycleScroller/><EvolutionScrollController scroller="." cellTemplate="Row"/></Node>
  <Include path="Cells/EvolutionCell" name="Row" active="false"/>
</Node>)xml");
    const auto source = Scenes::Find("List")->GetComponent<EvolutionScrollController>();
    game.Step();
    auto recipes = std::make_shared<EvolutionScrollController::Records>();
    for (int index = 0; index < 3; ++index) {
        auto recipe = std::make_shared<EvolutionData>();
        recipe->mGoalEquip = Pulse();
        recipe->mMtEquip1 = Pulse();
        recipe->mMtEquip2 = Pulse();
        // Only the first material is marked as there. Nothing is set for the second, so its icon
        // is the one expected to be grey.
        recipe->mMakeTag1 = true;
        // The third recipe gets index 2, which is the text that the make button's refresh has to
        // carry at the end.
        recipe->mListIndex_ = index;
        recipes->push_back(recipe);
    }
    source->SetData(recipes);
    game.Step();
    const Handle<Node> third = Scenes::Find("List")->FindDescendant("Cell_2");
    REQUIRE(third);
    // An icon without a UI_Gray component counts as not grey, so the check does not depend on
    // whether the component is added up front or only when needed.
    const auto grey = [&](std::string_view image) {
        const auto gray = third->FindDescendant(image)->GetComponent<UI_Gray>();
        return gray && gray->IsGray();
    };
    CHECK_FALSE(grey("EquipIcon_1"));
    CHECK(grey("EquipIcon_2"));
    CHECK_FALSE(third->FindDescendant("Mark_EvolutionMake")->IsActiveSelf());

    // Drawn while hidden, it greys when it is shown again.
    (*recipes)[2]->mMakeTag1 = false;
    third->SetActive(false);
    // With the row hidden, SetData only notes in WaitToCheckGray that the greying is still to be
    // done. Showing the row does it and clears the flag.
    third->GetComponent<EvolutionCell>()->SetData((*recipes)[2]);
    CHECK(third->GetComponent<EvolutionCell>()->WaitToCheckGray);
    third->SetActive(true);
    // No step comes between, so the greying has to happen within SetActive itself.
    CHECK(grey("EquipIcon_1"));
    CHECK_FALSE(third->GetComponent<EvolutionCell>()->WaitToCheckGray);

    RefreshWatch todo("Evolution_Todo");
    third->GetComponent<EvolutionCell>()->Btn_Make_Evolution->OnClick();
    CHECK(todo.Texts() == std::vector<std::string>{"2"});
}

namespace {

// A single exchange cell under a canvas, with no list around it, so the tests call its SetData
// themselves. Entry is static so that a test that builds its own game can use it too.
struct ExchangeStore {
    ExchangeStore() {
        game.Start();
        cell =
            game.Spawn(R"xml(<Node name="Window"><Canvas/><Include path="Cells/ExchangeCell" name="Entry"/></Node>)xml")
                ->FindDescendant("Entry")
                ->GetComponent<ExchangeCell>();
        game.Step();
    }
    // Builds an exchange that asks for one each of `goods` items with consecutive ids, and has
    // `left` of 5 exchanges remaining. Its end lies 3'000 past the present timestamp, which the
    // five seconds run by the limited exchange's test outlast.
    static std::shared_ptr<VantorExchange> Entry(int goods, int kind, uint32_t left = 2) {
        auto entry = std::make_shared<VantorExchange>();
        entry->set_type(kind);
        entry->set_totalectimes(5);
        entry->set_leftectimes(left);
        entry->set_endtime(Calendar::GetTimeStamp(true) + 3'000);
        entry->mutable_reward()->set_diamond(50);
        for (int index = 0; index < goods; ++index) {
            auto& good = *entry->mutable_goods()->add_goods();
            good.set_itemid(110000 + static_cast<int>(ItemType::eKeyEpic) + index);
            good.set_count(1);
        }
        return entry;
    }
    // One digit a node, goods and plus signs in turn: one good alone reads 10000, and three goods
    // with both signs between them read 11111.
    std::string Shown() const {
        std::string shown;
        for (const char* name : {"Goods0", "Plus0", "Goods1", "Plus1", "Goods2"})
            shown += cell->GetNode().FindDescendant(name)->IsActiveSelf() ? '1' : '0';
        return shown;
    }

    NewPlayer game;
    Handle<ExchangeCell> cell;
};

}  // namespace

TEST_CASE_FIXTURE(ExchangeStore, "an exchange shows up to three goods with plus signs between them") {
    // Four goods are one more than there are places, and have to look the same as three.
    for (const auto& [goods, shown] :
         std::vector<std::pair<int, std::string>>{{1, "10000"}, {3, "11111"}, {4, "11111"}}) {
        CAPTURE(goods);
        // The same cell takes each entry in turn, so it also has to bring back the places that it
        // hid for the single good.
        cell->SetData(Entry(goods, ExchangeCell::ePermanent), 0);
        CHECK(Shown() == shown);
    }
}

TEST_CASE(
    "an exchange's price is its amount beside the icon it is paid in, after it as the language reads, red while "
    "short") {
    for (const std::string_view language : {"English", "AR"}) {
        CAPTURE(language);
        NewPlayer game;
        // The language is set between building the game and starting it, so the cell is spawned
        // and laid out with it in force.
        UseLanguage(language);
        game.Start();
        const auto cell =
            game.Spawn(R"xml(<Node name="Window"><Canvas/><Include path="Cells/ExchangeCell" name="Entry"/></Node>)xml")
                ->FindDescendant("Entry")
                ->GetComponent<ExchangeCell>();
        game.Step();
        const auto entry = ExchangeStore::Entry(1, ExchangeCell::ePermanent);
        // The price is 20 and the player is given exactly 20, the least that still pays for it.
        // Taking one away later tests the other side of the limit.
        entry->mutable_goods()->mutable_goods(0)->set_count(20);
        NewPlayer::Give(ItemType::eKeyEpic, 20);
        cell->SetData(entry, 0);
        game.Step();
        const Handle<Node> place = cell->GetNode().FindDescendant("Goods0");
        const Handle<Text> price = place->Find("Price")->GetComponent<Text>();
        // The amount stands beside the icon, not on it as a reward's count: the tile's own count is hidden.
        CHECK(price->GetText() == "20");
        const Handle<Node> count = place->FindDescendant("Text_Num");
        REQUIRE(count);
        CHECK_FALSE(count->IsActive());
        const Rect icon = place->FindDescendant("Icon")->GetComponent<UiRect>()->ScreenRect();
        const auto amount = LettersOnScreen(price->GetNode());
        REQUIRE(amount);
        // Arabic reads from right to left, so the amount has to end where the icon begins. In
        // English it has to start where the icon ends. Each comparison allows one unit of slack.
        if (language == "AR") {
            CHECK(amount->Max().x <= icon.x + 1.f);
        } else {
            CHECK(amount->x >= icon.Max().x - 1.f);
        }
        CHECK(price->GetColor().g > 0.6f);
        // Short of it, the price turns red.
        NewPlayer::Give(ItemType::eKeyEpic, -1);
        // The entry is the same; setting it again makes the cell compare the price with what the
        // player now holds.
        cell->SetData(entry, 0);
        CHECK(price->GetColor().r > 0.9f);
        CHECK(price->GetColor().g < 0.4f);
    }
}

TEST_CASE_FIXTURE(ExchangeStore, "an exchange needs exchanges left and the goods, and a limited one ends once") {
    NewPlayer::Give(ItemType::eKeyEpic, 1);
    // The 3 is the entry's index in its list. The cell has to keep it, as it comes back as the
    // text of the redeem refresh.
    cell->SetData(Entry(1, ExchangeCell::eLimited), 3);
    CHECK(cell->Btn_Exchange->GetNode().IsActiveSelf());
    CHECK(cell->Text_LimitTimes->GetText().find("2/5") != std::string::npos);
    RefreshWatch redeem("VantorExchangeStore_Redeem");
    cell->Btn_Exchange->OnClick();
    CHECK(redeem.Texts() == std::vector<std::string>{"3"});

    cell->SetData(Entry(1, ExchangeCell::eLimited, 0), 3);
    CHECK_FALSE(cell->Btn_Exchange->GetNode().IsActiveSelf());
    CHECK(cell->Not_Exchange->IsActiveSelf());

    // The entry's end passes during the five seconds, and the cell goes on being updated after it,
    // so a count of 1 shows that the end is told once and not on each update.
    RefreshWatch ended("RefreshVantorExchangeList");
    game.RunSeconds(5);
    CHECK(ended.Texts().size() == 1);
    // OnClick is called on a button that is hidden, so the cell itself has to turn the click down.
    // The count of 1 is the redeem from before.
    cell->Btn_Exchange->OnClick();
    CHECK(redeem.Texts().size() == 1);
}

TEST_CASE("a forge-all row keeps its choice outside the row") {
    NewPlayer game;
    game.Start();
    game.Spawn(R"xml(
<Node name="Window"><Canvas/>
  <Node name="List" size="700 1000"><RecycleScroller/><ForgeAllScrollController scroller="." cellTemplate="Row"/></Node>
  <Include path="Cells/ForgeAllItemCell" name="Row" active="false"/>
</Node>)xml");
    const auto source = Scenes::Find("List")->GetComponent<ForgeAllScrollController>();
    game.Step();
    auto triples = std::make_shared<ForgeAllScrollController::Records>();
    triples->push_back(std::make_shared<ForgeAllItemCell::Triple>(ForgeAllItemCell::Triple{Pulse(), Pulse(), Pulse()}));
    // This triple has one piece instead of three, to see what a row does with an incomplete one.
    triples->push_back(std::make_shared<ForgeAllItemCell::Triple>(ForgeAllItemCell::Triple{Pulse()}));
    // One goal for each triple, in the same order.
    auto goals = std::make_shared<ForgeAllScrollController::Goals>(ForgeAllScrollController::Goals{Pulse(), Pulse()});
    auto& chosen = Manager<ListSelections>().mForgeSelectedTagList;
    // Choices go by the row's index, so the list needs an entry for each row before the rows are
    // drawn.
    chosen = {true, false};
    source->SetData(triples, goals);
    game.Step();
    const Handle<Node> first = Scenes::Find("List")->FindDescendant("Cell_0");
    const Handle<Node> second = Scenes::Find("List")->FindDescendant("Cell_1");
    // Pos0 to Pos2 take the three pieces, and Pos3 the goal.
    CHECK(first->FindDescendant("Pos3")->Children().size() == 1);
    // A triple that is not three draws only its toggle.
    CHECK(second->FindDescendant("Pos0")->Children().empty());
    CHECK_FALSE(second->FindDescendant("Select")->GetComponent<Toggle>()->IsOn());

    RefreshWatch confirm("RefreshForgeBtn_Confirm");
    // Switching the toggle has to write to the shared list and tell the confirm button once.
    first->FindDescendant("Select")->GetComponent<Toggle>()->SetOn(false);
    CHECK(chosen == std::vector<bool>{false, false});
    CHECK(confirm.Texts().size() == 1);
    // Only the list changes here, so the toggle follows only if the row reads its choice again on
    // the refresh.
    chosen[1] = true;
    UI_Manager::Refresh("RefreshForgeItemCellToggle");
    CHECK(second->FindDescendant("Select")->GetComponent<Toggle>()->IsOn());
}

#include "data/equipment/CrystalData.h"
#include "tables/Crystal.h"

TEST_CASE("a crystal fuse-all row shows three of the crystal and the one they become, without counts") {
    NewPlayer game;
    game.Start();
    game.Spawn(R"xml(
<Node name="Window"><Canvas/>
  <Node name="List" size="700 1000"><RecycleScroller/><CrystalForgeAllScrollController scroller="." cellTemplate="Row"/></Node>
  <Include path="Cells/CrystalForgeAllCell" name="Row" active="false"/>
</Node>)xml");
    const auto source = Scenes::Find("List")->GetComponent<CrystalForgeAllScrollController>();
    game.Step();
    const auto crystal = [](std::string_view row) {
        return BaseItemData::CreateBaseItem<CrystalData>(tables::Crystal::kTable.number,
                                                         TestGame::Row(tables::Crystal::kTable, row));
    };
    Manager<ListSelections>().mForgeSelectedTagList = {true};
    // The first list holds the crystals to fuse and the second what they become, one record a row.
    // A single record fills Pos0 to Pos2, where a forge triple brings three. Ruby3 serves as both,
    // because the checks look at how many tiles are drawn and not at which.
    source->SetData(std::make_shared<CrystalForgeAllScrollController::Records>(
                        CrystalForgeAllScrollController::Records{crystal("Ruby3")}),
                    std::make_shared<CrystalForgeAllScrollController::Records>(
                        CrystalForgeAllScrollController::Records{crystal("Ruby3")}));
    game.Step();
    const Handle<Node> row = Scenes::Find("List")->FindDescendant("Cell_0");
    REQUIRE(row);
    for (const char* place : {"Pos0", "Pos1", "Pos2", "Pos3"}) {
        CAPTURE(place);
        REQUIRE(row->FindDescendant(place)->Children().size() == 1);
        CHECK_FALSE(row->FindDescendant(place)->FindDescendant("Text_Num")->IsActive());
    }
    CHECK(row->FindDescendant("Select")->GetComponent<Toggle>()->IsOn());
}
