/*
 * Drives the handbook window inside a running game and compares its cells, locks, pages and
 * description box with the catalogue that `UI_Handbook` gives out. The cases that open the book do
 * so by name, then move through it by taps or by setting the page indices directly, and let the
 * game run before they read the cells. Catalogue entries and cells are matched by position, so the
 * order of both lists matters. The chosen page outlives the window, so those cases end by going
 * back to the first equipment page.
 */
#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "data/skills/StageSkill.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/Tips.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "tables/Armor.h"
#include "tables/Wingman.h"
#include "ui/hangar/handbook/HandbookCells.h"
#include "ui/hangar/handbook/UI_Handbook.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

/// The list cells of the page shown, in order.
template <class Cell>
std::vector<Handle<Cell>> CellsOf(const Handle<UI_Handbook>& book) {
    // The cell type picks the list at compile time: skill cells come from the skill scroll view,
    // any other type from the equipment one.
    std::vector<Handle<Cell>> cells;
    for (const Handle<Node>& node :
         book->GetNode()
             .FindDescendant(std::is_same_v<Cell, Handbook_Skill_ItemSAComponent> ? "ScrollView_Skill"
                                                                                  : "ScrollView_Equip")
             ->Find("Content")
             ->Children()) {
        // Children of the content node with another name are not cells and are passed over, so the
        // result's size can be compared with the catalogue's.
        if (node->Name() == "AABB") cells.push_back(node->GetComponent<Cell>());
    }
    return cells;
}

}  // namespace

TEST_CASE_FIXTURE(InHangar, "the handbook lists each kind, locks what was never held, and reopens where it was left") {
    const UI_Handbook::Catalogue& catalogue = UI_Handbook::GetCatalogue();
    REQUIRE_FALSE(catalogue.WeaponGoodDatas.empty());
    REQUIRE_FALSE(catalogue.WingmanGoodDatas.empty());
    auto book = Open<UI_Handbook>(UI_Handbook::kName);
    game.RunSeconds(0.5);
    const auto weapons = CellsOf<Handbook_Equip_ItemSAComponent>(book);
    // Must stop the case on a mismatch, since the loop below uses one index for both lists.
    REQUIRE(weapons.size() == catalogue.WeaponGoodDatas.size());
    // The worn weapon is held, and its row shows no lock from the first opening on.
    const auto worn = Running<WornEquipment>().GetEquipmentByPos(EquipGoodPos::eWeapon);
    for (size_t i = 0; i < weapons.size(); ++i) {
        const auto& entry = *catalogue.WeaponGoodDatas[i];
        // With no weapon worn, `held` is false for every entry and only the lock check below can
        // apply.
        const bool held = worn && entry.mDataIndex_ == worn->mDataIndex_;
        if (held) CHECK_FALSE(weapons[i]->Bg_Lock->IsActiveSelf());
        if (!UI_Handbook::IsOwned(entry)) CHECK(weapons[i]->Bg_Lock->IsActiveSelf());
    }
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("Handbook");
    // Each page's five columns stand within its list, which scrolls only up and down.
    CHECK(fmt::format("{}", fmt::join(WindowFaults(book->GetNode()), "; ")) == "");

    game.Tap("UI_Handbook/Btn_Wingman");
    game.RunSeconds(0.3);
    CHECK(book->EquipPageIndex() == 3);
    game.Tap("UI_Handbook/Btn_Skill");
    game.RunSeconds(0.3);
    CHECK(book->PageIndex() == UI_Handbook::eSkillPage);
    CHECK(fmt::format("{}", fmt::join(WindowFaults(book->GetNode()), "; ")) == "");
    game.Tap("UI_Handbook/Btn_Close");
    game.WaitUntilGone(UI_Handbook::kName);
    // The old handle belonged to the window that has just gone, so the new one is taken before
    // anything more is read.
    book = Open<UI_Handbook>(UI_Handbook::kName);
    CHECK(book->PageIndex() == UI_Handbook::eSkillPage);
    CHECK(book->GetNode().FindDescendant("Handbook_Skill")->IsActiveSelf());
    // The equipment tab is remembered apart from the page: wingmen stay chosen even while the
    // skill page is the one shown.
    CHECK(book->GetNode().FindDescendant("Btn_Wingman")->GetComponent<Toggle>()->IsOn());
    // Choosing the page already shown builds nothing anew.
    const auto before = CellsOf<Handbook_Skill_ItemSAComponent>(book);
    book->PageIndex(UI_Handbook::eSkillPage);
    game.Step();
    // Handles are compared, not contents: a list rebuilt with equal entries would still fail.
    CHECK(CellsOf<Handbook_Skill_ItemSAComponent>(book) == before);
    book->PageIndex(UI_Handbook::eEquipPage);
    book->EquipPageIndex(0);
}

