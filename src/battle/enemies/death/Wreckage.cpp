/*
 * Places the explosions, smoke and ground marks of a death, and drives a wreck's fall with tweens.
 * FallOff looks for ground, lets the body sink on a pivot and ends in Crash, which picks a scorch
 * or a splash by the kind of ground and adds the ground explosion. Effects come from a pool, and
 * most hang below the map's node, so that they scroll along with it. Smaller z is nearer to the
 * camera, so falling means a growing z.
 */
#include "battle/enemies/death/Wreckage.h"

#include "battle/enemies/death/DeathParameters.h"
#include "battle/map/loop/LoopMapSystem.h"
#include "battle/objects/AreaHit.h"
#include "battle/objects/BattleFacts.h"
#include "battle/objects/PooledEffect.h"
#include "data/Tables.h"
#include "data/stages/StageData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/assets/Assets.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/renderers/ProjectedShadow.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/map/EndlessMaps.h"
#include "tables/Stage.h"

namespace {

constexpr int kAirExplosion = 79;
constexpr int kOtherAirExplosion = 80;
constexpr int kGroundExplosion = 81;
constexpr int kGroundLayer = 22;
constexpr int kSpecialGroundLayer = 30;
constexpr float kGroundZ = 1.45f;
constexpr float kScorchSeconds = 7.f;

/// What scrolls with the map, so that an effect stays where it happened. Empty without a map.
Handle<Node> MapNode() {
    // The looping map goes first if it is active, with its slot if it has one and its own node if
    // not. The plain scrolling map is the fallback.
    if (const auto loopMap = BattleFacts::Registered("LoopMapSystem"); loopMap && loopMap->IsActive()) {
        const auto system = loopMap->GetComponent<LoopMapSystem>();
        return system && system->mLoopMapSlot_ ? system->mLoopMapSlot_ : loopMap;
    }
    const Handle<Node> scrollMap = BattleFacts::Registered("ScrollMapNode");
    return scrollMap && scrollMap->IsActive() ? scrollMap : nullptr;
}

/// The nearest to the camera of the grounds under a point.
Handle<Node> GroundUnder(Vec2 point, LayerBits layers) {
    std::array<Handle<Collider2D>, AreaHit::kMaxColliders> found;
    Handle<Node> nearest;
    // The query returns how many colliders it wrote, and the span stops there, since the rest of
    // the array holds empty handles.
    for (const auto& collider : std::span(found).first(Physics2D::OverlapPoint(point, layers, found))) {
        if (!nearest || collider->GetNode().Position().z < nearest->Position().z) nearest = collider->GetNode();
    }
    return nearest;
}

void Explode(int prototype, Vec3 position, Handle<Node> parent, float scale) {
    const Handle<Node> explosion = PooledEffect::Place(PooledEffect::Prototype(prototype), position, parent);
    if (!explosion) return;
    explosion->SetName("Death_boom");
    explosion->SetLocalScale(Vec3(scale));
}

void Scorch(Vec3 position, float size) {
    const Handle<Node> mark = PooledEffect::Place(PooledEffect::Prototype("BoomMark"), position, MapNode());
    if (!mark) return;
    // A random turn keeps marks that lie close together from looking alike.
    mark->SetEuler({0.f, 0.f, static_cast<float>(Random::Range(0, 360))});
    const auto shadow = mark->GetComponentInChildren<ProjectedShadow>();
    shadow->size = size;
    // The mark is pooled and its last fade ended at 0, so without this it could come back
    // invisible.
    shadow->opacity = 1.f;
    shadow->groundZ = std::max(position.z, 0.f);
    // The mark goes back to the pool only when the fade is over, after 7 seconds.
    Tween(mark)
        .Value(1.f, 0.f, kScorchSeconds, [shadow](float opacity) { shadow->opacity = opacity; })
        .SetEase(Ease::eOutSine)
        .OnComplete([mark] { PooledEffect::Store(mark); });
}

void Splash(Vec3 position, int stage) {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    std::string path;
    // Endless mode has its own path, and activity mode has no splash. In other modes the stage
    // must be a row of the table, since the index is used to read a cell. An empty path places
    // nothing.
    if (battle.IsMode(GameModeType::eEndlessMode)) {
        path = Manager<EndlessMaps>().GetEndlessMapSpecialShowPath();
    } else if (!battle.IsMode(GameModeType::eActivityMode) && stage < RowCount(tables::Stage::kTable)) {
        path = Cell(tables::Stage::GroundMark, stage);
    }
    if (!path.empty()) PooledEffect::Place(Assets::LoadPrefab(path), position, MapNode());
}

void Crash(Node& pivot, bool onSpecialGround) {
    const Vec3 position = pivot.Position();
    if (!onSpecialGround) {
        Scorch(position, Random::Range(0.5f, 0.8f));
    } else if (const auto stage = Manager<CurrentBattle>().CurrentStage()) {
        Splash(position, stage->mIndex_);
    }
    // Without a map the explosion hangs below the general effect node.
    const Handle<Node> map = MapNode();
    Explode(kGroundExplosion, position, map ? map : BattleFacts::Registered("EffectNode"), Random::Range(1.f, 1.5f));
}

}  // namespace

