/*
 * Follows the motion blur effect through a burst and checks the air distortion that shares its
 * component. A burst passes from showing its images to holding, fading and ending, and the cases
 * read the state and the number of active images at chosen times. The distortion counts requests
 * that arrive as interface messages or direct calls, and its camera draws into a small render
 * target that the material reads.
 */
#include <doctest/doctest.h>

#include "engine/render/Screen.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/MotionBlurEffect.h"
#include "support/game/TestGame.h"

namespace {

// A running game with the effect and its source image. The game is declared first, so it outlives
// the handles to its nodes.
struct Blur {
    Blur() {
        game.Start();
        node = game.Spawn(R"(<Node name="Blur"><MotionBlurEffect srcRawImage="Src" destCanvas="Canvas"/>
  <Node name="Canvas"><Canvas/><Node name="Src"><RawImage/></Node></Node>
</Node>)");
        effect = node->GetComponent<MotionBlurEffect>();
        // The image list is ready only after a step.
        game.Step();
    }
    // Adds up the active flags, so each visible image counts as one.
    int Shown() const {
        int shown = 0;
        for (const Handle<RawImage>& image : effect->mRawImageList_) shown += image->GetNode().IsActiveSelf();
        return shown;
    }

    TestGame game;
    Handle<Node> node;
    Handle<MotionBlurEffect> effect;
};

}  // namespace

TEST_CASE("a burst shows its twenty-one images one after another, holds them, fades them and ends") {
    Blur blur;
    REQUIRE(blur.effect->mRawImageList_.size() == 21);
    CHECK(Manager<SceneRegistry>().GetRegisterGameObject("MotionEffectControl") == blur.node);
    CHECK(blur.Shown() == 0);
    // The three times are for showing, holding and fading.
    blur.effect->ShowEffect(0.3f, 0.5f, 0.5f, blur.node);
    CHECK(blur.effect->IsNeeded());
    blur.game.RunSeconds(0.1);
    // A third of the showing time has passed, so about 7 of the 21 images are visible. One either
    // way allows for frame timing.
    CHECK(blur.Shown() >= 6);
    CHECK(blur.Shown() <= 8);
    blur.game.RunSeconds(0.25);
    // At 0.35 seconds the showing phase of 0.3 is over and the hold has begun.
    CHECK(blur.effect->mMotionState_ == MotionBlurEffect::MotionState::eHold);
    CHECK(blur.Shown() == 21);
    blur.game.RunSeconds(0.5 + 0.5);
    // The time run so far, 1.35 seconds, is just past the total of 1.3. Two more frames let the
    // effect finish its end state.
    blur.game.Step(2);
    CHECK(blur.effect->mMotionState_ == MotionBlurEffect::MotionState::eNone);
    CHECK(blur.Shown() == 0);
    CHECK_FALSE(blur.effect->showEffect_);
}

TEST_CASE("a burst without a focus object does nothing") {
    Blur blur;
    blur.effect->ShowEffect(0.3f, 0.5f, 0.5f, {});
    CHECK(blur.effect->mMotionState_ == MotionBlurEffect::MotionState::eNone);
    CHECK_FALSE(blur.effect->IsNeeded());
}

TEST_CASE("the distortion runs while more effects have asked for it than have let it go") {
    Blur blur;
    blur.effect->mAirDistortionMaterial_ = std::make_shared<Material>();
    CHECK_FALSE(blur.effect->IsDistorting());
    UI_Manager::Refresh("UseAirDistortion", "true");
    UI_Manager::Refresh("UseAirDistortion", "true");
    // Two requests and one release leave one request open, so the distortion goes on.
    UI_Manager::Refresh("UseAirDistortion", "false");
    CHECK(blur.effect->IsDistorting());
    // "off" releases just as "false" does, which brings the count to zero. The direct call below
    // then raises the same count again.
    UI_Manager::Refresh("UseAirDistortion", "off");
    CHECK_FALSE(blur.effect->IsDistorting());
    blur.effect->UseAirDistortion(true);
    CHECK(blur.effect->IsDistorting());
}

TEST_CASE("the distortion camera draws the mask that the distortion reads, 128 pixels wide") {
    TestGame game;
    game.Start();
    const Handle<Node> node = game.Spawn(R"(<Node name="Blur"><MotionBlurEffect airDistortionCamera="Mask"/>
  <Node name="Mask"><Camera/></Node>
</Node>)");
    const Handle<MotionBlurEffect> effect = node->GetComponent<MotionBlurEffect>();
    // The material and the camera must be in place before the step, which creates the mask and
    // connects it to both.
    effect->mAirDistortionMaterial_ = std::make_shared<Material>();
    game.Step();
    const std::shared_ptr<RenderTarget> mask = effect->mAirDistortionCamera_->target;
    REQUIRE(mask);
    CHECK(mask == effect->mAirDistortionRT_);
    CHECK(mask->Width() == 128);
    // Multiplies before dividing: for 720 by 1280 this gives 227, whereas dividing first in whole
    // numbers would give 128.
    CHECK(mask->Height() == 128 * Screen::kHeight / Screen::kWidth);
    const auto* read = effect->mAirDistortionMaterial_->properties.Find("_MaskSoildColor");
    REQUIRE(read);
    CHECK(read->texture == mask);
}
