/*
 * Flies a plane in a fresh Cockpit for each test, feeds it scripted mouse or touch input or
 * slowing zones, and compares its place, the time scale or its slow rate with worked-out values.
 * Input only takes effect as game time runs, so the length of each run before a check is part of
 * what is tested.
 */
#include "Cockpit.h"
#include "framework/windows/UI_Manager.h"

namespace {

bool Near(Vec2 a, Vec2 b) {
    return glm::distance(a, b) < 0.01f;
}

}  // namespace

TEST_CASE("following the finger, the plane settles above it, within the play area, and mirrored when jammed") {
    Cockpit game;
    Manager<CurrentBattle>().mPlayerControlMode_ = PlayerControlMode::eFollowFinger;
    Player& plane = game.TakeOff();
    // The plane should hover 0.35 units above the finger's world position.
    const Vec2 above = game.WorldOf({500, 400}) + Vec2(0.f, 0.35f);
    InputFeed::MouseDown({500, 400});
    game.RunSeconds(1);
    CHECK(Near(game.PlaceOf(plane), above));

    UI_Manager::Refresh("RefreshPlayerControlTime", "1.5");
    game.RunSeconds(1);
    // Only x changes sign. One second has run of the 1.5 that the message gave, so the mirroring
    // still holds.
    CHECK(Near(game.PlaceOf(plane), {-above.x, above.y}));

    // With this offset and the finger in a corner, the wanted place lies outside the play area, so
    // the result is the limit itself. The run also outlasts the mirroring, which would otherwise
    // turn x positive.
    plane.mPlayerTouchOffset_ = {-1.f, -1.f, 0.f};
    InputFeed::MouseMove({1, 1});
    game.RunSeconds(1.5);
    CHECK(Near(game.PlaceOf(plane), {-1.395f, -0.85f}));
}

TEST_CASE("the plane moves as the finger does, and a second finger takes over without a jump") {
    Cockpit game;
    Player& plane = game.TakeOff();
    InputFeed::TouchDown(1, {200, 300});
    game.RunSeconds(0.5);
    CHECK(Near(game.PlaceOf(plane), {0.f, 0.5f}));

    // The plane keeps its distance to the finger: its start at (0, 0.5) plus the finger's movement
    // in world units.
    const Vec2 moved = Vec2(0.f, 0.5f) + game.WorldOf({300, 400}) - game.WorldOf({200, 300});
    InputFeed::TouchMove(1, {300, 400});
    // The second finger lands far from the first while that is still down, so steering by its
    // absolute place would show as a jump.
    InputFeed::TouchDown(2, {600, 900});
    game.RunSeconds(0.5);
    InputFeed::TouchUp(1, {300, 400});
    game.RunSeconds(0.5);
    CHECK(Near(game.PlaceOf(plane), moved));
}

TEST_CASE("time slows half a second after the finger lifts, and is back when it returns") {
    Cockpit game;
    Manager<CurrentBattle>().mEnableUntouchSlow_ = true;
    game.TakeOff();
    InputFeed::MouseDown({360, 300});
    game.Step(2);
    InputFeed::MouseUp({360, 300});
    game.RunSeconds(0.45);
    CHECK(Time::Scale() == 1.f);
    game.RunSeconds(2);
    CHECK(Time::Scale() == doctest::Approx(0.01));
    InputFeed::MouseDown({360, 300});
    game.RunSeconds(0.3);
    CHECK(Time::Scale() == 1.f);
}

TEST_CASE("the plane is slow until it has left the last of two zones") {
    Cockpit game;
    Player& plane = game.TakeOff();
    const char* zone = R"(<Node><PlayerSlowMoveTrigger slowRate="0.3" radius="1"/></Node>)";
    const Handle<Node> first = game.Spawn(zone), second = game.Spawn(zone);
    game.Step(2);
    // Both zones lie on the same spot, so the remaining one must keep the rate at 0.3.
    first->DestroyNow();
    CHECK(plane.mSlowMoveRate_ == 0.3f);
    // Five units away is well beyond the zone's radius of 1.
    second->SetPosition({5.f, 0.f, 0.f});
    game.Step();
    CHECK(plane.mSlowMoveRate_ == 1.f);
}
