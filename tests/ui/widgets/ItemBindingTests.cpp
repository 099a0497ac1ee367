/*
 * Checks the widgets that show an item or take a press: the description panel, the last-chance
 * reward, the pooled item view, the custom gift cells and the button that repeats while held. The
 * item cases start a NewPlayer game, spawn small markup with the node names the widgets look up,
 * feed them data and compare texts, child counts and active flags. The gift cells talk to an owner
 * through CustomGiftChooser, which TestChooser implements here by recording the choice and passing
 * it back to the cells. The button cases share HeldButton, which measures every repeat from the
 * moment the pointer went down.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/shop/NewComerSign.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/pools/PoolManager.h"
#include "game/sync/Tips.h"
#include "support/game/NewPlayer.h"
#include "tables/Armor.h"
#include "tables/Wingman.h"
#include "ui/widgets/commerce/CustomGiftChoices.h"
#include "ui/widgets/commerce/LastChancePopup_ItemSAComponent.h"
#include "ui/widgets/input/ButtonExtension.h"
#include "ui/widgets/items/ItemDescPanel.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

constexpr std::string_view kPanel = R"xml(
<Node name="Window"><Canvas/>
  <Node name="Desc" anchor="stretch"><Image color="#00000080"/><Button/><Panel_Item_DescSAComponent/>
    <Node name="Bg_Item_Desc" size="600 400"><Image/>
      <Node name="Item_Pos" anchor="top-left" size="128"><Image/></Node>
      <Node name="IconSkill" size="64"><Image/></Node>
      <Node name="Text_Name" size="400 40"><Text/></Node><Node name="Text_Type" size="400 40"><Text/></Node>
      <Node name="Lines" size="400 200"><ColumnLayout/><Node name="Text_Desc" size="400 40"><Text/></Node></Node>
    </Node>
  </Node>
</Node>)xml";

// The row is named and looked up by TestGame::Row, so the cases do not depend on row numbers; the
// table's number and that row together select the piece.
std::shared_ptr<BaseEquipmentData> Piece(TableId table, std::string_view row) {
    return BaseItemData::CreateBaseItem<BaseEquipmentData>(table.number, TestGame::Row(table, row));
}

// Text_Desc is itself a child of Lines, so the lowest count is 1, and a piece with two extra
// skills gives 3.
int LineCount() {
    return static_cast<int>(Scenes::Find("Lines")->Children().size());
}

}  // namespace

TEST_CASE("the item panel names the kind and the main value, with a line per extra skill until it closes") {
    NewPlayer game;
    game.Start();
    game.Spawn(kPanel);
    const auto panel = Scenes::Find("Desc")->GetComponent<Panel_Item_DescSAComponent>();
    game.Step();

    const auto armour = Piece(tables::Armor::kTable, "AlloyBlue");
    // The expected text below is built from the health value, so the case stops here if the row is
    // ever changed to add something else.
    REQUIRE(armour->GetAdditionType() == BaseEquipmentData::AdditionType::eHp);
    panel->InitInfo(armour);
    CHECK(panel->Text_Type->GetText() == Tips::GetShowText(68));
    CHECK(panel->Text_Desc->GetText() == Format(Tips::GetShowText(0), armour->GetHpValue(0.f)));
    CHECK(LineCount() == 1 + static_cast<int>(armour->mExtraSkillList_.size()));
    CHECK(Scenes::Find("Item_Pos")->Children().size() == 1);

    // The handle is taken while the panel is open, so the count after closing needs no lookup by
    // name under an inactive panel.
    const Handle<Node> lines = Scenes::Find("Lines");
    panel->SrcType->OnClick();
    game.Step();
    CHECK_FALSE(panel->GetNode().IsActiveSelf());
    // Closing removes the skill lines and leaves Text_Desc; lines left behind would add to those
    // of the next item.
    CHECK(lines->Children().size() == 1);

    const auto wingman = Piece(tables::Wingman::kTable, "DartGreen");
    panel->InitInfo(wingman);
    game.Step();
    CHECK(panel->Text_Desc->GetText() == Format(Tips::GetShowText(3), wingman->GetAtkValue(0.f)));
    // The panel is filled a second time here, so a count of 1 shows that the new icon took the old
    // one's place; an icon merely added would make it 2.
    CHECK(Scenes::Find("Item_Pos")->Children().size() == 1);

    for (const auto& [type, kind] :
         std::vector<std::pair<ItemType, int>>{{ItemType::eGold, 70}, {ItemType::eKeyEpic, 69}}) {
        panel->InitInfo(ItemData::Create(type, 1));
        CHECK(panel->Text_Type->GetText() == Tips::GetShowText(kind));
    }
}

TEST_CASE("a last-chance reward shows its count") {
    NewPlayer game;
    game.Start();
    const Handle<Node> node =
        game.Spawn(R"xml(<Node name="Reward" size="100"><Canvas/><Image/><LastChancePopup_ItemSAComponent/>
      <Node name="Img_Icon"><Image/></Node><Node name="Text_Count"><Text/></Node></Node>)xml");
    const auto reward = node->GetComponent<LastChancePopup_ItemSAComponent>();
    reward->InitWithData(ItemData::Create(ItemType::eKeyEpic, 12));
    game.Step();
    CHECK(reward->Text_Count->GetText() == "x12");
}

TEST_CASE(
    "a pooled item view whose count one window hid, or that its row stretched, comes to the next window as made") {
    NewPlayer game;
    game.Start();
    const Handle<ItemNormal> first = ItemNormal::CreateItemFromPool(ItemData::Create(ItemType::eKeyEpic, 2));
    REQUIRE(first);
    // The size is read before anything touches the view and is the reference for the reused one.
    const Vec2 made = first->GetComponent<UiRect>()->Size();
    first->SetCountShow(false);
    CHECK_FALSE(first->mNumTxt->GetNode().IsActiveSelf());
    // A row that fills its cells, as the ladder's rewards, narrows it.
    first->GetComponent<UiRect>()->SetSize(Vec2(88.f, 120.f));
    // By its own return, or stored straight into the pool, as the goods that fly to the menu's counters are.
    SUBCASE("returned by the view") {
        first->PoolStore();
    }
    SUBCASE("stored by the pool") {
        // This path does not call the view's own PoolStore, so restoring the count and the size
        // cannot depend on that method alone.
        PoolManager::GetInstance()->StoreObject(Handle<Node>(&first->GetNode()));
    }
    game.Step();
    const Handle<ItemNormal> next = ItemNormal::CreateItemFromPool(ItemData::Create(ItemType::eDiamond, 300));
    REQUIRE(next);
    // This proves that the pool handed out the same view; with a newly made one the checks below
    // would say nothing about restoring.
    CHECK(next == first);
    CHECK(next->mNumTxt->GetNode().IsActiveSelf());
    CHECK(next->mNumTxt->GetText() == "x300");
    CHECK(next->GetComponent<UiRect>()->Size() == made);
}

namespace {

/// A chooser as the offers' windows will be, which marks the chosen cell only.
class TestChooser final : public Component, public CustomGiftChooser {
public:
    void RefreshMaskUIAndSelectUI(const std::shared_ptr<NewComerSign>& choice) override {
        // The choices are kept in order, so the case can tell how often the owner was asked as
        // well as for what.
        chosen.push_back(choice);
        for (const auto& cell : GetNode().GetComponentsInChildren<CustomGiftChoiceCell>()) cell->SetMaskUIShow(choice);
    }
    std::vector<std::shared_ptr<NewComerSign>> chosen;
};

// {0} becomes the node's name and {1} the component's tag, so the plain and the Ex cell are tested
// on the same nodes.
std::string ChoiceCell(std::string_view name, std::string_view component) {
    return Format(R"xml(<Node name="{0}" size="140"><Image/><Button/><{1}/>
      <Node name="Item_Choose"/><Node name="PlaneBg" active="false"><Image/></Node><Node name="PlaneIcon"><Image/></Node>
      <Node name="Bg_PlaneType"><Image/></Node><Node name="Icon_PlaneType"><Image/></Node>
      <Node name="Img_mask" active="false"><Image/></Node><Node name="Text_Num_1"><Text/></Node></Node>)xml",
                  name, component);
}

std::shared_ptr<NewComerSign> Choice(int table, int row, int count) {
    return std::make_shared<NewComerSign>(NewComerSign{table, row, count});
}

}  // namespace

// The window's markup creates the chooser by its tag, <TestChooser/>, so the class has to be
// registered under that name.
REGISTER_CLASS(TestChooser, Component);

TEST_CASE("a custom gift's choice draws its reward, asks its owner once, and is marked only for its own record") {
    NewPlayer game;
    game.Start();
    const Handle<Node> window = game.Spawn(Format(R"xml(<Node name="Window"><Canvas/><TestChooser/>{0}{1}{2}
      <Node name="Slot" size="140"><Image/><Button/><Item_Selected_CustomSAComponent/>
        <Node name="ImgEquip"><Image/></Node><Node name="Icon_Add"/><Node name="Icon_Item"><Image/></Node>
        <Node name="Text_Num"><Text/></Node><Node name="Img_Box"/><Node name="PlaneBg"><Image/></Node>
        <Node name="PlaneIcon"><Image/></Node><Node name="Bg_PlaneType"><Image/></Node><Node name="Icon_PlaneType"><Image/></Node>
      </Node></Node>)xml",
                                                  ChoiceCell("Keys", "Mask_SelectedSAComponent"),
                                                  ChoiceCell("Armour", "Mask_SelectedSAComponent"),
                                                  ChoiceCell("ArmourEx", "Mask_Selected_ExSAComponent")));
    const auto owner = window->GetComponent<TestChooser>();
    // Both kinds of cell are fetched through their shared base, so the lambda serves Keys, Armour
    // and ArmourEx alike.
    const auto cell = [&](std::string_view name) { return Scenes::Find(name)->GetComponent<CustomGiftChoiceCell>(); };
    game.Step();

    const auto keys = Choice(11, static_cast<int>(ItemType::eKeyEpic), 3);
    const auto armourRow = TestGame::Row(tables::Armor::kTable, "AlloyBlue");
    const auto armour = Choice(tables::Armor::kTable.number, armourRow, 2);
    cell("Keys")->InitUIInfo(keys, false, owner);
    // The flag says whether the cell starts as the chosen one. Armour and ArmourEx share one
    // record and differ in the flag and in their component.
    cell("Armour")->InitUIInfo(armour, true, owner);
    cell("ArmourEx")->InitUIInfo(armour, false, owner);
    CHECK(Scenes::Find("Keys/Item_Choose")->Children().size() == 1);
    // Text_Lv is not in the cell's markup, so finding it also shows that the cell built a reward
    // view of its own. The plain cell writes the count of 2 there, and the Ex cell does not.
    CHECK(Scenes::Find("Armour")->FindDescendant("Text_Lv")->GetComponent<engine::Text>()->GetText() == "X 2");
    CHECK(Scenes::Find("ArmourEx")->FindDescendant("Text_Lv")->GetComponent<engine::Text>()->GetText() != "X 2");

    // The chosen cell ignores a click; another asks the owner.
    cell("Armour")->SrcType->OnClick();
    CHECK(owner->chosen.empty());
    cell("Keys")->SrcType->OnClick();
    REQUIRE(owner->chosen.size() == 1);
    // TestChooser hands the clicked record to all three cells. Keys holds that very pointer and
    // shows its mask, while Armour holds another and stays unmarked.
    CHECK(Scenes::Find("Keys/Img_mask")->IsActiveSelf());
    CHECK_FALSE(Scenes::Find("Armour/Img_mask")->IsActiveSelf());

    // An equal but distinct record is another choice.
    cell("Keys")->SetMaskUIShow(Choice(11, static_cast<int>(ItemType::eKeyEpic), 3));
    CHECK_FALSE(Scenes::Find("Keys/Img_mask")->IsActiveSelf());

    const auto slot = Scenes::Find("Slot")->GetComponent<Item_Selected_CustomSAComponent>();
    // A null record is valid for a slot and means that nothing is picked yet: the add icon shows
    // and GetIsHaveData is false.
    slot->InitUIInfo(nullptr, 0, false, owner);
    CHECK(Scenes::Find("Slot/Icon_Add")->IsActiveSelf());
    CHECK_FALSE(slot->GetIsHaveData());
    slot->SetShowUIState(keys);
    CHECK(slot->Text_Num->GetText() == "x3");
    CHECK_FALSE(Scenes::Find("Slot/Icon_Add")->IsActiveSelf());
    CHECK(slot->GetIsHaveData());
    slot->SetShowUIState(armour);
    CHECK(Scenes::Find("Slot/ImgEquip")->IsActiveSelf());
    // Equipment leaves the number empty even though this record's count is 2, and it must also
    // clear the x3 left by the keys.
    CHECK(slot->Text_Num->GetText().empty());
}

namespace {

// Pointer events are sent by hand and game time is advanced between them. Presses are stored as
// seconds since downAt, so downAt must be set before the pointer goes down.
struct HeldButton {
    HeldButton() {
        game.Start();
        button = game.Spawn(R"xml(<Node name="Up" size="100"><Canvas/><Image/><ButtonExtension/></Node>)xml")
                     ->GetComponent<ButtonExtension>();
        button->onPress.Add(button.Get(), [this] { presses.push_back(Time::Now() - downAt); });
        button->onClick.Add(button.Get(), [this] { ++clicks; });
    }
    void Hold(double seconds) {
        downAt = Time::Now();
        static_cast<PressHandler&>(*button).OnPointerDown({});
        game.RunSeconds(seconds);
        static_cast<PressHandler&>(*button).OnPointerUp({});
        // A click is sent after every hold, long or short, so it is the button that decides
        // whether it counts.
        static_cast<ClickHandler&>(*button).OnPointerClick({});
    }

    NewPlayer game;
    Handle<ButtonExtension> button;
    std::vector<double> presses;
    int clicks = 0;
    double downAt = 0;
};

}  // namespace

TEST_CASE_FIXTURE(HeldButton, "a held button repeats after half a second, every 0.3 s, and a long press is no click") {
    Hold(1.2);
    // Repeats fall at 0.5, 0.8 and 1.1 s; the fourth would come at 1.4 s, after the release at 1.2
    // s.
    REQUIRE(presses.size() == 3);
    // Approx allows epsilon times (1 + value), here about 0.075 s, which absorbs frame steps but
    // stays well below the 0.3 s between repeats.
    CHECK(presses[0] == doctest::Approx(0.5).epsilon(0.05));
    CHECK(presses[1] == doctest::Approx(0.8).epsilon(0.05));
    CHECK(presses[2] == doctest::Approx(1.1).epsilon(0.05));
    CHECK(clicks == 0);

    presses.clear();
    Hold(0.3);
    CHECK(presses.empty());
    // The count is not reset between the holds. It was 0 after the long one, so this click belongs
    // to the short hold.
    CHECK(clicks == 1);
}

TEST_CASE_FIXTURE(HeldButton, "a button that answers once a press fires once however long it is held") {
    button->responseOnceByPress = true;
    Hold(3);
    // Without the flag a hold of 3 s would give nine presses, at 0.5, 0.8 and so on up to 2.9 s.
    CHECK(presses.size() == 1);
    CHECK(clicks == 0);
}

TEST_CASE_FIXTURE(HeldButton, "a press stopped by force repeats no more") {
    // Hold cannot be used here, because the stop has to come between pointer down and the rest of
    // the wait.
    downAt = Time::Now();
    static_cast<PressHandler&>(*button).OnPointerDown({});
    game.RunSeconds(0.6);
    button->ForceStopPress();
    game.RunSeconds(1);
    // The press at 0.5 s is over before the stop at 0.6 s. Left to run for the next second, the
    // button would also have fired at 0.8, 1.1 and 1.4 s.
    CHECK(presses.size() == 1);
    static_cast<ClickHandler&>(*button).OnPointerClick({});
    CHECK(clicks == 0);
}
