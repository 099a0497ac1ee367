/*
 * Opens the ball window for several lists of bonus planes and compares its row with the order and
 * look that each should have. For each list the test sets the ids, opens the window, reads the
 * picture's name and the greying from each cell, and sets them against IconOf and the roster
 * before closing the window again.
 */
#include <doctest/doctest.h>

#include "data/hangar/PlayerPlaneData.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "framework/ui/display/UI_Gray.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/HitBallPass.h"
#include "game/state/Roster.h"
#include "support/game/NewPlayer.h"
#include "ui/modes/ball/UI_BattingMaster.h"

namespace {

/// The name of the picture that the bonus row shows for a plane.
std::string IconOf(int plane) {
    // An id that is missing from the roster throws here.
    const PlayerPlaneData& data = *Running<Roster>().GetAllPlaneDataDic().at(plane);
    std::string name;
    // The callback fills a local by reference and the name is returned straight after, so this
    // relies on the sprite being handed over before the getter returns.
    const auto keep = [&name](std::shared_ptr<Sprite> sprite) {
        if (sprite) name = sprite->name;
    };
    data.mGotTag_ ? data.GetUnLockedIcon(keep) : data.GetLockedIcon(keep);
    return name;
}

}  // namespace

TEST_CASE("the ball window shows the first bonus plane in its cell, and the others after it in reverse order") {
    NewPlayer game;
    game.Start();
    // Each pair holds the ids as set and as shown: in 4, 1, 6, 3 the 4 keeps its place and the
    // rest turn round to 3, 6, 1.
    for (const auto& [bonus, shown] : {std::pair<std::vector<int>, std::vector<int>>{{4, 1, 6, 3}, {4, 3, 6, 1}},
                                       {{7, 2, 9}, {7, 9, 2}},
                                       {{5}, {5}},
                                       {{4, 0}, {4, 0}}}) {
        CAPTURE(bonus);
        // Set before the window opens, since the window is what lays out the row.
        Manager<HitBallPass>().mHB_BonusPlaneIDs_ = bonus;
        const auto window =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_BattingMaster>(UI_BattingMaster::kName);
        REQUIRE(window);
        game.RunSeconds(0.5);
        const Handle<Node> row = window->GetNode().FindDescendant("SpecialFighterItem")->Parent();
        std::vector<std::string> icons, expected;
        std::vector<bool> greyed, lacked;
        for (const Handle<Node>& cell : row->Children()) {
            // Children of the row without this component are not plane cells and would shift the
            // lists.
            if (!cell->GetComponent<SpecialFighterItemSAComponent>()) continue;
            const auto& sprite = cell->FindDescendant("Icon_Plane")->GetComponent<Image>()->GetSprite();
            // A missing picture is kept as an empty name, so the later cells stay in step with the
            // expected list.
            icons.push_back(sprite ? sprite->name : "");
            const auto grey = cell->FindDescendant("Bg_Unlocked")->GetComponent<UI_Gray>();
            greyed.push_back(grey && grey->IsGray());
        }
        for (const int plane : shown) {
            expected.push_back(IconOf(plane));
            lacked.push_back(!Running<Roster>().GetAllPlaneDataDic().at(plane)->mGotTag_);
        }
        // Comparing joined text checks number and order at once and prints both rows on a failure.
        CHECK(Join(icons, ", ") == Join(expected, ", "));
        // A plane that the player owns is never greyed, whichever plane came before it.
        CHECK(greyed == lacked);
        UI_Manager::GetInstance()->RemoveWindowByName(UI_BattingMaster::kName, true);
        game.RunSeconds(0.5);
    }
}
