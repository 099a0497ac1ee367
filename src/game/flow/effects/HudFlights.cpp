/*
 * Flies experience marks and coins over the canvas to their HUD targets and settles the
 * bookkeeping when they arrive. Marks follow a curve or a straight line, and coins burst out
 * before they head for the counter. Gold and pending experience are shared through BattleDrops,
 * and they change on arrival. Where a curved mark or a coin cannot fly, the same settlement is
 * made at once, so that the totals still come out right.
 */
#include "game/flow/effects/HudFlights.h"

#include "battle/objects/PooledEffect.h"
#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/render/renderers/TrailRenderer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/effects/ShowCanvas.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/GameSounds.h"
#include "game/state/battle/BattleDrops.h"

namespace {

constexpr int kMarkPrototype = 89;
constexpr float kMarkSeconds = 0.3f;
constexpr float kStraightMarkSeconds = 0.7f;
constexpr float kPixelsPerUnit = 100.f;

constexpr int kGoldPerIcon = 100;
constexpr int kMostIcons = 25;
constexpr int kFewIcons = 5;
constexpr int kMostGoldOfOneIcon = 10;
constexpr int kCoinSpread = 70;
constexpr float kCoinFlightSeconds = 0.8f;

Handle<Node> TakeMark(const Node& over) {
    const Handle<Node> mark = show_canvas::Take(PooledEffect::Prototype(kMarkPrototype), over);
    // A reused mark still has the trail of its last flight, which would otherwise show at the new
    // start.
    if (mark) mark->GetComponentInChildren<TrailRenderer>()->Clear();
    return mark;
}

// Both the arriving coin and the one that cannot fly end here, so each share is added once.
void CreditGold(int gold) {
    Running<BattleDrops>().mPlayerGoldInBattleScene_ += gold;
    Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_GoldPick_String);
    UI_Manager::Refresh("UpdateBattleUI_GoldAndExp");
}

void FlyCoin(int gold, Handle<Node> start) {
    const Handle<Node> origin = Manager<SceneRegistry>().GetRegisterGameObject("BattleGoldStartPos");
    const Handle<Node> counter = show_canvas::CoinCounter();
    const Handle<Node> coin =
        origin && counter ? show_canvas::Take(PooledEffect::Prototype("FlyCoin"), start ? *start : *origin) : nullptr;
    // The registered origin is required even when `start` is given. Without it, the counter or a
    // coin, the gold is credited right away instead of being lost.
    if (!coin) return CreditGold(gold);
    coin->SetLocalScale(Vec3(0.f));

    const Vec3 spread{Random::Range(-kCoinSpread, kCoinSpread), Random::Range(-kCoinSpread, kCoinSpread), 0.f};
    const float seconds = Random::Range(0.3f, 0.7f);
    // The coin grows and scatters for 0.3 to 0.7 seconds and then flies for 0.8, so its gold
    // arrives 1.1 to 1.5 seconds after the launch.
    Tween(coin)
        .Append(Tween(coin).Scale(coin, 1.f, seconds).SetEase(Ease::eOutSine))
        .Join(Tween(coin).MoveLocal(coin, spread, seconds).Relative())
        .Append(
            Tween(coin).MoveLocal(coin, show_canvas::PointOf(*counter), kCoinFlightSeconds).SetEase(Ease::eInOutSine))
        .RealTime()
        .OnComplete([coin, gold] {
            PooledEffect::Store(coin);
            CreditGold(gold);
        });
}

}  // namespace

// Weighs the four points by the cubic Bernstein terms, which add up to 1. At t = 0 it gives a, at
// t = 1 it gives d, and at 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
Vec3 HudFlights::BezierDataGame::Bezierat(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t) {
    const float u = 1.f - t;
    return u * u * u * a + 3.f * t * u * u * b + 3.f * t * t * u * c + t * t * t * d;
}

void HudFlights::BezierDataGame::Set(float t) {
    mCurState_ = mStartPosition + Bezierat(Vec3(0.f), mControlPoint1_, mControlPoint2_, mEndPosition_, t);
    callback_(mCurState_);
}

Tween HudFlights::StartBezier(Vec3 start, Vec3 end, Vec3 control1, Vec3 control2, float seconds, Ease ease,
                              std::function<void(Vec3)> onStep) {
    // The end and the controls are stored as offsets, and Set adds the start back. From 100 to 300
    // the stored end is 200, and at t = 1 the result is 100 + 200 = 300.
    BezierDataGame curve{start, end - start, control1 - start, control2 - start, std::move(onStep)};
    // The tween owns its copy of the curve, which outlives this call. The lambda is mutable
    // because Set writes mCurState_.
    return Tween(&Host()).Value(0.f, 1.f, seconds, [curve](float t) mutable { curve.Set(t); }).SetEase(ease);
}

