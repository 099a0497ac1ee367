#pragma once

#include <functional>
#include <vector>

#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/pointer/PointerEvent.h"
#include "framework/Prelude.h"

enum class Layout { kHorizontal = 0, kVertical = 1 };

/// A list for short lists whose items all stay alive: it moves one content panel inside a viewport along one axis, with
/// rubber-band ends, inertia, snapping of the nearest item onto an anchor, timed scrolls to an item or a position, and
/// grow and shrink animations as items come and go. It draws nothing but takes touches over its whole rectangle.
/// Positions are the content panel's anchored position, in the viewport's units.
class TListView final : public Graphic, public DragHandler, public WheelHandler {
public:
    enum class MagneticType { NONE = 0, CENTER = 1, BOTH_END = 2, LEFT = 3, RIGHT = 4, TOP = 5, BOTTOM = 6 };
    enum class ScrollEventType {
        eNone = 0,
        eScrollBegan,
        eAutoScrollBegan,
        eScrolling,
        eAutoScrolling,
        eScrollEnded,
        eAutoScrollEnded,
        eScrollToTop,
        eScrollToBottom,
        eScrollToLeft,
        EscrollToRight,
        eBounceTop,
        eBounceBottom,
        eBounceLeft,
        eBounceRight,
    };
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    using ListViewEvent = Event<Vec2>;
    using RemoveItemEvent = Event<Handle<Node>>;
    using ScrollEvent = Event<ScrollEventType>;

    /// Every auto-scroll advances by this, whatever the frame's length.
    static constexpr float kAutoScrollStep = 0.016f;

    // Items.

    /// A negative index adds at the back, or at the front with `mDefaultAddOnTop_`; a larger one is cut to the count.
    void AddItem(Handle<Node> item, int index = -1);
    bool RemoveItem(Handle<Node> item);
    bool RemoveItem(int index);
    /// Last first; the former count.
    int RemoveAllItems();
    /// From the content's children, in their order.
    void UpdateItems();
    Handle<UiRect> GetItem(int index) const;
    int GetIndex(Handle<UiRect> item) const;
    int ItemCount() const { return static_cast<int>(mItems_.size()); }
    Handle<UiRect> GetCenterItemInCurrentView();
    int GetCenterItemIndexInCurrentView();
    /// The item whose point at `anchor` is nearest the target, in the content's space.
    Handle<UiRect> GetClosestItemToPosition(Vec2 target, Vec2 anchor);
    Handle<UiRect> GetClosestItemToPositionInCurrentView(Vec2 viewRatio, Vec2 itemAnchor);

    // Moving.

    void JumpToItem(int index, Vec2 viewRatio, Vec2 itemAnchor);
    void ScrollToItem(int index, Vec2 viewRatio, Vec2 itemAnchor, float seconds);
    void JumpToDestination(Vec2 position);
    void StartAutoScrollToDestination(Vec2 position, float seconds, bool attenuated);
    void StartAutoScroll(Vec2 movement, float seconds, bool attenuated);
    void StopAutoScroll();
    void StopScroll();
    /// By index: 0 at or before the first, 1 from the count on, else (index + 1) / count.
    void LocateTo(int index);
    void LocateTo(float ratio);
    Vec2 normalizedPosition();
    void SetNormalizedPosition(float value, int axis);
    Vec2 GetInnerContainerPosition() const;
    bool IsOutOfBoundary();
    /// 0 top, 1 bottom, 2 left, 3 right.
    bool IsOutOfBoundaryByDirection(int direction);
    Vec2 CalculateInnerContentOffset(Vec2 move);
    Vec2 CalculateOffset(Vec2 move) { return CalculateInnerContentOffset(move); }
    void ProcessScrollEvent(int direction, bool bounce);
    void RegisterAutoScrollOnThresholdCallback(float progress, std::function<void()> callback);
    void ForceDoLayout(bool immediate);
    bool IsAutoScrolling() const { return _autoScrolling; }
    bool IsDragging() const { return m_Dragging; }

    // Settings.

    Layout layout() const { return m_layout; }
    void SetLayout(Layout layout);
    MagneticType magneticType() const { return m_MagneticType; }
    void SetMagneticType(MagneticType type) { m_MagneticType = type; }
    void SetBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    void SetInertia(bool inertia) { m_Inertia = inertia; }
    void SetAnimationTime(float seconds) { mAnimationTime_ = seconds; }
    void SetAttenuatingScrollMaxItemCount(int count) { _attenuatingAutoScrollItemCount = count; }
    /// Replace the easing of an attenuated auto-scroll, the duration that a fling's speed gives, and the distance
    /// that it scrolls on, for this list alone.
    void AttenuatingAutoScrollFunc(std::function<float(float)> ease) { _autoScrollAttenuateFunc = std::move(ease); }
    void AttenuatingAutoScrollTimeChangeFunc(std::function<float(float)> seconds) {
        _attenuatingAutoScrollTimeFunc = std::move(seconds);
    }
    void AttenuatingDeltaMoveFun(std::function<Vec2(Vec2)> map) { _attenuatingDeltaMoveMapFunc = std::move(map); }
    /// Changes a field and asks for a new layout, only when the value is new.
    template <class T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetDirty() { ForceDoLayout(false); }
    UiRect& viewRect() const { return *m_View; }
    UiRect& content() const { return *m_Content; }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;
    bool TakesWheel(Vec2) const override { return false; }

