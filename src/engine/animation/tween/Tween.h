#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/animation/Spline.h"
#include "engine/core/base/Curve.h"
#include "engine/core/scene/Node.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Motion;
class SpriteRenderer;
class TweenState;

enum class Axis { eX, eY, eZ };
enum class LoopKind {
    eRestart,
    /// Every second pass runs backwards.
    eYoyo,
    /// Each pass goes on from where the last one ended.
    eIncremental,
};

/// A tag by which Tweens::WithId finds tweens again: a text, a number or a scene object.
struct TweenId {
    TweenId() = default;
    TweenId(std::string name) : name(std::move(name)) {}
    TweenId(const char* name) : name(name) {}
    TweenId(int number) : name(std::to_string(number)) {}
    TweenId(const Object& tag) : object(tag.Id()) {}
    TweenId(const Object* tag) : object(tag->Id()) {}
    template <class T>
    TweenId(const Handle<T>& tag) : object(tag.Id()) {}

    bool operator==(const TweenId&) const = default;

    std::string name;
    ObjectId object;
};

struct ShakeOptions {
    /// Jolts a second.
    int vibrato = 10;
    /// By how many degrees a jolt may stray from going straight back.
    float randomness = 90.f;
    bool fadeOut = true;
};

/// A change over time. It plays by itself from the frame in which it is made, and ends with its owner or its target.
/// Say what it changes, once, or else make it a sequence of others; then add options:
///
///     co_await Tween(this).Fade(Group, 1.f, 0.2f);
///     mPulse_ = Tween(this).Scale(Icon, 1.2f, 0.4f).SetEase(Ease::eInOutSine).Loop(Tween::kForever, LoopKind::eYoyo);
///     Tween(this).Append(Tween(this).MoveLocal(Card, top, 0.3f)).AppendInterval(1.f).AppendCallback([this] { Close();
///     });
///
/// This is a cheap handle. Every call is safe on an empty one and on a tween that has ended.
class Tween {
public:
    using Callback = std::function<void()>;
    enum class InnerCallbacks { eSkip, eRun };
    static constexpr int kForever = -1;

    Tween() = default;
    /// With a null owner it lasts across scenes, so its callbacks must capture nothing that can go away.
    explicit Tween(const Object* owner);
    template <class T>
    explicit Tween(const Handle<T>& owner) : Tween(owner.Id(), true) {}

    // What changes. A start value is read when the tween begins, after its delay.

    Tween Value(std::function<float()> get, std::function<void(float)> set, float to, float seconds) const;
    Tween Value(float from, float to, float seconds, std::function<void(float)> set) const;
    Tween Value(Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> set) const;
    Tween Value(Color from, Color to, float seconds, std::function<void(Color)> set) const;
    /// Through whole numbers.
    Tween Count(int64_t from, int64_t to, float seconds, std::function<void(int64_t)> set) const;

    Tween Move(Handle<Node> node, Vec3 to, float seconds) const;
    Tween Move(Handle<Node> node, Axis axis, float to, float seconds) const;
    Tween MoveLocal(Handle<Node> node, Vec3 to, float seconds) const;
    Tween MoveLocal(Handle<Node> node, Axis axis, float to, float seconds) const;
    /// The anchored position of a node of the UI.
    Tween MoveAnchored(Handle<Node> node, Vec2 to, float seconds) const;
    Tween MoveAnchored(Handle<Node> node, Axis axis, float to, float seconds) const;
    Tween Resize(Handle<Node> node, Vec2 toSizeDelta, float seconds) const;
    /// From where the node is, through the points.
    Tween MoveAlong(Handle<Node> node, std::vector<Vec3> points, float seconds, Spline::Shape shape = {}) const;
    Tween MoveLocalAlong(Handle<Node> node, std::vector<Vec3> points, float seconds, Spline::Shape shape = {}) const;

    /// To Euler angles by the shortest way; a relative turn goes as far as it says.
    Tween Rotate(Handle<Node> node, Vec3 to, float seconds) const;
    Tween RotateLocal(Handle<Node> node, Vec3 to, float seconds) const;
    /// Adds a turn to whatever else turns the node meanwhile.
    Tween RotateBy(Handle<Node> node, Vec3 degrees, float seconds) const;
    Tween RotateLocalBy(Handle<Node> node, Vec3 degrees, float seconds) const;

