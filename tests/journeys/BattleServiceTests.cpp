/*
 * Tests two helpers of a running battle by calling them directly: the camera's shake and the
 * fading of the skill button.
 */
#include <doctest/doctest.h>

#include "engine/render/Camera.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "game/flow/show/CameraShake.h"
#include "game/flow/show/SkillButtonFade.h"
#include "support/player/Journey.h"

TEST_CASE("shakes that cut each other short leave the camera where the scene has it") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    const Node& camera = Camera::Main()->GetNode();
    const Mat4 pose = camera.LocalToWorld();
    // Each look comes 0.13 s into a half-second shake, so the next call cuts it short. In the
    // third pass the delay of 0.2 s is not yet over, and the camera must be off its pose all the
    // same.
    for (const float delay : {0.f, 0.f, 0.2f}) {
        Manager<CameraShake>().ShakeCamera(0.5f, Vec3(0.2f), 2.f, delay);
        game.RunSeconds(0.13);
        CHECK(camera.LocalToWorld() != pose);
    }
    game.RunSeconds(1);
    // The comparison is exact, so even a small offset left over from a cut shake would fail.
    CHECK(camera.LocalToWorld() == pose);
}

TEST_CASE("the skill button fades while the plane is under it") {
    Journey game = Journey::InBattle(Journey::Stage{0});
    const Vec3 underButton(1.f, 0.5f, 0.f);
    const Handle<CanvasGroup> group = Node::Create()->AddComponent<CanvasGroup>();
    SkillButtonFade& fade = Manager<SkillButtonFade>();
    // The button is a square of 80 pixels around the point. Going up by 0.4 in the world leaves
    // it, which the second check relies on.
    fade.mSkillButtonScreenRect_ = Rect::FromCorners(Vec2(Camera::Main()->WorldToScreen(underButton)) - 40.f,
                                                     Vec2(Camera::Main()->WorldToScreen(underButton)) + 40.f);
    fade.SetSkillCanvasGroup(group);
    const auto alphaAt = [&](Vec3 position) {
        // The fade is gradual, so it gets 60 steps to settle before the alpha is read.
        for (int frame = 0; frame < 60; ++frame) fade.DoPlayerCheckSkillButtonLogic(position, Time::kStep);
        return group->Alpha();
    };
    CHECK(alphaAt(underButton) == doctest::Approx(0.15).epsilon(0.01));
    CHECK(alphaAt(underButton + kUp * 0.4f) > 0.99f);
}
