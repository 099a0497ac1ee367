#include <doctest/doctest.h>

#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/text/Text.h"
#include "support/game/TestGame.h"

// The tabs of the events hub: the red dot sits on a tab's top right corner, its glyph on the left, and the name
// between.
TEST_CASE("a tab of the events hub keeps its name clear of its red dot and its glyph") {
    TestGame game;
    game.Start();
    const std::pair<const char*, const char*> tabs[] = {
        {"Menu/Vip/LoyaltyCard_Item", "Text_LoyaltyCard"},
        {"Menu/Activities/DailyGift_Item", "Text_DailyGift"},
        {"Menu/Activities/FreeRewards_Item", "Text_FreeRewards_Pack"},
        {"Menu/Offers/Monthly_Pack_Item", "Text_Monthly_Pack"},
        {"Menu/Offers/Levelup_Item", "Text_Levelup"},
        {"Menu/SignIn/DailyReward_Item", "Text_Options"},
        {"Menu/Vip/Vip_Item", "Text_Vip"},
    };
    for (const auto& [path, label] : tabs) {
        CAPTURE(std::string(path));
        const Handle<Node> board = game.Spawn(
            fmt::format(R"xml(<Node name="Board"><Canvas/><Include path="{}" name="Tab"/></Node>)xml", path));
        Node& tab = *board->Find("Tab");
        tab.SetActive(true);
        // Its own component sets the dot as it starts; here everything shows.
        game.Step();
        for (const Handle<UiRect>& part : tab.GetComponentsInChildren<UiRect>(Search::eIncludeInactive))
            part->GetNode().SetActive(true);
        game.Step();
        const Rect name = tab.FindDescendant(label)->GetComponent<UiRect>()->ScreenRect();
        for (Node* mark = tab.FirstChild(); mark; mark = mark->NextSibling()) {
            if (mark->Name().starts_with("Red_Dot"))
                CHECK_FALSE(mark->GetComponent<UiRect>()->ScreenRect().Overlaps(name));
        }
        for (const Handle<UiRect>& part : tab.GetComponentsInChildren<UiRect>()) {
            if (!part->GetNode().Name().starts_with("Icon")) continue;
            CHECK_FALSE(part->ScreenRect().Overlaps(name));
        }
        board->Destroy();
    }
}
