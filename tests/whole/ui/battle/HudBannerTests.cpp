/*
 * Raises the same skill banner twice in one running battle and checks, through its node, that it
 * stands at full opacity and is gone two seconds later.
 */
#include <doctest/doctest.h>

#include "engine/ui/canvas/CanvasGroup.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/PlaneOrders.h"
#include "support/player/Journey.h"

TEST_CASE("the banner of a gained skill is read, goes, and comes back whole for the next skill") {
    Journey game = Journey::InBattle(Journey::Stage{1});
    game.WaitForWave(0);
    plane::SetInvincible(true);
    const Handle<Node> hud = UI_Manager::GetInstance()->GetWindow("UI_InGame");
    REQUIRE(hud);
    const Handle<Node> banner = hud->FindDescendant("Bg_GetSkill");
    REQUIRE(banner);
    // The second pass would catch an alpha or an active flag that the first banner's exit left
    // behind.
    for (int skill = 0; skill < 2; ++skill) {
        CAPTURE(skill);
        UI_Manager::Refresh("GetSkillShow", "Firepower|Upgrades your main weapon.");
        game.RunSeconds(1);
        CHECK(banner->IsActive());
        CHECK(banner->GetComponent<CanvasGroup>()->Alpha() == doctest::Approx(1.f));
        game.RunSeconds(2);
        CHECK_FALSE(banner->IsActive());
    }
}
