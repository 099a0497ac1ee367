/*
 * Checks the timing, nesting, control and numeric results of tweens by stepping the engine at 60
 * frames a second. Nearly all cases share a fixture with one node and a string to which callbacks
 * add letters, so a single comparison covers which callbacks ran, how often and in what order.
 * Durations are chosen to end on whole frames, which lets the checks look at the frame before an
 * event and at the frame of the event itself.
 */
#include <doctest/doctest.h>

#include "engine/animation/tween/TweenSystem.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/runtime/Time.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

using namespace engine;
using doctest::Approx;

namespace {

// Built anew for each case. The engine is declared first because the node is created in it, and
// members are destroyed in reverse order, so it also goes last.
struct Stage {
    TestEngine game;
    Handle<Node> node = Node::Create("Target");
    std::string calls;

    float X() const { return node->LocalPosition().x; }
    // The node is both owner and target. The linear ease keeps positions in proportion to time, so
    // the expected values can be worked out by hand.
    Tween MoveX(float to, float seconds) {
        return Tween(node).MoveLocal(node, Axis::eX, to, seconds).SetEase(Ease::eLinear);
    }
    Tween::Callback Note(char letter) {
        return [this, letter] { calls += letter; };
    }
};

class Actor final : public Component {};

}  // namespace

TEST_CASE("eases have their usual shapes") {
    // An unset ease behaves as a quadratic ease-out: 1 - 0.5 * 0.5 = 0.75. Progress may leave the
    // range 0 to 1, as the two "back" eases show.
    const std::tuple<Ease, float, float> cases[] = {
        {Ease::eUnset, 0.5f, 0.75f},         {Ease::eInSine, 0.5f, 0.29289f},      {Ease::eInOutCubic, 0.25f, 0.0625f},
        {Ease::eOutExpo, 0.5f, 0.96875f},    {Ease::eOutBack, 0.5f, 1.0877f},      {Ease::eOutElastic, 0.15f, 1.35355f},
        {Ease::eOutBounce, 0.5f, 0.765625f}, {Ease::eInOutBack, 0.25f, -0.09968f}, {Ease::eFlash, 2.f / 3, 0.f}};
    for (const auto& [ease, time, progress] : cases) CHECK(Eased(ease, time) == Approx(progress).epsilon(1e-4));
}

TEST_CASE_FIXTURE(Stage, "a tween reads its start after its delay and completes on the exact frame") {
    // The delay takes 6 frames and the move 12, so the tween ends on frame 18.
    const Tween tween = MoveX(10, 0.2f).Relative().Delay(0.1f).OnComplete(Note('c'));
    game.Step(3);
    // Moved during the delay. The relative move adds its 10 to this 100 and not to the 0 it was
    // built at.
    node->SetLocalPosition({100, 0, 0});
    game.Step(14);
    CHECK(tween.IsPlaying());
    game.Step();
    CHECK(X() == 110);
    CHECK(calls == "c");
    CHECK_FALSE(tween.IsActive());
}

TEST_CASE_FIXTURE(Stage, "from-mode jumps when it is built, and only a real-time tween runs at time scale 0") {
    Time::SetScale(0);
    const Tween frozen = Tween(node).Scale(node, 2.f, 0.1f);
    // The move waits a second inside the sequence, yet the node jumps to 5 at once and later runs
    // back to 0. RealTime on the sequence also governs the tween inside it.
    Tween(node).AppendInterval(1).Append(MoveX(5, 1).Relative().From()).RealTime();
    CHECK(X() == 5);
    game.RunSeconds(2);
    CHECK(X() == 0);
    CHECK(frozen.IsPlaying());
}

TEST_CASE_FIXTURE(Stage, "an append follows the furthest end, inserts included") {
    const Tween sequence = Tween(node).Append(MoveX(2, 2)).Join(Tween(node).Scale(node, 3.f, 1));
    // Starts at 1 s and lasts 0.5 + 1.5 s, so it ends at 3 s, later than the appended move. The
    // callback appended next therefore lands at 3 s and not at 2 s.
    sequence.Insert(1, Tween(node).AppendInterval(1.5f).Delay(0.5f).OnStart(Note('i')));
    sequence.AppendCallback(Note('e')).InsertCallback(0, Note('s'));
    CHECK(sequence.Duration() == 3);
    game.Step(89);
    // Frame 89 is just before 1.5 s, when the delay of the inserted tween ends and its start is
    // reported.
    CHECK(calls == "s");
    CHECK(node->LocalScale().x == 3);
    game.Step(90);
    CHECK(calls == "si");
    game.Step();
    CHECK(calls == "sie");
}