void HudFlights::CreateExpFlyEffectAddToCanvas2(const Node& gem, Callback onArrival) {
    // When FlyMark returns true, its tween lowers the pending count on arrival, so the lines below
    // must run only on false, or the gem would be counted off twice.
    if (FlyMark(gem, BattleScreen().ExpSlot(), onArrival)) return;
    --Running<BattleDrops>().mWillGetExpCount_;
    Manager<GameSounds>().PlaySoundsFramePath("Sounds/expget", false);
    if (onArrival) onArrival();
}

void HudFlights::CreateExpFlyEffectAddToCanvas3(const Node& gem, Callback onArrival) {
    if (FlyMark(gem, BattleScreen().ExpIcon(), onArrival)) return;
    --Running<BattleDrops>().mWillGetExpCount_;
    if (onArrival) onArrival();
}

bool HudFlights::FlyMark(const Node& gem, Handle<Node> target, const Callback& onArrival) {
    const Handle<Node> mark = target ? TakeMark(gem) : nullptr;
    if (!mark) return false;

    // It dips before it rises.
    const Vec3 from = mark->LocalPosition();
    // One point serves as both controls, which gives it 3/4 of the weight halfway. With a control
    // 200 below and a target 800 above, the mark is then at -150 + 100 = -50, still below its
    // start.
    const Vec3 control = from + Vec3{Random::Range(-200, 200), -Random::Range(100, 300), 0.f};
    const auto place = [mark](Vec3 at) { mark->SetLocalPosition(at); };
    Tween(mark)
        .Append(StartBezier(from, show_canvas::PointOf(*target), control, control, kMarkSeconds, Ease::eUnset, place))
        .SetId(mark)
        .OnComplete([=] {
            // The callback runs while this gem still counts as pending; the count falls last.
            if (onArrival) onArrival();
            const Handle<Node> sparkle = PooledEffect::Prototype("GetExpFlyParticle");
            if (target) PooledEffect::Attach(sparkle, *target, PooledEffect::kInFront, Vec3(kPixelsPerUnit));
            PooledEffect::Store(mark);
            --Running<BattleDrops>().mWillGetExpCount_;
        });
    return true;
}

// Leaves the pending count alone, as no gem is involved. Without a plane or a mark it returns
// without calling `onArrival`.
void HudFlights::CreateExpFlyEffectAddToCanvas(const Node& target, Callback onArrival) {
    const Handle<Node> plane = plane::GetNode();
    const Handle<Node> mark = plane ? TakeMark(*plane) : nullptr;
    if (!mark) return;
    Tween(mark).MoveLocal(mark, show_canvas::PointOf(target), kStraightMarkSeconds).OnComplete([=] {
        if (onArrival) onArrival();
        PooledEffect::Store(mark);
    });
}

// One icon for up to 10 gold, then one for each started hundred, held between 5 and 25: 11 gives
// 5, 501 gives 6, and 2500 or more gives 25. The result is at least 1 even for 0, so StartCoinFly
// can divide by it.
int HudFlights::CoinIconCount(int amount) {
    if (amount <= kMostGoldOfOneIcon) return 1;
    return std::clamp((amount - 1) / kGoldPerIcon + 1, kFewIcons, kMostIcons);
}

void HudFlights::ShowBattleGoldCollectEffect(int amount, Handle<Node> start) {
    Host().StartRoutine(StartCoinFly(amount, start));
}

Routine HudFlights::StartCoinFly(int amount, Handle<Node> start) {
    co_await NextFrame();
    const int icons = CoinIconCount(amount);
    // The last coin also carries the remainder. 1234 gold makes 13 icons: twelve of 94 and a last
    // one of 94 + 12 = 106.
    for (int icon = icons - 1; icon >= 0; --icon) FlyCoin(amount / icons + (icon == 0 ? amount % icons : 0), start);
}

Handle<SkeletonGraphic> HudFlights::CreateSpineBoxFromPool() {
    const Handle<Node> box = PooledEffect::Place(PooledEffect::Prototype("SpineBox"), Vec3(0.f));
    if (!box) return {};
    // The box is reused, so a scale left from earlier use must not carry over.
    box->SetLocalScale(Vec3(1.f));
    return box->GetComponent<SkeletonGraphic>();
}
