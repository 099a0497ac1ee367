/*
 * Opens the expedition reward window once for each difficulty from 0 to 2 and compares the chest's
 * name and the line under it with the English texts expected.
 */
#include <doctest/doctest.h>

#include <string_view>
#include <tuple>

#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "support/game/NewPlayer.h"
#include "ui/modes/expedition/ExpeditionPopUps.h"

TEST_CASE("the chest's window names the difficulty whose caption stands under the chest") {
    NewPlayer game;
    game.Start();
    using Case = std::tuple<int, std::string_view, std::string_view>;
    for (const auto& [difficulty, box, line] :
         {Case{0, "Scout's Chest", "Scouting Run. The enemies match your strength."},
          Case{1, "Surveyor's Chest", "Deep Survey. The enemies are stronger than you."},
          Case{2, "Abyssal Chest", "The Abyss. The enemies are far stronger than you."}}) {
        CAPTURE(difficulty);
        const auto window = UI_Manager::Open<UI_Expedition_Reward>();
        REQUIRE(window);
        // The difficulty reaches the window through this call, so the texts can be read only after
        // it.
        window->OnInit(difficulty);
        CHECK(window->GetNode().FindDescendant("Text_ChestName")->GetComponent<Text>()->GetText() == box);
        CHECK(window->GetNode().FindDescendant("Text_ChestTips")->GetComponent<Text>()->GetText() == line);
        // Each window is removed and given time to go, so that the next difficulty is read from a
        // newly opened one.
        UI_Manager::GetInstance()->RemoveWindowByName(UI_Expedition_Reward::kName, true);
        game.RunSeconds(0.5);
    }
}
