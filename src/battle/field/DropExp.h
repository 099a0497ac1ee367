#pragma once

#include <optional>

#include "engine/animation/Ease.h"
#include "framework/Prelude.h"

namespace engine {
class Renderer;
class TrailRenderer;
}  // namespace engine

/// An experience gem. It flies to the plane, or, with automatic pick-up off, scatters and waits to be fetched.
/// A player's very first gem always waits, under a tip.
class DropExp final : public Component {
public:
    /// Only a floating gem moves by itself and can be taken.
    enum class Status { eNone, eFloating, eFling };

    /// The coloured gem is the one that a skill added to the wave.
    void Init(Vec3 position, bool isChangeColor);
    /// While the player has yet to see a first gem, draws the letters of its tip's words on a thread of their own, so
    /// that the kill that drops it only places them. For the stage's opening.
    static void DrawLessonAhead();

    Status mCurStatus_ = Status::eNone;

private:
    friend Reflect<DropExp>;

    void OnCreate() override;
    void Update() override;
    void OnDisable() override { RemoveTip(); }
    Vec3 ChooseRestingPoint() const;
    void Scatter();
    void Sway();
    void StartHoming();
    void Take();
    void SetTrail(bool on);
    void Teach();
    void PlaceTip();
    void KeepWordsClear();
    static bool CoversHud(const Rect& words);
    void RemoveTip();

    float mRotateSpeed_ = 360.f;
    Vec3 mRotateAxis_ = kForward;
    Ease mEase1_ = Ease::eUnset;
    float mRadius_ = 0.1512f;
    /// Shown at the plane when the gem is taken.
    Handle<Node> mEffect_;
    Handle<Renderer> mRenderer_;
    Handle<TrailRenderer> mTrail_;

    Handle<Node> mTargetTransform_;
    Handle<Node> teachTips_;
    /// Where the tip's words stand above the gem, as its template has them; whether they went under it.
    std::optional<Vec3> mWordsAbove_;
    bool mWordsBelow_ = false;
    bool mIsAutoPickup_ = false;
    bool mIsFirstTeachTag_ = false;
    /// The sway's phase in degrees, its step each frame, and the rise that goes with it.
    int angleTime = 90;
    int angleAdd = 1;
    float moveSpeed_ = 0.0036f;
};
