/*
 * Makes the ships of a wave from its formation records. OnCreate goes through the records, and
 * AddShip works out each ship's route, gets the ship from ShipsAhead, and sets its start and its
 * delay. FlyIn then gives ships with a route a small timeline of their own. ShipsOf repeats the
 * counting of OnCreate without making anything, so the two have to change together.
 */
#include "battle/waves/WaveFormations.h"

#include "battle/enemies/Enemy.h"
#include "battle/waves/ShipsAhead.h"
#include "battle/waves/WaveController.h"
#include "data/scene/EnemyInfomation.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/animation/timeline/Tracks.h"
#include "engine/core/data/Register.h"
#include "engine/physics/Physics3D.h"

namespace {

constexpr float kNoseDown = -90.f;
constexpr LayerBits kGroundLayers = MaskOfLayer(22) | MaskOfLayer(30);
constexpr float kGroundReach = 3.f;
constexpr float kLevelSeconds = 0.3f;

/// The flight, during which the ship's weapons and AI are held.
std::shared_ptr<Timeline> Entrance(const Formation& formation, std::vector<Vec3> points) {
    const auto path = std::make_shared<PathTrack>();
    PathSpan& flight = path->clips.emplace_back();
    flight.duration = formation.seconds;
    flight.points = std::move(points);
    flight.ease = formation.ease;
    if (formation.turns) flight.nose = kNoseDown;

    const auto cues = std::make_shared<EventTrack>();
    cues->events = {{.time = 0.f, .name = "ControlAllBulletEmitter", .argument = "0"},
                    {.time = formation.seconds, .name = "ControlAISystem", .argument = "1"},
                    {.time = formation.seconds, .name = "ControlAllBulletEmitter", .argument = "1"}};

    const auto timeline = std::make_shared<Timeline>();
    timeline->tracks = {path, cues};
    return timeline;
}

void FlyIn(Enemy& enemy, const Formation& formation, std::vector<Vec3> points) {
    // It plays when the ship shows up, and stops with it when it is frozen.
    const Handle<TimelineDirector> director = enemy.GetNode().GetOrAddComponent<TimelineDirector>();
    director->SetTimeline(Entrance(formation, std::move(points)));
    enemy.mTimelineDirector_ = director;
    if (!formation.turns) return;
    director->OnStopped.Add(&enemy, [&enemy] {
        // Turns a ship that flew nose first back to zero rotation, unless it no longer runs when
        // its director stops.
        if (enemy.IsRunning()) Tween(&enemy).RotateLocal(enemy.GetNode(), Vec3(0.f), kLevelSeconds);
    });
}

}  // namespace

// The terms add up, and those left at 0 drop out. With a count of 4 and a step of (2, 0),
// fromMiddle runs -1.5, -0.5, 0.5, 1.5 and x runs -3, -1, 1, 3; a bend of (0, 1) lifts the outer
// two by 1.5 and the inner two by 0.5. On a ring, index 0 sits at the top and index 1 of 4 at the
// right.
Vec2 Formation::PlaceOf(int index) const {
    const float fromMiddle = index - (count - 1) * 0.5f;
    const float angle = 2.f * kPi * index / count;
    return at + step * fromMiddle + bend * std::abs(fromMiddle) + ring * Vec2(std::sin(angle), std::cos(angle));
}

int WaveFormations::ShipsOf(const Node& ship) const {
    int count = 0;
    for (const Formation& formation : mFormations_) {
        if (formation.ship.Get() == &ship) count += formation.count * (formation.mirrored ? 2 : 1);
    }
    return count;
}

void WaveFormations::OnCreate() {
    for (const Formation& formation : mFormations_) {
        const float side = formation.flipped ? -1.f : 1.f;
        for (int index = 0; index < formation.count; ++index) {
            AddShip(formation, index, side);
            if (formation.mirrored) AddShip(formation, index, -side);
        }
    }
    // Lists the children now that the ships exist, whichever of the two components was created
    // first.
    GetComponent<WaveController>()->CheckAndAddEnemy();
}

void WaveFormations::AddShip(const Formation& formation, int index, float side) {
    const Vec2 place = formation.PlaceOf(index);
    std::vector<Vec3> points;
    const auto pass = [&](Vec2 point) { points.emplace_back(point.x * side, point.y, 0.f); };
    // For a place of (1, 3) and a point of (0, 5), abreast passes (1, 8), while in file each ship
    // passes (0, 5). The side is applied to the sum, so offsets are mirrored too.
    for (const Vec2 point : formation.via) pass(formation.abreast ? place + point : point);
    // The place always comes last, so points is never empty: back() is the place, and front()
    // equals it when there is no route.
    pass(place);

    const Handle<Node> ship = ShipsAhead::Make(*formation.ship, GetNode());
    ship->SetLocalPosition(points.front());
    // With a delay of 1 and a gap of 0.5, index 2 gets 2 seconds. A mirrored twin shares the index
    // and so the time.
    ship->GetComponent<EnemyInfomation>()->activedTimer = formation.delay + formation.gap * index;
    Enemy& enemy = *ship->GetComponent<Enemy>();
    // The same wave is flown over land and in space, where a wreck has nothing to fall onto.
    if (Physics3D::Raycast({points.back()}, kGroundReach, kGroundLayers)) enemy.mCanShowFallOffEffect_ = true;
    // Moves the points away, so it has to follow the uses of front() and back().
    if (!formation.via.empty()) FlyIn(enemy, formation, std::move(points));
}

REGISTER_RECORD(Formation, ship, count, at, step, bend, ring, mirrored, flipped, delay, gap, via, abreast, seconds,
                ease, turns);
REGISTER_CLASS(WaveFormations, Component, mFormations_);
