#pragma once

#include <array>
#include <concepts>
#include <optional>
#include <string_view>

#include "engine/core/base/Geometry.h"
#include "engine/core/data/TypeInfo.h"
#include "engine/core/scene/Node.h"
#include "engine/ui/canvas/Anchors.h"

namespace engine {

/// Gives a node a rectangle that is anchored in its parent's. The node's origin is the rectangle's pivot, so moving
/// the node and setting the anchored position are two ways to do the same. It can be measured in a template too.
class UiRect final : public Component {
public:
    /// The node's rectangle. One that has none gets one that fills its parent.
    static UiRect& Of(Node& node);

    const Anchors& GetAnchors() const { return mAnchor_; }
    /// These two keep the anchored position and the size delta, and so may move the rectangle.
    void SetAnchors(Anchors anchors);
    void SetPivot(Vec2 pivot);
    Vec2 Pivot() const { return mPivot_.value_or(mAnchor_.Middle()); }

    /// From the anchors to the pivot.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    void SetAnchoredPosition(UiAxis axis, float position);
    /// How much larger the rectangle is than the space between its anchors: its size, unless it stretches.
    Vec2 SizeDelta() const;
    void SetSizeDelta(Vec2 delta);

    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    /// These set the real size, whatever the anchors are.
    void SetSize(Vec2 size);
    void SetSize(UiAxis axis, float size);
    void SetWidth(float width) { SetSize(eAxisX, width); }
    void SetHeight(float height) { SetSize(eAxisY, height); }

    /// From the lower-left anchor to that corner, and from the upper-right anchor to that one.
    Vec2 OffsetMin() const { return AnchoredPosition() - SizeDelta() * Pivot(); }
    Vec2 OffsetMax() const { return OffsetMin() + SizeDelta(); }
    void SetOffsets(Vec2 min, Vec2 max);
    /// Anchors one axis to the parent's left or top edge, with the rectangle starting that far from it.
    void PlaceFromStart(UiAxis axis, float distance, float size);
    /// Makes the changes as one: the children and the widgets hear of the new size once, at the end, and not of the
    /// sizes passed through on the way.
    template <std::invocable Changes>
    void ChangeAtOnce(Changes&& changes) {
        const std::optional<Rect> before = mRect_;
        {
            const struct Held {
                int& count;
                explicit Held(int& held) : count(++held) {}
                ~Held() { --count; }
            } held(mChangesHeld_);
            changes();
        }
        if (mChangesHeld_ == 0 && mRect_ != before) AnnounceResize();
    }

    /// In the node's own space.
    Rect LocalRect() const;
    /// Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;
    /// The upright box round this rectangle in another node's space.
    Rect BoundsIn(const Node& space) const;

    /// Where the ray meets the rectangle's plane, in the node's space; nothing if it does not.
    std::optional<Vec2> RayToLocal(const Ray& ray) const;

    // These look through the camera of the rectangle's canvas.

    /// The upright box round the rectangle, in screen pixels.
    Rect ScreenRect() const;
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;
    /// The edges count as inside.
    bool ContainsScreenPoint(Vec2 screenPoint) const;

private:
    friend Reflect<UiRect>;

    /// The anchored position, with what is needed to notice that the node was moved directly.
    struct Placement {
        Vec2 offset{0.f};
        /// The anchor point in the parent's space, and the local position that the node was given for it.
        Vec2 origin{0.f};
        std::optional<Vec2> given;

        static Placement Parse(std::string_view text);
    };

    void OnCreate() override { Attach(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { Attach(); }

    void Attach();
    /// The screen's, round the origin, when no ancestor has a rectangle.
    Rect ParentRect() const;
    Vec2 AnchorSpan() const { return ParentRect().Size() * (mAnchor_.max - mAnchor_.min); }
    Vec2 AnchorOrigin() const;
    /// Brings the stored position and size up to date, before either is changed.
    void Absorb();
    void Apply();
    void AnnounceResize();

    Anchors mAnchor_;
    /// The middle of the anchors unless it is set.
    std::optional<Vec2> mPivot_;
    Placement mAt_;
    Vec2 mSize_{0.f};
    /// Only as written in content: Absorb turns it into position and size.
    Insets mMargin_;
    /// Known from creation on.
    std::optional<Rect> mRect_;
    /// While ChangeAtOnce runs, a new size is not announced.
    int mChangesHeld_ = 0;
};

}  // namespace engine