TEST_CASE_FIXTURE(Stage, "loops of a sequence restart, swing back or add up") {
    // One loop goes from 0 to 1 to 3 in a second. After 1.25 s a restart is at 0.5, a swing back
    // is halfway from 3 to 1, and an incremental loop has added 0.5 to 3. Swinging back passes m
    // once but does not repeat e at the turn, hence "memme".
    const std::tuple<LoopKind, float, float, std::string> cases[] = {{LoopKind::eRestart, 0.5f, 3, "mememe"},
                                                                     {LoopKind::eYoyo, 2, 3, "memme"},
                                                                     {LoopKind::eIncremental, 3.5f, 9, "mememe"}};
    for (const auto& [kind, early, last, heard] : cases) {
        node->SetLocalPosition(Vec3(0));
        calls.clear();
        Tween(node)
            .Append(MoveX(1, 0.5f))
            .AppendCallback(Note('m'))
            .Append(MoveX(3, 0.5f))
            .AppendCallback(Note('e'))
            .Loop(3, kind);
        game.RunSeconds(1.25);
        CHECK(X() == Approx(early));
        game.RunSeconds(2);
        CHECK(X() == Approx(last));
        CHECK(calls == heard);
    }
}

TEST_CASE_FIXTURE(Stage, "tweens are paused, killed and completed by id, owner or target") {
    Tween(node).Append(MoveX(6, 1)).AppendCallback(Note('i')).SetId(node).OnComplete(Note('c'));
    game.Step(10);
    Tweens::WithId(node).Pause();
    game.Step(10);
    CHECK(X() == Approx(1));
    // The move is part of a sequence and is not found by its target. The sequence itself has no
    // target.
    CHECK(Tweens::On(node).Count() == 0);
    // Killing with completion jumps to the end and calls OnComplete, but skips the callback placed
    // inside the sequence, so i is never heard.
    Tweens::OwnedBy(node.Get()).Kill(true);
    CHECK(X() == 6);
    CHECK(calls == "c");

    const Tween again = MoveX(0, 1).SetId(10000).Reusable().OnComplete(Note('d'));
    again.Complete();
    // The second call finds the tween already complete, so d is noted once.
    again.Complete();
    // Restart puts the node back at 6, where the tween began, and the kill on the next line leaves
    // it there.
    again.Restart();
    Tweens::WithId(10000).Kill();
    game.RunSeconds(2);
    CHECK(X() == 6);
    CHECK(calls == "cd");
}

TEST_CASE_FIXTURE(Stage,
                  "a sequence survives a lost target and a throwing callback, but stops at once with its owner") {
    const Handle<Node> other = Node::Create();
    const ExpectedError error("broken");
    // All the callbacks fall at 0.5 s. The lost target and the exception do not hold up the
    // sequence, but once the owner is destroyed neither b nor OnComplete may follow, even within
    // the same frame.
    Tween(node)
        .Append(Tween(node).Scale(other, 2.f, 0.5f))
        .AppendCallback([] { throw std::runtime_error("broken"); })
        .AppendCallback(Note('a'))
        .AppendCallback([&] { node->DestroyNow(); })
        .AppendCallback(Note('b'))
        .OnComplete(Note('c'));
    game.Step(5);
    other->DestroyNow();
    game.RunSeconds(1);
    CHECK(calls == "a");
}

TEST_CASE_FIXTURE(Stage, "a routine goes on when the tween it awaits completes or is killed") {
    node->AddComponent<Actor>()->StartRoutine([&]() -> Routine {
        co_await MoveX(1, 0.5f);
        calls += 'a';
        // Loops for ever, so only the kill below can let the routine go on.
        co_await MoveX(2, 1).Loop(Tween::kForever);
        calls += 'b';
    });
    game.RunSeconds(5);
    CHECK(calls == "a");
    Tweens::On(node).Kill();
    game.Step();
    CHECK(calls == "ab");
}