void Wreckage::ExplodeInAir(Vec3 position) {
    Explode(Random::Range(0, 100) < 50 ? kAirExplosion : kOtherAirExplosion, position, MapNode(), 1.f);
}

void Wreckage::ExplodeBoss(Node& boss, float seconds) {
    // Half a unit towards the camera, so that the explosion is drawn in front of the boss.
    static constexpr Vec3 kLift{0.f, 0.f, -0.5f};
    const Handle<Node> explosion = PooledEffect::Place(PooledEffect::Prototype("BossExplosionParticle"),
                                                       boss.Position() + kLift, BattleFacts::Registered("EffectNode"));
    if (!explosion) return;
    // The interval does no work itself; it keeps the update running for that time. If the boss is
    // destroyed earlier, the explosion stays at the last position.
    Tween(explosion).AppendInterval(seconds).OnUpdate([explosion, body = Handle<Node>(boss)] {
        if (body) explosion->SetPosition(body->Position() + kLift);
    });
}

void Wreckage::FallOff(Node& body) {
    constexpr float kWobble = 0.15f;
    const Vec3 center = body.Position() + Vec3{Random::Range(-kWobble, kWobble), Random::Range(-kWobble, kWobble), 0.f};
    const Handle<Node> ground = GroundUnder(center, MaskOfLayer(kGroundLayer) | MaskOfLayer(kSpecialGroundLayer));
    // Over open sky there is nothing to crash into, so no pivot or smoke is made.
    if (!ground) return body.Destroy();

    const Handle<Node> pivot = Node::Create("FallOff");
    pivot->SetPosition(center);
    // The pivot carries the spin and the fall, while the body slides to its origin. The body thus
    // starts slightly off the axis, by the random wobble, and closes in on it.
    body.SetParent(pivot);
    const Handle<Node> smoke = PooledEffect::Attach(PooledEffect::Prototype("FX_Airplane_Smoke"), body);

    const auto adjust = body.GetComponentInChildren<EnemyFallOffZPosAdjust>();
    // Subtracting stops the wreck nearer to the camera: ground at 1.45 with an adjustment of 0.2
    // ends the fall at 1.25.
    const float depth = ground->Position().z - (adjust ? adjust->m_PosZAdjust_ : 0.f);
    // The fall takes between 1.25 and 1.75 seconds.
    const float seconds = Random::Range(0.f, 0.5f) + 1.25f;
    const int side = Random::Range(0, 2) == 0 ? -1 : 1;
    const Vec3 spin = kForward * static_cast<float>(side * Random::Range(360, 720));
    Tween(pivot).MoveLocal(body, Vec3(0.f), seconds);
    // The spin ends a little before the fall, whose completion destroys the pivot.
    Tween(pivot).RotateBy(pivot, spin, seconds - 0.05f).SetEase(Ease::eInSine);
    // The kind of ground is read now, so the crash does not depend on the ground still being there
    // after the fall.
    Tween(pivot)
        .Move(pivot, Axis::eZ, depth, seconds)
        .OnComplete([=, special = ground->Layer() == kSpecialGroundLayer] {
            // The order matters. The crash needs the pivot's position, and the smoke hangs on the
            // body below the pivot, so it must be back in the pool before the pivot is destroyed
            // with all that it carries.
            Crash(*pivot, special);
            PooledEffect::Store(smoke);
            pivot->Destroy();
        });
}

void Wreckage::AddBoomMarkObject(Vec3 position, float size) {
    // Only the plain layer is asked for here. Anywhere else the given depth is dropped, and the
    // splash lies at the fixed ground depth.
    if (GroundUnder(position, MaskOfLayer(kGroundLayer))) return Scorch(position, size);
    Splash({position.x, position.y, kGroundZ}, Manager<CurrentBattle>().GetCurrentStageIndex());
}
