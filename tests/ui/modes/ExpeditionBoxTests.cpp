#include <doctest/doctest.h>

#include <string_view>
#include <tuple>

#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "support/game/NewPlayer.h"
#include "ui/modes/expedition/ExpeditionPopUps.h"

TEST_CASE("the box's window names the difficulty whose caption stands under the box") {
    NewPlayer game;
    game.Start();
    using Case = std::tuple<int, std::string_view, std::string_view>;
    for (const auto& [difficulty, box, line] :
         {Case{0, "Scout's Cache", "Scouting Run: Enemies that match your strength."},
          Case{1, "Surveyor's Cache", "Deep Survey: Enemies that are stronger than you."},
          Case{2, "Abyssal Cache", "The Abyss: Enemies that are far stronger than you."}}) {
        CAPTURE(difficulty);
        const auto window = UI_Manager::Open<UI_Expedition_Reward>();
        REQUIRE(window);
        window->OnInit(difficulty);
        CHECK(window->GetNode().FindDescendant("Text_ChestName")->GetComponent<Text>()->GetText() == box);
        CHECK(window->GetNode().FindDescendant("Text_ChestTips")->GetComponent<Text>()->GetText() == line);
        UI_Manager::GetInstance()->RemoveWindowByName(UI_Expedition_Reward::kName, true);
        game.RunSeconds(0.5);
    }
}