TEST_CASE_FIXTURE(InHangar, "a skill with an improved form is listed twice, the improved one after all normal ones") {
    const auto& skills = UI_Handbook::GetCatalogue().StageSkills;
    // The list's size stands for "none found yet". For normal, improved, normal it becomes 1 at
    // the second entry, and the third, at 2, then fails the check.
    size_t firstImproved = skills.size();
    for (size_t i = 0; i < skills.size(); ++i) {
        if (skills[i]->IsImproved() && firstImproved == skills.size()) firstImproved = i;
        if (i > firstImproved) CHECK(skills[i]->IsImproved());
    }
    // Without an improved skill the loop would check nothing, and the index below would run past
    // the end.
    REQUIRE(firstImproved < skills.size());
    const auto& improved = skills[firstImproved];
    const auto normal = std::ranges::find_if(
        skills, [&](const auto& skill) { return !skill->IsImproved() && skill->mDataIndex_ == improved->mDataIndex_; });
    CHECK(normal != skills.end());
}

TEST_CASE_FIXTURE(InHangar,
                  "a tapped entry shows its description and main figure beside it, and a second tap hides it") {
    auto book = Open<UI_Handbook>(UI_Handbook::kName);
    book->PageIndex(UI_Handbook::eEquipPage);
    book->EquipPageIndex(3);
    game.RunSeconds(0.3);
    const auto wingmen = CellsOf<Handbook_Equip_ItemSAComponent>(book);
    // At least seven cells in five columns fill more than one row, so the last cell used below
    // lies in a later row than the first.
    REQUIRE(wingmen.size() > 6);
    const auto& wingman = UI_Handbook::GetCatalogue().WingmanGoodDatas[0];
    game.Tap("UI_Handbook/AABB");
    game.RunSeconds(0.2);
    CHECK(book->CurrentShowData() == wingman);
    const std::string desc = game.Read("UI_Handbook/Text_Desc");
    // Only the opening of the text is compared, with the attack figure put into its tip; what
    // follows is left open.
    CHECK(desc.starts_with(Format(Tips::GetShowText(UI_Handbook::kWingmanAttackTip), wingman->GetAtkValue(0))));
    // A cell in the upper half of the screen has the box below it.
    const Node& box = *book->GetNode().FindDescendant("Bg_Item_Desc");
    // Height grows upwards here, so the smaller `y` is the lower one.
    CHECK(box.Position().y < wingmen[0]->GetNode().Position().y);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("HandbookDesc");
    // Stands in for the second tap: the same entry and cell are handed over directly, which closes
    // the box.
    book->ShowItemDesc(wingman, true, wingmen[0]->GetComponent<UiRect>());
    CHECK_FALSE(book->GetNode().FindDescendant("Handbook_Item_Desc")->IsActiveSelf());

    // Armor is not on the wingman page, so a piece is made from its table row to reach the health
    // figure; the last wingman cell only lends its place.
    const auto armor = BaseItemData::CreateBaseItem<BaseEquipmentData>(
        tables::Armor::kTable.number, TestGame::Row(tables::Armor::kTable, "AlloyBlue"));
    book->ShowItemDesc(armor, false, wingmen.back()->GetComponent<UiRect>());
    CHECK(game.Read("UI_Handbook/Text_Desc")
              .starts_with(Format(Tips::GetShowText(UI_Handbook::kHpTip), armor->GetHpValue(0))));
    book->EquipPageIndex(0);
}