TEST_CASE_FIXTURE(Stage, "turns take the shortest way, and blendable ones add up") {
    Tween(node).RotateLocal(node, {0, 0, 270}, 1).SetEase(Ease::eLinear);
    game.Step(30);
    // The short way to 270 is 90 degrees backwards, so halfway the angle is -45, read as 315.
    CHECK(node->LocalEuler().z == Approx(315));
    game.Step(30);
    Tween(node).RotateLocalBy(node, {0, 0, 100}, 1);
    Tween(node).RotateBy(node, {0, 0, 20}, 0.5f);
    game.Step(60);
    // Both turns run together and add up: 270 + 100 + 20 = 390, which reads as 30.
    CHECK(node->LocalEuler().z == Approx(30).epsilon(1e-3));
}

TEST_CASE_FIXTURE(Stage, "a shake that does not fade swings out as far as its strength and never farther") {
    constexpr float kStrength = 0.5f;
    Tween(node).ShakePosition(node, Vec3(kStrength), 1, {.vibrato = 10, .fadeOut = false});
    float farthest = 0.f;
    for (int frame = 0; frame < 60; ++frame) {
        game.Step();
        // The strength limits the length of the whole offset, not each axis on its own.
        const float reach = glm::length(node->LocalPosition());
        CHECK(reach <= kStrength * 1.0001f);
        farthest = std::max(farthest, reach);
    }
    // Without this lower bound a shake that hardly moves would pass.
    CHECK(farthest > kStrength * 0.95f);
}

TEST_CASE_FIXTURE(Stage, "a shake of position and rotation in one tween moves as the two joined in a sequence") {
    const Handle<Node> joined = Node::Create("Joined");
    constexpr ShakeOptions kJolts{.vibrato = 20, .fadeOut = true};
    constexpr Vec3 kHome(0, 2, -5);
    for (const Handle<Node>& shaken : {node, joined}) {
        shaken->SetLocalPosition(kHome);
        shaken->SetLocalEuler({-20, 0, 0});
    }
    // Read back instead of reusing -20, as the same turn may be reported as a different angle.
    const Vec3 tilt = joined->LocalEuler();
    int completed = 0;
    Use<TweenSystem>().random = RandomSource(7);
    Tween(node)
        .Append(Tween(node).ShakePosition(node, Vec3(0.2f), 0.4f, kJolts))
        .Join(Tween(node).ShakeRotation(node, Vec3(3), 0.4f, kJolts));
    // The same seed again gives the second tween the same random numbers. This works only if both
    // forms draw them while being built, and position before rotation.
    Use<TweenSystem>().random = RandomSource(7);
    Tween(joined).ShakePositionAndRotation(joined, Vec3(0.2f), Vec3(3), 0.4f, kJolts).OnComplete([&] { ++completed; });
    bool moved = false;
    for (int frame = 0; frame < 30; ++frame) {
        game.Step();
        CAPTURE(frame);
        CHECK(joined->LocalPosition() == node->LocalPosition());
        CHECK(joined->LocalEuler() == node->LocalEuler());
        // Guards against two nodes that agree only because neither of them moves.
        moved = moved || joined->LocalPosition() != kHome || glm::distance(joined->LocalEuler(), tilt) > 0.5f;
    }
    CHECK(moved);
    CHECK(completed == 1);
    CHECK(joined->LocalPosition() == kHome);
    CHECK(glm::distance(joined->LocalEuler(), tilt) < 1e-3f);
}

TEST_CASE_FIXTURE(Stage, "a Bezier path bends, a shake comes home, and a large count is exact") {
    Tween(node).MoveAlong(node, {{0, 4, 0}, {2, 4, 0}, {2, 0, 0}}, 1, Spline::Shape::eBezier).SetEase(Ease::eLinear);
    game.Step(30);
    // The node's position is the start and the three points are two controls and the end. Halfway,
    // the curve weighs them 1, 3, 3, 1 over 8: x = (3 * 2 + 2) / 8 = 1 and y = (3 * 4 + 3 * 4) / 8
    // = 3.
    CHECK(glm::distance(node->Position(), Vec3(1, 3, 0)) < 1e-3f);
    game.Step(30);
    int64_t count = 0;
    // The target is odd and too large for a float, which would round it to 2,000,000,000.
    Tween(node).Count(0, 2'000'000'001, 1, [&](int64_t value) { count = value; });
    Tween(node).ShakePosition(node, {1, 1, 0}, 1);
    game.Step(6);
    CHECK(node->Position() != Vec3(2, 0, 0));
    game.Step(54);
    // Exact equality: the shake must restore the position it began from and leave no rounding
    // error behind.
    CHECK(node->Position() == Vec3(2, 0, 0));
    CHECK(count == 2'000'000'001);
}
