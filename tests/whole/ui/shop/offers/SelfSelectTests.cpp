/*
 * Tests the window in which the player picks one reward out of three. The fixture opens it on a
 * given index and records in chosen what the window hands back. The tests then tap cells and
 * buttons and compare the window's current index with that record, and the last one measures the
 * card's layout.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "framework/windows/UI_Manager.h"
#include "support/Screenshot.h"
#include "support/UiChecks.h"
#include "ui/shop/offers/UI_SelfSelectRewards.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

struct SelfSelect : InHangar {
    // Hides the hangar's own Open inside the fixture. An index of -1 opens the window with nothing
    // chosen.
    Handle<UI_SelfSelectRewards> Open(int selected) {
        const auto window =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_SelfSelectRewards>(UI_SelfSelectRewards::kName);
        // The order of this list fixes the indices: 0 and 1 are equipment, 2 is the pair of epic
        // keys. The callback writes into the fixture, which therefore has to outlive the window's
        // use of it.
        window->SetData(
            {BaseItemData::CreateBaseItem<BaseEquipmentData>(2, 3),
             BaseItemData::CreateBaseItem<BaseEquipmentData>(3, 3), ItemData::Create(ItemType::eKeyEpic, 2)},
            "Boost Pack", [this](int index) { chosen.push_back(index); }, selected);
        game.RunSeconds(0.6);
        return window;
    }
    static bool Shown(std::string_view name) { return !Journey::FindAll(name).empty(); }
    std::vector<int> chosen;
};

}  // namespace

TEST_CASE_FIXTURE(SelfSelect,
                  "a reward is chosen by its cell and handed back once on Confirm; with none chosen only "
                  "the dark confirm shows") {
    const auto window = Open(-1);
    CHECK(Shown("UI_SelfSelectRewards/Btn_Confirm_Dis"));
    CHECK_FALSE(Shown("UI_SelfSelectRewards/Btn_Confirm"));
    CHECK(Shown("UI_SelfSelectRewards/ImgAdd"));
    CHECK_FALSE(Shown("UI_SelfSelectRewards/Bg_Selected"));
    const auto cells = Journey::FindAll("SelfSelectItem");
    REQUIRE(cells.size() == 3);
    // All three cells share one name, so the third gets its own for Tap to find it.
    cells[2]->SetName("Third");
    game.Tap("Third");
    game.RunSeconds(0.2);
    CHECK(window->mCurSelectedIndex == 2);
    CHECK(Journey::FindAll("Bg_Selected").size() == 1);
    CHECK(window->Text_Num->GetText() == "x2");
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("SelfSelect");
    game.Tap("UI_SelfSelectRewards/Btn_Confirm");
    game.RunSeconds(0.3);
    // Compares the whole list, so a second call of the callback would fail as much as a wrong
    // index.
    CHECK(chosen == std::vector<int>{2});
    CHECK_FALSE(game.IsOpen("UI_SelfSelectRewards"));
}

TEST_CASE_FIXTURE(SelfSelect,
                  "opened on a choice it shows it; an unreadable index selects the first; Cancel hands "
                  "nothing back") {
    const auto window = Open(1);
    CHECK(Journey::FindAll("Bg_Selected").size() == 1);
    CHECK(Shown("UI_SelfSelectRewards/ImgEquip"));
    // The event carries its index as text, and "x" is no number. The window was opened on 1, so a
    // result of 0 shows that the choice really moved.
    UI_Manager::Refresh("SelfSelectRewards_Select_Index", "x");
    CHECK(window->mCurSelectedIndex == 0);
    game.Tap("UI_SelfSelectRewards/Btn_Cancel");
    game.RunSeconds(0.3);
    CHECK(chosen.empty());
    CHECK_FALSE(game.IsOpen("UI_SelfSelectRewards"));
}

TEST_CASE_FIXTURE(SelfSelect, "the card ends below the one row of three choices, with Confirm inside it") {
    // A cell and the grid's padding as the prefab lays them out.
    constexpr float kCell = 136.f, kPadding = 16.f;
    const auto window = Open(2);
    const Handle<Node> root(&window->GetNode());
    CAPTURE(OnScreen(root, "Scroll_View"));
    // One row comes to 136 + 2 * 16 = 168, with a tolerance of about 1.7. A second row would add
    // at least another 136.
    CHECK(Named<UiRect>(root, "Scroll_View").ScreenRect().height ==
          doctest::Approx(kCell + 2 * kPadding).epsilon(0.01));
    const Rect frame = Named<UiRect>(root, "Panel").ScreenRect();
    const Rect confirm = Named<UiRect>(root, "Btn_Confirm").ScreenRect();
    CHECK(frame.height < 800.f);
    CHECK(confirm.y > frame.y);
    CHECK(confirm.y + confirm.height < frame.y + frame.height);
}
