#pragma once

#include "engine/animation/tween/Tween.h"
#include "game/Facets.h"

namespace engine {
class SkeletonGraphic;
}

/// A facet of GameManager: the experience marks and coins that fly across the screen to the HUD.
class HudFlights : public ManagerFacet {
public:
    using Callback = std::function<void()>;

    /// A cubic curve. All but the start are relative to the start.
    struct BezierDataGame {
        static Vec3 Bezierat(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float t);
        void Set(float t);

        Vec3 mStartPosition;
        Vec3 mEndPosition_;
        Vec3 mControlPoint1_;
        Vec3 mControlPoint2_;
        std::function<void(Vec3)> callback_;
        Vec3 mCurState_{0.f};
    };

    Tween StartBezier(Vec3 start, Vec3 end, Vec3 control1, Vec3 control2, float seconds, Ease ease,
                      std::function<void(Vec3)> onStep);

    // A taken gem's mark flies to the experience bar, or to the gem count of endless mode. The gem is pending until
    // it is there, which without a HUD is at once.
    void CreateExpFlyEffectAddToCanvas2(const Node& gem, Callback onArrival);
    void CreateExpFlyEffectAddToCanvas3(const Node& gem, Callback onArrival);
    /// A mark from the plane straight to the target.
    void CreateExpFlyEffectAddToCanvas(const Node& target, Callback onArrival);

    /// Adds the gold to the battle's as its coins reach the counter, in real time. `start` may be empty.
    void ShowBattleGoldCollectEffect(int amount, Handle<Node> start);
    static int CoinIconCount(int amount);

    Handle<SkeletonGraphic> CreateSpineBoxFromPool();

private:
    /// False when there is nowhere to fly.
    bool FlyMark(const Node& gem, Handle<Node> target, const Callback& onArrival);
    Routine StartCoinFly(int amount, Handle<Node> start);
};
