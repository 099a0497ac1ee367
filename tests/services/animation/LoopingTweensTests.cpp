/*
 * Drives looping fade, tint and scale components through the test engine's clock and compares the
 * sprite or node with the value due at chosen moments. Looped builds one node and holds the
 * component under test disabled, so that a case can fill in its list of steps first; enabling it
 * then starts the loop. A step gives a goal, a duration and a delay, in that order, and disabling
 * the component brings back the starting value.
 */
#include <doctest/doctest.h>

#include "services/animation/LoopingTweens.h"
#include "support/TestEngine.h"

namespace {

template <class Looping>
struct Looped {
    explicit Looped(bool withSprite = true) {
        node = Node::Create("Looped");
        if (withSprite) sprite = node->AddComponent<SpriteRenderer>();
        looping = node->AddComponent<Looping>();
        looping->SetEnabled(false);
    }
    void Start() {
        looping->SetEnabled(true);
        engine.Step();
    }

    TestEngine engine;
    Handle<Node> node;
    Handle<SpriteRenderer> sprite;
    Handle<Looping> looping;
};

}  // namespace

TEST_CASE("a fade waits the delays of all its steps first, then runs its steps in order") {
    Looped<SpriteFade> fade;
    fade.looping->mFadeDatas_ = {{0.f, 0.5f, 0.f}, {1.f, 0.5f, 0.2f}};
    fade.looping->mLoopTime_ = 0;
    fade.Start();
    // The delays add up to 0 + 0.2 s, so at about 0.18 s the alpha has not moved. At about 0.68 s
    // the first step is (0.68 - 0.2) / 0.5 = 96% done, and half a second later the second one is
    // equally far.
    fade.engine.RunSeconds(0.18);
    CHECK(fade.sprite->color.a == doctest::Approx(1.f));
    fade.engine.RunSeconds(0.5);
    CHECK(fade.sprite->color.a == doctest::Approx(0.f).epsilon(0.05));
    fade.engine.RunSeconds(0.5);
    CHECK(fade.sprite->color.a == doctest::Approx(1.f).epsilon(0.05));
}

TEST_CASE("a tint disabled halfway gives back the exact colour that it began with") {
    Looped<SpriteTint> tint;
    const Color start{0.2f, 0.4f, 0.6f, 0.8f};
    tint.sprite->color = start;
    tint.looping->mColorDatas_ = {{kBlack, 1.f, 0.f}};
    tint.Start();
    tint.engine.RunSeconds(0.5);
    // Half of the one-second step to black has run. The restored colour is compared with == and no
    // tolerance, so a rounding error on the way back would fail the case.
    CHECK(tint.looping->CurColor() != start);
    tint.looping->SetEnabled(false);
    CHECK(tint.sprite->color == start);
}

TEST_CASE("an instant first scale step changes only its masked axes, at once") {
    Looped<TransformScale> scale(false);
    scale.node->SetLocalScale(Vec3(1.f, 3.f, 4.f));
    scale.looping->mScaleDataLists_ = {
        {Vec3(2.f), 0.f, 0.f, TransformScale::kX}, {Vec3(5.f), 0.f, 0.f, 0}, {Vec3(2.f), 1.f, 0.f, TransformScale::kY}};
    scale.looping->mLoopTime_ = 0;
    // Enabled without Start, hence without a frame: the first step has no duration and must turn x
    // from 1 into 2 inside SetEnabled itself. The second step has an empty mask, so its 5 may
    // reach no axis.
    scale.looping->SetEnabled(true);
    CHECK(scale.node->LocalScale() == Vec3(2.f, 3.f, 4.f));
    scale.engine.RunSeconds(1.1);
    // A timed step multiplies its goal by the scale that the node had when it was enabled.
    CHECK(scale.node->LocalScale().y == doctest::Approx(6.f));
    scale.looping->SetEnabled(false);
    CHECK(scale.node->LocalScale() == Vec3(1.f, 3.f, 4.f));
}

TEST_CASE("without a sprite, a tint reads black and changes nothing") {
    Looped<SpriteTint> tint(false);
    tint.looping->mColorDatas_ = {{kWhite, 0.5f, 0.f}};
    tint.Start();
    tint.engine.RunSeconds(1);
    CHECK(tint.looping->CurColor() == kBlack);
}
