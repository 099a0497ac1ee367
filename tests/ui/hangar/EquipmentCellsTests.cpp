/*
 * Checks three small cells of the hangar on hand-written nodes: a plane ability's row, a showcase
 * cell and a platform card. The XML holds just the children that each component needs under the
 * names it looks for, so a renamed handle has to be renamed here too. The row is judged over time,
 * because its opening is an animation, and the showcase cell by what its toggle reports and which
 * window it opens.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "support/game/NewPlayer.h"
#include "tables/Weapon.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/hangar/cells/Bg_StatusSAComponent.h"
#include "ui/hangar/cells/Btn_EquipItemSAComponent.h"
#include "ui/hangar/cells/PlatformSAComponent.h"

namespace {

// The unlock text is a pattern whose {0} is filled with the ability's level, so level 10 reads
// Lv.10.
constexpr std::string_view kStatusRow = R"xml(<Node name="Row" size="400 60"><Canvas/><Bg_StatusSAComponent/>
  <Node name="Bg_Type"/><Node name="Text_status"><Text text="x"/></Node><Node name="Status"><CanvasGroup/></Node>
  <Node name="Bg_Get"><Image/></Node><Node name="Icon_Get"/><Node name="Icon_Locked"/>
  <Node name="Text_UnlockLevel"><Text text="Lv.{0}"/></Node></Node>)xml";

PlaneExtraAB Ability(int activeLevel) {
    PlaneExtraAB ability;
    ability.mActiveLv_ = activeLevel;
    ability.mABValue_ = 5;
    return ability;
}

}  // namespace

TEST_CASE("a plane ability opens once, with its show, when the plane reaches its level") {
    NewPlayer game;
    game.Start();
    const auto row = game.Spawn(kStatusRow)->GetComponent<Bg_StatusSAComponent>();
    // The ability needs level 10 and the plane has 8, so the row starts locked and faded.
    row->InitWithData(Ability(10), 8);
    game.Step();
    CHECK(row->Icon_Locked->IsActiveSelf());
    CHECK_FALSE(row->Icon_Get->IsActiveSelf());
    CHECK(row->Status->Alpha() == doctest::Approx(Bg_StatusSAComponent::kLockedAlpha));
    CHECK(row->Text_UnlockLevel->GetText() == "Lv.10");
    row->CheckLevel(9);
    // As long as the whole show takes further down, so a show wrongly begun at level 9 would be
    // over and visible by now.
    game.RunSeconds(0.7);
    CHECK(row->Icon_Locked->LocalScale().x == doctest::Approx(1.f));
    CHECK_FALSE(row->Icon_Get->IsActiveSelf());
    row->CheckLevel(10);
    // The show has two halves: after 0.35 seconds the lock has shrunk to nothing and the open icon
    // is on, and after as long again that icon has its full size and the row is no longer faded.
    game.RunSeconds(0.35);
    CHECK(row->Icon_Locked->LocalScale().x == doctest::Approx(0.f));
    CHECK(row->Icon_Get->IsActiveSelf());
    game.RunSeconds(0.35);
    CHECK(row->Icon_Get->LocalScale().x == doctest::Approx(1.f));
    CHECK(row->Status->Alpha() == doctest::Approx(1.f));
    // Past the level the show does not play again.
    row->CheckLevel(11);
    game.RunSeconds(0.35);
    CHECK(row->Icon_Get->LocalScale().x == doctest::Approx(1.f));

    // A row that starts past the level is open at once.
    const auto open = game.Spawn(kStatusRow)->GetComponent<Bg_StatusSAComponent>();
    // Level 5 is past the needed 3, so one step is enough and no show has to be waited for.
    open->InitWithData(Ability(3), 5);
    game.Step();
    CHECK(open->Icon_Get->IsActiveSelf());
    CHECK_FALSE(open->Icon_Locked->IsActiveSelf());
}

TEST_CASE("a showcase cell turned on asks for a preview, and turned on again opens the piece's details") {
    NewPlayer game;
    game.Start();
    const auto cell =
        game.Spawn(R"xml(<Node name="Cell" size="120"><Canvas/><Image/><Toggle/><Btn_EquipItemSAComponent/>
      <Node name="Icon_Equip"><Image/></Node><Node name="Icon_EquipType"><Image/></Node>
      <Node name="Icon_SuitType"><Image/></Node></Node>)xml")
            ->GetComponent<Btn_EquipItemSAComponent>();
    std::vector<int> selected;
    cell->InitWithData(NewPlayer::Give(tables::Weapon::kTable, "PulseRed"), 4,
                       [&](int index) { selected.push_back(index); });
    game.Step();
    cell->mToggle->SetOn(true);
    // The first turn-on reports the cell's index, 4, to the callback and opens no window.
    CHECK(selected == std::vector<int>{4});
    CHECK_FALSE(UI_Manager::Find<UI_Equip_Popup>());
    cell->mToggle->SetOn(false);
    cell->mToggle->SetOn(true);
    // Turning the toggle off reports nothing. Turning it on again after that counts as a first tap
    // and asks for the preview once more.
    CHECK(selected == std::vector<int>{4, 4});
    // The showcase marks its first cell as already on, so that the first tap shows the details.
    cell->mToggle->SetOnSilently(false);
    // With this set, the next turn-on counts as the second: the callback stays silent, so the list
    // keeps its two entries, and the details open instead.
    cell->isLastOn = true;
    cell->mToggle->SetOn(true);
    CHECK(selected.size() == 2);
    game.Step(2);
    const auto popup = UI_Manager::Find<UI_Equip_Popup>();
    REQUIRE(popup);
    CHECK(popup->mIsChatShow_);
}

TEST_CASE("a homeland platform card keeps its number when given none") {
    NewPlayer game;
    game.Start();
    const auto card = game.Spawn(R"xml(<Node name="Card"><Canvas/><PlatformSAComponent/><Node name="Lock"/>
      <Node name="Text_PlatformNum"><Text text="7"/></Node><Node name="Text_TMP_HpNum"><Text/></Node>
      <Node name="Text_TMP_AtkNum"><Text/></Node></Node>)xml")
                          ->GetComponent<PlatformSAComponent>();
    // A number of 0 means none is given, so the 7 of the prefab stays. The third argument goes to
    // the attack text and the fourth is for the hit points.
    card->InitWith(false, 0, "1.2K", "30K");
    CHECK(card->Text_PlatformNum->GetText() == "7");
    CHECK(card->Text_TMP_AtkNum->GetText() == "1.2K");
    CHECK_FALSE(card->Lock->IsActiveSelf());
    // A real number replaces the old one, and the first argument alone switches the lock on.
    card->InitWith(true, 3, "1", "2");
    CHECK(card->Text_PlatformNum->GetText() == "3");
    CHECK(card->Lock->IsActiveSelf());
}
