#include <doctest/doctest.h>

#include "battle/player/health/PlayerHpbar.h"
#include "engine/core/scene/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "engine/text/WorldText.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "support/player/Journey.h"

namespace {

/// The screen box round a world box, as the main camera shows it.
Rect OnScreen(const Bounds& bounds) {
    const Handle<Camera> camera = Camera::Main();
    REQUIRE(camera);
    Bounds screen;
    for (const float x : {bounds.min.x, bounds.max.x})
        for (const float y : {bounds.min.y, bounds.max.y})
            for (const float z : {bounds.min.z, bounds.max.z}) screen.Include(camera->WorldToScreen({x, y, z}));
    return Rect::FromCorners(Vec2(screen.min), Vec2(screen.max));
}

}  // namespace

TEST_CASE("the hint to speed the battle up lies clear of the plane's hit point bar and its number") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    game.WaitForWave(0);
    UI_Manager::Refresh("ShowOrHideInGameSkip", "show");
    game.RunSeconds(0.2);
    const Handle<Node> hint = game.FindAll("UI_InGame/Text_Skip").at(0);
    REQUIRE(hint->IsActive());
    // The words shrink to stay in their box, in every language, so the box is what must stay clear.
    const Rect words = UiRect::Of(*hint).ScreenRect();
    const std::vector<Handle<PlayerHpbar>> bars = Scenes::FindAll<PlayerHpbar>();
    REQUIRE(bars.size() == 1);
    const PlayerHpbar& bar = *bars[0];
    const std::optional<Bounds> back = bar.mHpBg->WorldBounds();
    REQUIRE(back);
    const Rect drawn = OnScreen(*back);
    INFO("the hint from y ", words.y, " to ", words.y + words.height, ", the bar from ", drawn.y, " to ",
         drawn.y + drawn.height);
    CHECK_FALSE(words.Overlaps(drawn));
    // The number hangs under the bar, its letters about 30 pixels high round its node.
    const Vec3 number = Camera::Main()->WorldToScreen(bar.mHpText->GetNode().Position());
    const Rect figure{number.x - 40.f, number.y - 20.f, 80.f, 40.f};
    INFO("the number at y ", number.y);
    CHECK_FALSE(words.Overlaps(figure));
}
