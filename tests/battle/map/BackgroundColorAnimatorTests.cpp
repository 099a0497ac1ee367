/*
 * Follows one material's grading through two fades and a quiet spell. The fades are started by
 * static calls that reach the component in the scene, so it must be spawned and given its material
 * first.
 */
#include <doctest/doctest.h>

#include "battle/map/BackgroundColorAnimator.h"
#include "engine/render/assets/Material.h"
#include "support/game/TestGame.h"

using doctest::Approx;

TEST_CASE("a background's grading fades to its target in game time, and the next fade starts where that one headed") {
    TestGame game;
    const auto material = std::make_shared<Material>();
    game.Spawn("<Node><BackgroundColorAnimator/></Node>")->GetComponent<BackgroundColorAnimator>()->_material =
        material;
    // A missing property reads as -1, which cannot be taken for a finished fade to 0.
    const auto saturation = [&] { return material->properties.GetFloat("_Saturation").value_or(-1.f); };
    const ModifyValue grey{.Hue = 40.f, .Saturation = 0.f, .MaskColor = kBlack};

    BackgroundColorAnimator::SetValueOfAnimation(grey, 1.f);
    game.RunSeconds(0.5);
    // Saturation goes from 1 to 0 in one second, so half of it is left here.
    CHECK(saturation() == Approx(0.5).epsilon(0.05));
    // The hue jumps at once; only the others fade.
    CHECK(material->properties.GetFloat("_Hue") == 40.f);
    game.RunSeconds(0.6);
    CHECK(saturation() == 0.f);
    CHECK(material->properties.GetColor("_MaskColor") == kBlack);

    BackgroundColorAnimator::SetValueOfAnimation(BackgroundColorAnimator::StandardValue, 2.f);
    game.Step();
    // The tolerance allows for the little that one step of the new fade has already added.
    CHECK(saturation() == Approx(0.f).epsilon(0.02));
    game.RunSeconds(2.1);
    CHECK(saturation() == 1.f);
    CHECK(material->properties.GetFloat("_Temperature") == 5000.f);

    // Nothing runs now, so a material that is changed stays changed.
    material->properties.SetFloat("_Saturation", 3.f);
    game.RunSeconds(0.5);
    CHECK(saturation() == 3.f);
}
