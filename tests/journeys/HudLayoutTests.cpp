#include <doctest/doctest.h>

#include "battle/player/health/PlayerHpbar.h"
#include "engine/core/scene/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "engine/text/WorldText.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "support/player/Journey.h"
#include "ui/battle/hud/UI_InGame.h"
#include "ui/menu/tips/UI_Dialog.h"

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

/// The first wave of the first stage, with the battle's hint that a tap speeds it up shown; gives the hint.
Handle<Node> AskForSkipHint(Journey& game) {
    game.WaitForWave(0);
    UI_Manager::Refresh("ShowOrHideInGameSkip", "show");
    game.RunSeconds(0.2);
    const Handle<Node> hint = game.FindAll("UI_InGame/Text_Skip").at(0);
    REQUIRE(hint->IsActive());
    return hint;
}

}  // namespace

TEST_CASE("the hint to speed the battle up lies clear of the plane's hit point bar and its number") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    const Handle<Node> hint = AskForSkipHint(game);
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

TEST_CASE(
    "a story dialogue over the battle hides the battle's hint until it closes, and stands above the skill buttons") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    const Handle<Node> hint = AskForSkipHint(game);
    const auto dialog = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Dialog>(UI_Dialog::NAME);
    REQUIRE(dialog);
    dialog->Init("DialogMsg/0_1_Move_Start");
    game.RunSeconds(0.2);
    // One tap prompt at a time: the dialogue's own.
    CHECK_FALSE(hint->IsActive());
    // The pilot's skill button, in the bottom corner, as a battle with a pilot shows it.
    const Handle<UI_InGame> hud = UI_InGame::Find();
    REQUIRE(hud);
    const Handle<Node> skill = hud->GetNode().FindDescendant("Pilot_Skill");
    REQUIRE(skill);
    skill->SetActive(true);
    game.Step();
    const Rect button = UiRect::Of(*skill).ScreenRect();
    for (const std::string_view side : {"Left", "Right"}) {
        const Handle<Node> box = dialog->GetNode().FindDescendant(side)->FindDescendant("Box");
        REQUIRE(box);
        const Rect drawn = UiRect::Of(*box).ScreenRect();
        INFO(side, ": the box from y ", drawn.y, " to ", drawn.y + drawn.height, ", the skill button from ", button.y,
             " to ", button.y + button.height);
        CHECK_FALSE(drawn.Overlaps(button));
    }
    UI_Manager::GetInstance()->RemoveWindowByObj(Handle<Node>(&dialog->GetNode()));
    game.RunSeconds(0.2);
    CHECK(hint->IsActive());
}