    Tween Scale(Handle<Node> node, Vec3 to, float seconds) const;
    Tween Scale(Handle<Node> node, float to, float seconds) const { return Scale(node, Vec3(to), seconds); }
    Tween Scale(Handle<Node> node, Axis axis, float to, float seconds) const;

    /// These five end where they began. A punch swings to the offset and dies away.
    Tween ShakePosition(Handle<Node> node, Vec3 strength, float seconds, ShakeOptions options = {}) const;
    Tween ShakeRotation(Handle<Node> node, Vec3 strength, float seconds, ShakeOptions options = {}) const;
    /// The two shakes above from the same start, their swings drawn in that order, as one tween and not a sequence
    /// of three.
    Tween ShakePositionAndRotation(Handle<Node> node, Vec3 strength, Vec3 degrees, float seconds,
                                   ShakeOptions options = {}) const;
    Tween PunchPosition(Handle<Node> node, Vec3 offset, float seconds, int vibrato = 10) const;
    Tween PunchScale(Handle<Node> node, Vec3 offset, float seconds, int vibrato = 10) const;

    Tween Fade(Handle<CanvasGroup> group, float to, float seconds) const;
    Tween Fade(Handle<Graphic> graphic, float to, float seconds) const;
    Tween Fade(Handle<SpriteRenderer> sprite, float to, float seconds) const;
    Tween Tint(Handle<Graphic> graphic, Color to, float seconds) const;
    Tween Tint(Handle<SpriteRenderer> sprite, Color to, float seconds) const;

    // A sequence. A part must be complete with its options when it is placed: its delay becomes its offset, it runs
    // on the sequence's clock, and an endless one plays once. An empty handle places nothing.

    /// After everything placed so far.
    Tween Append(const Tween& part) const;
    /// Together with the last thing appended.
    Tween Join(const Tween& part) const;
    Tween Insert(float at, const Tween& part) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(Callback callback) const;
    Tween InsertCallback(float at, Callback callback) const;

    // Options.

    Tween SetEase(Ease ease) const;
    /// The curve's whole span is stretched over the duration.
    Tween SetEase(Curve curve) const;
    Tween Delay(float seconds) const;
    /// Any negative count is for ever; 0 plays once.
    Tween Loop(int count, LoopKind kind = LoopKind::eRestart) const;
    /// The goal is an offset from the start value.
    Tween Relative(bool relative = true) const;
    /// Jumps to the goal at once, and goes back to the present value. Call it after Relative.
    Tween From() const;
    /// Only whole numbers are written.
    Tween Snap(bool snap = true) const;
    /// Ignores the time scale.
    Tween RealTime(bool realTime = true) const;
    Tween SetId(TweenId id) const;
    /// Stays after its end, so that it can be restarted.
    Tween Reusable() const;
    /// Each of these adds a listener.
    Tween OnStart(Callback callback) const;
    Tween OnUpdate(Callback callback) const;
    Tween OnComplete(Callback callback) const;

    // Control. A part of a sequence answers to none of these.

    Tween Pause() const;
    Tween Resume() const;
    /// Back to the start value, and through the delay again.
    void Restart() const;
    /// Jumps to the end and tells the OnComplete listeners. An endless tween has no end, and plays on.
    void Complete(InnerCallbacks inner = InnerCallbacks::eSkip) const;
    /// Stops for good: where it is, or after completing.
    void Kill(bool complete = false) const;

    /// Not killed, and not yet over unless it is reusable.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    /// With all loops, without the delay; one pass of an endless tween.
    float Duration() const;
    explicit operator bool() const { return IsActive(); }

    /// Waits until it completes or is killed.
    Wait operator co_await() const;

private:
    friend class Tweens;

    Tween(ObjectId owner, bool owned);
    explicit Tween(std::shared_ptr<TweenState> state) : mState_(std::move(state)) {}

    /// Hands the motion to the tween, which ends with `target` and is found by `node`.
    Tween Drive(ObjectId target, ObjectId node, float seconds, std::unique_ptr<Motion> motion) const;
    Tween Drive(Handle<Node> node, float seconds, std::unique_ptr<Motion> motion) const;
    Tween Drive(Handle<Component> component, float seconds, std::unique_ptr<Motion> motion) const;
    Tween Drive(float seconds, std::unique_ptr<Motion> motion) const;

    std::shared_ptr<TweenState> mState_;
};

}  // namespace engine