    ListViewEvent m_OnValueChanged;
    ScrollEvent onScrollEventAction;
    /// Raised for each item that leaves the list; by default it destroys the item.
    RemoveItemEvent RemoveMethod;

    bool ScrollAble = true;
    bool mDefaultAddOnTop_ = false;
    float Movement_Factor = 0.5f;
    float OUT_OF_BOUNDARY_BRAKING_FACTOR = 0.05f;
    float _bounceBacDuration = 1.f;
    float _maxOutOfBoundaryLength_ = 0.f;
    bool m_MagneticAllowedOutOfBoundary = true;
    float _touchTotalTimeThreshold = 0.5f;
    std::function<float(float)> _autoScrollAttenuateFunc = [](float p) { return std::pow(p - 1.f, 5.f) + 1.f; };
    std::function<float(float)> _attenuatingAutoScrollTimeFunc = [](float v) { return std::pow(v / 5.f, 0.25f); };
    std::function<Vec2(Vec2)> _attenuatingDeltaMoveMapFunc = [](Vec2 d) { return d; };

private:
    friend Reflect<TListView>;

    static constexpr int NUMBER_OF_GATHERED_TOUCHES_FOR_MOVE_SPEED = 5;

    void OnCreate() override;
    void LateUpdate() override;
    void Load();
    bool IsActiveList() const;
    void UpdateBounds();
    Vec2 GetHowMuchOutOfBoundary(Vec2 addition = Vec2(0.f));
    Vec2 AnchorOf(MagneticType type) const;
    /// The point of the viewport at that ratio, in the content's space.
    Vec2 ViewPoint(Vec2 ratio) const;
    Vec2 ItemPoint(const UiRect& item, Vec2 anchor) const;
    Vec2 CalculateItemDestination(Vec2 viewRatio, const UiRect& item, Vec2 anchor) const;
    Vec2 OnAxis(Vec2 move) const;
    void SetContentAnchoredPosition(Vec2 position);
    void ScrollInnerContainer(Vec2 move);
    void MoveInnerContainer(Vec2 move, bool bounceBack);
    bool StartBounceBackIfNeed();
    void StartInertiaScroll(Vec2 velocity);
    void StartAttenuatingAutoScroll(Vec2 distance, float seconds);
    void StartMagneticScroll();
    void ProcessAutoScrolling();
    void GatherTouchMove(Vec2 delta);
    void Raise(ScrollEventType type) { onScrollEventAction(type); }
    void RemoveListItem(Handle<Node> item);
    /// Grows a new item along the axis from nothing, over the animation time.
    Routine IEAddItemAnim(Handle<UiRect> item);
    /// Shrinks an item that has left the list, then hands it to RemoveMethod.
    Routine IERemoveItemAnim(Handle<UiRect> item);
    static bool IsZero(Vec2 v) { return std::abs(v.x) <= 0.001f && std::abs(v.y) <= 0.001f; }

    Layout m_layout = Layout::kHorizontal;
    Handle<UiRect> m_View;
    Handle<UiRect> m_Content;
    std::vector<Handle<Node>> mItems_;
    std::vector<Handle<UiRect>> mitemsTransforms_;
    float mAnimationTime_ = 0.f;
    bool m_Inertia = true;
    Vec2 m_PrevPosition{0.f};
    Rect m_PrevContentBounds, m_PrevViewBounds;
    Rect m_ContentBounds, m_ViewBounds;
    bool m_Dragging = false;
    MagneticType m_MagneticType = MagneticType::CENTER;
    int _attenuatingAutoScrollItemCount = -1;
    bool _bounceEnabled = false;
    std::function<void()> _specialAction;
    float _specialThresholdValue = -1.f;
    bool _specialActionIsTrigger = false;
    bool _scrolling = false;
    bool _autoScrolling = false;
    bool _autoScrollAttenuate = false;
    Vec2 _autoScrollStartPosition{0.f};
    Vec2 _autoScrollTargetDelta{0.f};
    float _autoScrollTotalTime = 0.f;
    float _autoScrollAccumulatedTime = 0.f;
    bool _autoScrollCurrentlyOutOfBoundary = false;
    bool _autoScrollBraking = false;
    Vec2 _autoScrollBrakingStartPosition{0.f};
    float _autoScrollStopEpsion = std::numeric_limits<float>::min();
    Vec2 _outOfBoundaryAmount{0.f};
    bool _outOfBoundaryAmountDirty = true;
    std::vector<Vec2> _touchMoveDisplacements;
    std::vector<float> _touchMoveTimeDeltas;
    double _touchMovePreviousTimestamp = 0.0;
};
