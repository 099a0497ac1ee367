/*
 * Runs a list that scrolls along one axis: it keeps the items, has them laid out in a content rect
 * inside a viewport, and moves that content by drag, fling, snap or timed scroll. Drags and jumps
 * go straight to MoveInnerContainer; flings, snaps and bounces are first turned into a target by
 * StartAutoScroll and then played one step per LateUpdate. The cached view and content bounds,
 * both in the viewport's space, decide what is out of bounds, so they have to be refreshed after
 * the content moves or changes size.
 */
#include "ui/widgets/scroll/TListView.h"

#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/layout/LineLayout.h"
#include "engine/ui/layout/SizeFitter.h"

namespace {

// The root is left out because the distances are only compared with each other.
float SquaredDistance(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

void TListView::OnCreate() {
    Graphic::OnCreate();
    // Removed items end up here, whether they left at once or after the shrinking animation; this
    // listener is what destroys them.
    RemoveMethod.Add(this, [](Handle<Node> item) {
        if (item) item->Destroy();
    });
    Load();
}

void TListView::Load() {
    // Fully transparent, yet still a hit target, so that drags starting between the items reach
    // the list too.
    SetColor({1.f, 1.f, 1.f, 0.f});
    SetHitTarget(true);
    Node& own = GetNode();
    if (!m_View) {
        const Handle<Node> found = own.Find("ViewPort");
        // A node is created only when none has the name. One that exists without a UiRect leaves
        // m_View null, and loading stops below.
        m_View = found ? found->GetComponent<UiRect>() : nullptr;
        if (!found) {
            // A viewport of its own fills the list.
            m_View = Node::Create("ViewPort", own)->AddComponent<UiRect>();
            m_View->SetAnchors(Anchors::Stretch());
            m_View->SetSizeDelta(Vec2(0.f));
        }
    }
    if (!m_View) return;
    if (!m_Content) {
        const Handle<Node> found = m_View->GetNode().Find("Content");
        m_Content = found ? found->GetComponent<UiRect>() : nullptr;
        if (!found) m_Content = Node::Create("Content", m_View->GetNode())->AddComponent<UiRect>();
    }
    if (!m_Content) return;
    Node& content = m_Content->GetNode();
    if (m_layout == Layout::kHorizontal && !content.GetComponent<RowLayout>()) content.AddComponent<RowLayout>();
    if (m_layout == Layout::kVertical && !content.GetComponent<ColumnLayout>()) content.AddComponent<ColumnLayout>();
    // The content takes its preferred size along the list, so it grows and shrinks with the items,
    // and keeps its own size across it.
    const Handle<SizeFitter> fitter = content.GetOrAddComponent<SizeFitter>();
    fitter->SetMode(eAxisX, m_layout == Layout::kHorizontal ? FitMode::ePreferred : FitMode::eFree);
    fitter->SetMode(eAxisY, m_layout == Layout::kVertical ? FitMode::ePreferred : FitMode::eFree);
    // Read before the anchors change and put back afterwards, since a rect's size can depend on
    // its anchors. With anchors and pivot both at the lower left corner, the anchored position is
    // simply the offset of the content's corner from the viewport's.
    const Vec2 size = m_Content->Size();
    m_Content->SetAnchors(Anchors::At({0.f, 0.f}));
    m_Content->SetPivot({0.f, 0.f});
    m_Content->SetSize(size);
    m_Content->SetAnchoredPosition({0.f, 0.f});
    UpdateItems();
}

bool TListView::IsActiveList() const {
    return IsEnabled() && GetNode().IsActive() && m_Content;
}

void TListView::SetLayout(Layout layout) {
    SetProperty(m_layout, layout);
}

// Items.

void TListView::UpdateItems() {
    // Both lists are rebuilt together and children without a UiRect are left out of both, so one
    // index means the same item in each. Whatever adds or removes an item has to keep them in
    // step.
    mItems_.clear();
    mitemsTransforms_.clear();
    if (!m_Content) return;
    for (const Handle<Node>& child : m_Content->GetNode().Children()) {
        if (const auto rect = child->GetComponent<UiRect>()) {
            mItems_.push_back(child);
            mitemsTransforms_.push_back(rect);
        }
    }
}

// A negative index means the default end, chosen by mDefaultAddOnTop_, and one past the end is cut
// to the end. An item without a UiRect is ignored, as it could have no place in mitemsTransforms_.
void TListView::AddItem(Handle<Node> item, int index) {
    const Handle<UiRect> rect = item ? item->GetComponent<UiRect>() : nullptr;
    if (!rect || !m_Content) return;
    item->SetParent(m_Content->GetNode(), Keep::eLocal);
    if (index < 0) {
        index = mDefaultAddOnTop_ ? 0 : ItemCount();
    } else if (index > ItemCount()) {
        index = ItemCount();
        Log::Warning("ListView.AddItem()：给定索引超出ListView元素数量，被自动裁剪为【{}】。", index);
    }
    mItems_.insert(mItems_.begin() + index, item);
    mitemsTransforms_.insert(mitemsTransforms_.begin() + index, rect);
    item->SetSiblingIndex(index);
    // The layout has to run first: UpdateBounds reads the content size that it produces, and the
    // animation below takes the item's present size as the one to grow to.
    Layouts::RebuildNow(m_Content->GetNode());
    UpdateBounds();
    if (mAnimationTime_ > 0.f) StartRoutine(IEAddItemAnim(rect), "IEAddItemAnim");
}

bool TListView::RemoveItem(Handle<Node> item) {
    const auto found = std::ranges::find(mItems_, item);
    if (found == mItems_.end()) return false;
    // Taken before the erase, which invalidates the iterator; the second list still needs the
    // position.
    const auto at = found - mItems_.begin();
    mItems_.erase(found);
    mitemsTransforms_.erase(mitemsTransforms_.begin() + at);
    if (m_Content) Layouts::RebuildNow(m_Content->GetNode());
    UpdateBounds();
    RemoveListItem(item);
    return true;
}

bool TListView::RemoveItem(int index) {
    if (index < 0 || index >= ItemCount()) {
        Log::Warning("ListView.RemoveListItem()：没有索引为【{}】的元素，移除失败。", index);
        return false;
    }
    // A copy of the handle, because the list's own entry is gone before RemoveListItem needs the
    // item.
    const Handle<Node> item = mItems_[index];
    mItems_.erase(mItems_.begin() + index);
    mitemsTransforms_.erase(mitemsTransforms_.begin() + index);
    RemoveListItem(item);
    return true;
}

int TListView::RemoveAllItems() {
    const int count = ItemCount();
    // Going from the back keeps the remaining indices valid and spares moving the later entries at
    // each erase.
    for (int index = count - 1; index >= 0; --index) {
        const Handle<Node> item = mItems_[index];
        mItems_.erase(mItems_.begin() + index);
        mitemsTransforms_.erase(mitemsTransforms_.begin() + index);
        RemoveListItem(item);
    }
    return count;
}

// Finishes the removal of an item that the caller has already taken out of both lists. With an
// animation time set, detaching and RemoveMethod wait for the end of IERemoveItemAnim; otherwise
// both happen here.
void TListView::RemoveListItem(Handle<Node> item) {
    const Handle<UiRect> rect = item ? item->GetComponent<UiRect>() : nullptr;
    if (mAnimationTime_ > 0.f && rect) {
        StartRoutine(IERemoveItemAnim(rect));
        return;
    }
    // Detached before RemoveMethod runs, so the listeners get an item that is no longer under the
    // content. A null item is passed on as well, which is why the listener in OnCreate tests it.
    if (item) item->SetParent(nullptr, Keep::eLocal);
    RemoveMethod(item);
}

// Grows the item along the list from nothing to its full length, in scale for what is seen and in
// size for the room it takes. Callers start it only with a positive mAnimationTime_, which it
// divides by.
Routine TListView::IEAddItemAnim(Handle<UiRect> item) {
    const UiAxis axis = m_layout == Layout::kHorizontal ? eAxisX : eAxisY;
    const float length = item->Size()[axis];
    Vec3 scale(1.f);
    scale[axis] = 0.f;
    item->SetSize(axis, 0.f);
    item->GetNode().SetLocalScale(scale);
    // The handle is tested again after each wait, since the item may be destroyed between two
    // frames.
    for (float elapsed = 0.f; elapsed < mAnimationTime_ && item;) {
        elapsed += Time::Delta();
        const float t = elapsed / mAnimationTime_;
        scale[axis] = t;
        item->GetNode().SetLocalScale(scale);
        item->SetSize(axis, t * length);
        co_await NextFrame();
    }
    if (!item) co_return;
    // The last step can overshoot: with 0.2 s and frames of 0.15 s, t goes 0.75, then 1.5. The
    // exact scale and length are therefore set once more at the end.
    scale[axis] = 1.f;
    item->GetNode().SetLocalScale(scale);
    item->SetSize(axis, length);
}

// Shrinks the item along the list, then detaches it and calls RemoveMethod just as RemoveListItem
// does without animation. The item is in neither list meanwhile, so ItemCount() and GetIndex()
// already leave it out.
Routine TListView::IERemoveItemAnim(Handle<UiRect> item) {
    const UiAxis axis = m_layout == Layout::kHorizontal ? eAxisX : eAxisY;
    const float length = item->Size()[axis];
    Vec3 scale(1.f);
    for (float elapsed = 0.f; elapsed < mAnimationTime_ && item;) {
        elapsed += Time::Delta();
        const float t = 1.f - elapsed / mAnimationTime_;
        scale[axis] = t;
        item->GetNode().SetLocalScale(scale);
        item->SetSize(axis, t * length);
        co_await NextFrame();
    }
    // If the item was destroyed during the animation, nothing is left to detach and RemoveMethod
    // is not called.
    if (!item) co_return;
    item->GetNode().SetParent(nullptr, Keep::eLocal);
    RemoveMethod(item->GetNode());
}

// Null for an index out of range, so JumpToItem and ScrollToItem can pass on whatever they get,
// even the -1 that GetIndex returns for an unknown item.
Handle<UiRect> TListView::GetItem(int index) const {
    return index < 0 || index >= ItemCount() ? nullptr : mitemsTransforms_[index];
}

int TListView::GetIndex(Handle<UiRect> item) const {
    if (!item) return -1;
    const auto found = std::ranges::find(mitemsTransforms_, item);
    return found == mitemsTransforms_.end() ? -1 : static_cast<int>(found - mitemsTransforms_.begin());
}

// The point of an item at the given share of its box, in the content's space: a box from 100 to
// 300 with an anchor of 0.5 gives 200.
Vec2 TListView::ItemPoint(const UiRect& item, Vec2 anchor) const {
    const Rect box = item.BoundsIn(m_Content->GetNode());
    return box.Min() + box.Size() * anchor;
}

// The point of the viewport at the given ratio, measured from the content's lower left corner so
// that it compares with ItemPoint. With a view from 0 to 600 and the content starting at -300, the
// middle is 300 + 300 = 600.
Vec2 TListView::ViewPoint(Vec2 ratio) const {
    const Rect view = m_View->LocalRect();
    const Rect content = m_Content->BoundsIn(m_View->GetNode());
    return view.Min() + view.Size() * ratio - content.Min();
}

Handle<UiRect> TListView::GetClosestItemToPosition(Vec2 target, Vec2 anchor) {
    if (mitemsTransforms_.empty() || !m_Content) return nullptr;
    const auto distance = [&](int index) {
        const Handle<UiRect>& item = mitemsTransforms_[index];
        // An item whose rect is gone counts as lying at the origin of the content.
        return SquaredDistance(item ? ItemPoint(*item, anchor) : Vec2(0.f), target);
    };
    // The distances fall and then rise along a row of items, so halving the range finds the least.
    int first = 0;
    int last = ItemCount() - 1;
    float firstDistance = distance(first);
    float lastDistance = distance(last);
    // With centres at 50, 150, 250, 350 and 450 and a target of 260, the last is nearer than the
    // first, so first becomes 2; then the first is nearer, so last becomes 3, and item 2 wins.
    // This holds only while the items lie in list order.
    while (last - first > 1) {
        const int middle = (first + last) / 2;
        const float middleDistance = distance(middle);
        if (firstDistance <= lastDistance) {
            last = middle;
            lastDistance = middleDistance;
        } else {
            first = middle;
            firstDistance = middleDistance;
        }
    }
    return mitemsTransforms_[firstDistance <= lastDistance ? first : last];
}

Handle<UiRect> TListView::GetClosestItemToPositionInCurrentView(Vec2 viewRatio, Vec2 itemAnchor) {
    if (!m_View || !m_Content) return nullptr;
    return GetClosestItemToPosition(ViewPoint(viewRatio), itemAnchor);
}

Handle<UiRect> TListView::GetCenterItemInCurrentView() {
    return GetClosestItemToPositionInCurrentView({0.5f, 0.5f}, {0.5f, 0.5f});
}

int TListView::GetCenterItemIndexInCurrentView() {
    // An empty list gives -1, as does a list without a viewport or content, because GetIndex turns
    // null into -1.
    return ItemCount() == 0 ? -1 : GetIndex(GetCenterItemInCurrentView());
}

// Bounds.

void TListView::UpdateBounds() {
    // Everything that tests the boundary reads these two cached rects and not the live ones, so a
    // move or a new layout has to be followed by this call.
    if (!m_View || !m_Content) return;
    m_ViewBounds = m_View->LocalRect();
    Rect content = m_Content->BoundsIn(m_View->GetNode());
    // A content smaller than the view counts as the view's size.
    const Vec2 pivot = m_Content->Pivot();
    for (const UiAxis axis : {eAxisX, eAxisY}) {
        const float view = m_ViewBounds.Size()[axis];
        const float own = content.Size()[axis];
        if (own >= view) continue;
        // Widens the rect about its pivot, which stays in place. A content of 200 at 0 with pivot
        // 0 in a view of 600 gets the centre 100 + 400 * 0.5 = 300, so it spans 0 to 600 and a
        // short list at rest is not out of bounds.
        const float centre = content.Center()[axis] - (view - own) * (pivot[axis] - 0.5f);
        if (axis == eAxisX) {
            content.x = centre - view / 2.f;
            content.width = view;
        } else {
            content.y = centre - view / 2.f;
            content.height = view;
        }
    }
    m_ContentBounds = content;
}

// Returns the move that would bring the content back within bounds, as if it had first moved by
// addition; zero means in bounds. With a view from 0 to 600, a content starting at 40 gives -40,
// and one ending at 500 gives 100.
Vec2 TListView::GetHowMuchOutOfBoundary(Vec2 addition) {
    // Only the amount for the present position is cached, and the functions here that move the
    // content mark it dirty.
    const bool cached = addition == Vec2(0.f) && !_outOfBoundaryAmountDirty;
    Vec2 amount{0.f};
    const Vec2 viewMin = m_ViewBounds.Min(), viewMax = m_ViewBounds.Max();
    const Vec2 contentMin = m_ContentBounds.Min() + addition, contentMax = m_ContentBounds.Max() + addition;
    const bool magnetic = m_MagneticAllowedOutOfBoundary && !mItems_.empty() && m_MagneticType != MagneticType::NONE &&
                          m_MagneticType != MagneticType::BOTH_END;
    if (cached) {
        amount = _outOfBoundaryAmount;
    } else if (!magnetic) {
        for (const UiAxis axis : {eAxisX, eAxisY}) {
            if (viewMin[axis] < contentMin[axis]) {
                amount[axis] = viewMin[axis] - contentMin[axis];
            } else if (viewMax[axis] > contentMax[axis]) {
                amount[axis] = viewMax[axis] - contentMax[axis];
            }
        }
    } else {
        // Widen the ends so that the first and last items can reach the anchor.
        const Vec2 s = m_Content->Size();
        const Vec2 f = mitemsTransforms_.front() ? mitemsTransforms_.front()->Size() : Vec2(0.f);
        const Vec2 l = mitemsTransforms_.back() ? mitemsTransforms_.back()->Size() : Vec2(0.f);
        Vec2 lead{0.f}, trail{0.f};
        switch (m_MagneticType) {
            case MagneticType::CENTER:
                lead = (s - f) / 2.f, trail = (s - l) / 2.f;
                break;
            case MagneticType::LEFT:
            case MagneticType::TOP:
                trail = s - l;
                break;
            case MagneticType::RIGHT:
                lead = s - f;
                break;
            case MagneticType::BOTTOM:
                trail = s - f;
                break;
            default:
                break;
        }
        // lead loosens the limit at the left and top ends, trail the one at the right and bottom
        // ends. The sign of the result stays as in the plain case.
        if (contentMin.x > viewMin.x + lead.x) {
            amount.x = viewMin.x + lead.x - contentMin.x;
        } else if (contentMax.x < viewMax.x - trail.x) {
            amount.x = viewMax.x - trail.x - contentMax.x;
        }
        if (contentMax.y < viewMax.y - lead.y) {
            amount.y = viewMax.y - lead.y - contentMax.y;
        } else if (contentMin.y > viewMin.y + trail.y) {
            amount.y = viewMin.y + trail.y - contentMin.y;
        }
    }
    // The other axis never moves, so it is never out of bounds.
    amount = OnAxis(amount);
    // Stored before the allowance below is taken off, so that a cached amount has it taken off
    // once per call, just like a fresh one.
    if (addition == Vec2(0.f) && !cached) {
        _outOfBoundaryAmount = amount;
        _outOfBoundaryAmountDirty = false;
    }
    // Being out by up to the allowance counts as in bounds, and beyond it only the excess is
    // returned: with 30 allowed, -50 becomes -20 and -25 becomes 0.
    if (magnetic && _maxOutOfBoundaryLength_ > 0.f) {
        for (const UiAxis axis : {eAxisX, eAxisY}) {
            const float size = std::abs(amount[axis]);
            amount[axis] = size <= _maxOutOfBoundaryLength_
                               ? 0.f
                               : amount[axis] - std::copysign(_maxOutOfBoundaryLength_, amount[axis]);
        }
    }
    return amount;
}

bool TListView::IsOutOfBoundary() {
    return !IsZero(GetHowMuchOutOfBoundary());
}

// Directions are 0 top, 1 bottom, 2 left and 3 right, the order of kBounces. A gap at the top
// needs an upward correction, hence the positive y; a gap at the left needs a negative x.
bool TListView::IsOutOfBoundaryByDirection(int direction) {
    const Vec2 amount = GetHowMuchOutOfBoundary();
    switch (direction) {
        case 0:
            return amount.y > 0.f;
        case 1:
            return amount.y < 0.f;
        case 2:
            return amount.x < 0.f;
        case 3:
            return amount.x > 0.f;
        default:
            return false;
    }
}

// The correction that the content would need after the move, along the list only. Unlike
// GetHowMuchOutOfBoundary it knows no magnetic widening or allowance, and it ignores gaps of up to
// 0.001.
Vec2 TListView::CalculateInnerContentOffset(Vec2 move) {
    Vec2 offset{0.f};
    const Vec2 contentMin = m_ContentBounds.Min() + move, contentMax = m_ContentBounds.Max() + move;
    if (m_layout == Layout::kHorizontal) {
        if (m_ViewBounds.Min().x - contentMin.x < -0.001f) {
            offset.x = m_ViewBounds.Min().x - contentMin.x;
        } else if (m_ViewBounds.Max().x - contentMax.x > 0.001f) {
            offset.x = m_ViewBounds.Max().x - contentMax.x;
        }
    } else {
        if (m_ViewBounds.Max().y - contentMax.y > 0.001f) {
            offset.y = m_ViewBounds.Max().y - contentMax.y;
        } else if (m_ViewBounds.Min().y - contentMin.y < -0.001f) {
            offset.y = m_ViewBounds.Min().y - contentMin.y;
        }
    }
    return offset;
}

// Drops the part of a move that goes across the list.
Vec2 TListView::OnAxis(Vec2 move) const {
    return m_layout == Layout::kHorizontal ? Vec2(move.x, 0.f) : Vec2(0.f, move.y);
}

// Moving.

Vec2 TListView::GetInnerContainerPosition() const {
    return m_Content ? m_Content->AnchoredPosition() : Vec2(0.f);
}

void TListView::SetContentAnchoredPosition(Vec2 position) {
    const Vec2 current = m_Content->AnchoredPosition();
    if (m_layout == Layout::kHorizontal) {
        position.y = current.y;
    } else {
        position.x = current.x;
    }
    // Without a real change no bounds are refreshed and no bounce events are raised.
    if (position == current) return;
    m_Content->SetAnchoredPosition(position);
    // Has to come before the direction tests below, which would otherwise answer from the amount
    // of the old position.
    _outOfBoundaryAmountDirty = true;
    UpdateBounds();
    if (!_bounceEnabled) return;
    constexpr ScrollEventType kBounces[] = {ScrollEventType::eBounceTop, ScrollEventType::eBounceBottom,
                                            ScrollEventType::eBounceLeft, ScrollEventType::eBounceRight};
    // Raised on every move that leaves the content past an end, not only on the first one.
    for (int direction = 0; direction < 4; ++direction)
        if (IsOutOfBoundaryByDirection(direction)) Raise(kBounces[direction]);
}

void TListView::MoveInnerContainer(Vec2 move, bool bounceBack) {
    SetContentAnchoredPosition(GetInnerContainerPosition() + OnAxis(move));
    // Called for its side effect: it fills the cached amount for the new position.
    GetHowMuchOutOfBoundary();
    if (_bounceEnabled && bounceBack) StartBounceBackIfNeed();
}

void TListView::ScrollInnerContainer(Vec2 move) {
    move = OnAxis(move);
    if (_bounceEnabled) {
        // Past an end the content follows the finger at half its pace.
        const Vec2 out = GetHowMuchOutOfBoundary();
        if (std::abs(out.x) > 0.001f) move.x *= 0.5f;
        if (std::abs(out.y) > 0.001f) move.y *= 0.5f;
    } else {
        // Cuts the move so that it ends at the boundary. With the content's left edge 20 before
        // the view's, a move of 50 would overshoot by 30, so the correction is -30 and 20 remains.
        move = OnAxis(move + GetHowMuchOutOfBoundary(move));
    }
    // Copied before the move, because MoveInnerContainer refreshes the cached bounds and the tests
    // below add the move themselves.
    const Vec2 viewMin = m_ViewBounds.Min(), viewMax = m_ViewBounds.Max();
    const Vec2 contentMin = m_ContentBounds.Min(), contentMax = m_ContentBounds.Max();
    const bool top = move.y > 0.f && contentMin.y + move.y <= viewMin.y;
    const bool bottom = move.y < 0.f && contentMax.y + move.y >= viewMax.y;
    const bool left = move.x > 0.f && contentMin.x + move.x >= viewMin.x;
    const bool right = move.x < 0.f && contentMax.x + move.x <= viewMax.x;
    // No bounce back while the finger still holds the content; OnEndDrag starts it.
    MoveInnerContainer(move, false);
    if (move != Vec2(0.f)) {
        // Raised only for the first move of a drag, as _scrolling stays set until the drag ends or
        // StopScroll is called.
        if (!_scrolling) Raise(ScrollEventType::eScrollBegan);
        _scrolling = true;
        Raise(ScrollEventType::eScrolling);
    }
    if (top) Raise(ScrollEventType::eScrollToTop);
    if (bottom) Raise(ScrollEventType::eScrollToBottom);
    if (left) Raise(ScrollEventType::eScrollToLeft);
    if (right) Raise(ScrollEventType::EscrollToRight);
}

// The out-of-bounds amount is already the way back, so it serves as the movement. The result tells
// OnEndDrag whether a bounce has started and the fling must be left out.
bool TListView::StartBounceBackIfNeed() {
    if (!_bounceEnabled) return false;
    const Vec2 amount = GetHowMuchOutOfBoundary();
    if (IsZero(amount)) return false;
    StartAutoScroll(amount, _bounceBacDuration, true);
    return true;
}

void TListView::StartAutoScrollToDestination(Vec2 position, float seconds, bool attenuated) {
    StartAutoScroll(position - GetInnerContainerPosition(), seconds, attenuated);
}

// Sets up a scroll by a relative movement that ProcessAutoScrolling then plays. A scroll already
// running is replaced from where the content is now, without eAutoScrollEnded being raised for it.
void TListView::StartAutoScroll(Vec2 movement, float seconds, bool attenuated) {
    const Vec2 target = OnAxis(movement);
    _autoScrolling = true;
    _autoScrollAttenuate = attenuated;
    _autoScrollStartPosition = GetInnerContainerPosition();
    _autoScrollTargetDelta = target;
    _autoScrollTotalTime = seconds;
    _autoScrollAccumulatedTime = 0.f;
    _autoScrollBraking = false;
    _autoScrollBrakingStartPosition = Vec2(0.f);
    _autoScrollCurrentlyOutOfBoundary = false;
    // Arms the threshold callback again, so it can fire once in each scroll.
    _specialActionIsTrigger = false;
    Raise(ScrollEventType::eAutoScrollBegan);
    const Vec2 now = GetHowMuchOutOfBoundary();
    if (!IsZero(now)) {
        // Noted so that a scroll which starts outside, such as a bounce back, is not braked for
        // being there.
        _autoScrollCurrentlyOutOfBoundary = true;
        const Vec2 after = GetHowMuchOutOfBoundary(movement);
        // Equal signs mean the scroll would end past the same side, so it brakes from the start:
        // -40 now and -10 afterwards gives 400. A bounce back ends at 0, the product is 0 and it
        // runs unbraked.
        if (now.x * after.x > 0.f || now.y * after.y > 0.f) _autoScrollBraking = true;
    }
}

void TListView::ProcessAutoScrolling() {
    float factor = 1.f;
    if (_autoScrollBraking) {
        factor = OUT_OF_BOUNDARY_BRAKING_FACTOR;
    } else if (!IsZero(GetHowMuchOutOfBoundary()) && !_autoScrollCurrentlyOutOfBoundary) {
        _autoScrollCurrentlyOutOfBoundary = true;
        _autoScrollBraking = true;
        _autoScrollBrakingStartPosition = GetInnerContainerPosition();
        factor = OUT_OF_BOUNDARY_BRAKING_FACTOR;
    } else if (IsZero(GetHowMuchOutOfBoundary())) {
        _autoScrollCurrentlyOutOfBoundary = false;
    }
    // Advances by a fixed step per frame, not by the frame's time. Braking makes each step count
    // for more while the distance is cut by the same factor: at 0.5 the time runs twice as fast
    // and half the way is covered.
    _autoScrollAccumulatedTime += kAutoScrollStep / factor;
    const float linear = std::min(1.f, _autoScrollAccumulatedTime / _autoScrollTotalTime);
    float progress = linear;
    if (_autoScrollAttenuate && _autoScrollAttenuateFunc) progress = _autoScrollAttenuateFunc(progress);
    // The flag is set before the call, so the action runs once per scroll even though progress
    // stays above the threshold.
    if (_specialThresholdValue > 0.f && progress >= _specialThresholdValue && _specialAction &&
        !_specialActionIsTrigger) {
        _specialActionIsTrigger = true;
        _specialAction();
    }
    Vec2 next = _autoScrollStartPosition + _autoScrollTargetDelta * progress;
    // By the time, not the eased progress: in floats the easing reaches 1 some frames early, and a snap of a second
    // must take its 63 steps of 0.016 s.
    const bool ended = std::abs(linear - 1.f) <= _autoScrollStopEpsion;
    // Lands exactly on the target, whatever the easing function returns for the last step.
    if (ended) next = _autoScrollStartPosition + _autoScrollTargetDelta;
    if (_bounceEnabled) {
        // With a factor of 1 this gives next unchanged, so the braking start position matters only
        // while braking.
        next = _autoScrollBrakingStartPosition + (next - _autoScrollBrakingStartPosition) * factor;
    } else {
        // Without bounce, a step that would cross an end is cut to the boundary and the scroll
        // finishes there.
        const Vec2 out = GetHowMuchOutOfBoundary(next - GetInnerContainerPosition());
        if (!IsZero(out)) {
            next += out;
            _autoScrolling = false;
            Raise(ScrollEventType::eAutoScrollEnded);
            MoveInnerContainer(next - GetInnerContainerPosition(), true);
            return;
        }
    }
    if (!ended) {
        Raise(ScrollEventType::eAutoScrolling);
        MoveInnerContainer(next - GetInnerContainerPosition(), false);
    } else {
        // Cleared before the last move, which may start a bounce back that sets it again.
        // Listeners of eAutoScrollEnded run before the content takes that last step.
        _autoScrolling = false;
        Raise(ScrollEventType::eAutoScrollEnded);
        MoveInnerContainer(next - GetInnerContainerPosition(), true);
    }
}

// Leaves the content where it stands, even past an end, as no bounce back is started here.
void TListView::StopAutoScroll() {
    if (!_autoScrolling) return;
    _autoScrolling = false;
    _autoScrollTotalTime = 0.f;
    _autoScrollAccumulatedTime = 0.f;
    Raise(ScrollEventType::eAutoScrollEnded);
}

void TListView::StopScroll() {
    if (!_scrolling) return;
    // Ends the drag as well, so that the OnDrag and OnEndDrag calls still to come from the same
    // finger are ignored.
    m_Dragging = false;
    _scrolling = false;
    StartBounceBackIfNeed();
    Raise(ScrollEventType::eScrollEnded);
}

void TListView::JumpToDestination(Vec2 position) {
    // Otherwise the running scroll would move the content off again in the next LateUpdate.
    _autoScrolling = false;
    MoveInnerContainer(position - GetInnerContainerPosition(), true);
}

// The content position that brings the item's anchor under the view's point. With the content at
// -300, a view point of 600 and an item point of 800, it is -300 + 600 - 800 = -500.
Vec2 TListView::CalculateItemDestination(Vec2 viewRatio, const UiRect& item, Vec2 anchor) const {
    return GetInnerContainerPosition() + ViewPoint(viewRatio) - ItemPoint(item, anchor);
}

void TListView::JumpToItem(int index, Vec2 viewRatio, Vec2 itemAnchor) {
    const Handle<UiRect> item = GetItem(index);
    if (!item) return;
    UpdateBounds();
    Vec2 destination = CalculateItemDestination(viewRatio, *item, itemAnchor);
    // Without bounce nothing would pull the content back later, so the destination itself is
    // brought within bounds.
    if (!_bounceEnabled) destination += GetHowMuchOutOfBoundary(destination - GetInnerContainerPosition());
    JumpToDestination(destination);
}

void TListView::ScrollToItem(int index, Vec2 viewRatio, Vec2 itemAnchor, float seconds) {
    const Handle<UiRect> item = GetItem(index);
    if (!item) return;
    UpdateBounds();
    // The destination may lie past an end; ProcessAutoScrolling stops there or bounces back.
    StartAutoScroll(CalculateItemDestination(viewRatio, *item, itemAnchor) - GetInnerContainerPosition(), seconds,
                    true);
}

// The same share is used for the view and the item, with y counted upwards, so TOP has y = 1.
// BOTH_END gives the upper left corner, and NONE falls to the lower left.
Vec2 TListView::AnchorOf(MagneticType type) const {
    switch (type) {
        case MagneticType::CENTER:
            return {0.5f, 0.5f};
        case MagneticType::BOTH_END:
            return {0.f, 1.f};
        case MagneticType::LEFT:
            return {0.f, 0.5f};
        case MagneticType::RIGHT:
            return {1.f, 0.5f};
        case MagneticType::TOP:
            return {0.5f, 1.f};
        case MagneticType::BOTTOM:
            return {0.5f, 0.f};
        default:
            return {0.f, 0.f};
    }
}

// The release speed sets both how far the fling goes and, through the time function, how long it
// takes.
void TListView::StartInertiaScroll(Vec2 velocity) {
    const float length = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    StartAttenuatingAutoScroll(velocity * Movement_Factor, _attenuatingAutoScrollTimeFunc(length));
}

void TListView::StartAttenuatingAutoScroll(Vec2 distance, float seconds) {
    distance = _attenuatingDeltaMoveMapFunc(distance);
    // The side from which items come into view: content that moves right uncovers items at the
    // left.
    const MagneticType direction = m_layout == Layout::kHorizontal
                                       ? (distance.x > 0.f ? MagneticType::LEFT : MagneticType::RIGHT)
                                       : (distance.y > 0.f ? MagneticType::BOTTOM : MagneticType::TOP);
    if (_attenuatingAutoScrollItemCount > 0 && !mItems_.empty()) {
        const Vec2 anchor = AnchorOf(m_MagneticType);
        // Moving the content by distance puts the content point at minus distance under the
        // anchor: from 600, a move of -250 brings up 850.
        Handle<UiRect> landing = GetClosestItemToPosition(ViewPoint(anchor) - distance, anchor);
        const Handle<UiRect> current = GetClosestItemToPosition(ViewPoint(anchor), AnchorOf(direction));
        const int from = GetIndex(current), to = GetIndex(landing);
        // Limits how many items one fling may pass: from item 2 towards item 7 with a limit of 3,
        // it lands on item 5.
        if (std::abs(to - from) > _attenuatingAutoScrollItemCount)
            landing = GetItem(from + (to > from ? 1 : -1) * _attenuatingAutoScrollItemCount);
        // Replaces the fling's distance with the exact way to the landing item, so the fling ends
        // snapped and needs no second scroll.
        if (landing) distance = ViewPoint(anchor) - ItemPoint(*landing, anchor);
    } else if (!mItems_.empty() && m_MagneticType != MagneticType::NONE) {
        distance = OnAxis(distance);
        // Past an end there is no snapping, and the distance stays as the fling gave it.
        if (IsZero(GetHowMuchOutOfBoundary())) {
            const Vec2 anchor = AnchorOf(m_MagneticType == MagneticType::BOTH_END ? direction : m_MagneticType);
            if (const Handle<UiRect> landing = GetClosestItemToPosition(ViewPoint(anchor) - distance, anchor))
                distance = ViewPoint(anchor) - ItemPoint(*landing, anchor);
        }
    }
    StartAutoScroll(distance, seconds, true);
}

// Snaps the item nearest to the magnetic anchor onto it, within a second. OnEndDrag calls this
// when neither a bounce nor a fling has started.
void TListView::StartMagneticScroll() {
    if (mItems_.empty() || m_MagneticType == MagneticType::NONE) return;
    const Vec2 anchor = AnchorOf(m_MagneticType);
    if (const Handle<UiRect> item = GetClosestItemToPosition(ViewPoint(anchor), anchor))
        ScrollToItem(GetIndex(item), anchor, anchor, 1.f);
}

void TListView::LocateTo(int index) {
    if (index <= 0) return LocateTo(0.f);
    if (index >= ItemCount()) return LocateTo(1.f);
    // Spreads the items over the range by their count: index 4 of 10 gives 5 / 10 = 0.5, and index
    // 9 gives 1.
    LocateTo(static_cast<float>(index + 1) / static_cast<float>(ItemCount()));
}

void TListView::LocateTo(float ratio) {
    SetNormalizedPosition(Clamp01(ratio), m_layout == Layout::kHorizontal ? 0 : 1);
}

// Per axis, 0 shows the left or bottom end of the content and 1 the right or top end. A view from
// 0 to 600 over a content from -300 to 900 gives 300 / 600 = 0.5.
Vec2 TListView::normalizedPosition() {
    UpdateBounds();
    Vec2 position{0.f};
    for (const UiAxis axis : {eAxisX, eAxisY}) {
        const float spare = m_ContentBounds.Size()[axis] - m_ViewBounds.Size()[axis];
        // With nothing to scroll the division would be by almost zero, so the result is just 0 or
        // 1.
        if (spare <= 0.001f) {
            position[axis] = m_ViewBounds.Min()[axis] > m_ContentBounds.Min()[axis] ? 1.f : 0.f;
        } else {
            position[axis] = (m_ViewBounds.Min()[axis] - m_ContentBounds.Min()[axis]) / spare;
        }
    }
    return position;
}

void TListView::SetNormalizedPosition(float value, int axis) {
    if (!m_Content) return;
    // The spare length below depends on the content's size, which has to include items added since
    // the last layout.
    Layouts::RebuildNow(m_Content->GetNode());
    UpdateBounds();
    const UiAxis on = axis == 0 ? eAxisX : eAxisY;
    const float spare = m_ContentBounds.Size()[on] - m_ViewBounds.Size()[on];
    const float local = m_Content->AnchoredPosition()[on];
    // The content's wanted corner, turned into an anchored position by adding the offset between
    // the two. With the view at 0, a spare of 600, a value of 0.5 and no such offset, it is -300.
    const float wanted = m_ViewBounds.Min()[on] - value * spare + local - m_ContentBounds.Min()[on];
    if (std::abs(wanted - local) <= 0.01f) return;
    m_Content->SetAnchoredPosition(on, wanted);
    // The position is set without SetContentAnchoredPosition, so no bounce events are raised, and
    // the cache and bounds have to be refreshed here.
    _outOfBoundaryAmountDirty = true;
    UpdateBounds();
}

void TListView::ProcessScrollEvent(int direction, bool bounce) {
    if (direction < 0 || direction > 3) return Raise(ScrollEventType::eNone);
    // Relies on the numbering of ScrollEventType, with one run of four from 7 and another from 11:
    // direction 2 gives 9, or 13 with bounce. Inserting a value before them would raise the wrong
    // events.
    Raise(static_cast<ScrollEventType>((bounce ? 11 : 7) + direction));
}

void TListView::RegisterAutoScrollOnThresholdCallback(float progress, std::function<void()> callback) {
    _specialThresholdValue = progress;
    _specialAction = std::move(callback);
    // Held back until StartAutoScroll clears this, so the callback belongs to the next scroll and
    // not to one already running. A progress of 0 or less never fires.
    _specialActionIsTrigger = true;
}

void TListView::ForceDoLayout(bool immediate) {
    if (!m_Content) return;
    // Pass true when sizes or positions are read straight afterwards; marking alone leaves the old
    // ones in place for now.
    if (immediate) {
        Layouts::RebuildNow(m_Content->GetNode());
    } else {
        Layouts::MarkDirty(m_Content->GetNode());
    }
}

// Pointer.

void TListView::OnBeginDrag(const PointerEvent& event) {
    // Only the primary pointer drags, so a second finger cannot disturb the measured speed.
    if (!event.IsPrimary() || !IsActiveList()) return;
    UpdateBounds();
    _touchMoveDisplacements.clear();
    _touchMoveTimeDeltas.clear();
    _touchMovePreviousTimestamp = Time::RealNow();
    m_Dragging = true;
    // The content stops under the finger at once, without eAutoScrollEnded.
    _autoScrolling = false;
}

void TListView::OnDrag(const PointerEvent& event) {
    if (!m_Dragging || !ScrollAble || !event.IsPrimary() || !IsActiveList()) return;
    UpdateBounds();
    // Returns without moving the timestamp on, so the time a finger rests is added to its next
    // sample and lowers the speed.
    if (event.delta == Vec2(0.f)) return;
    ScrollInnerContainer(event.delta);
    GatherTouchMove(event.delta);
}

void TListView::GatherTouchMove(Vec2 delta) {
    // Trimmed before the new sample goes in, so one more than the constant can be held: with 5, up
    // to 6.
    while (_touchMoveDisplacements.size() > NUMBER_OF_GATHERED_TOUCHES_FOR_MOVE_SPEED) {
        _touchMoveDisplacements.erase(_touchMoveDisplacements.begin());
        _touchMoveTimeDeltas.erase(_touchMoveTimeDeltas.begin());
    }
    const double now = Time::RealNow();
    _touchMoveDisplacements.push_back(delta);
    _touchMoveTimeDeltas.push_back(static_cast<float>(now - _touchMovePreviousTimestamp));
    _touchMovePreviousTimestamp = now;
}

void TListView::OnEndDrag(const PointerEvent& event) {
    if (!event.IsPrimary() || !m_Dragging) return;
    m_Dragging = false;
    // Also counts the time since the last movement, so holding still before letting go weakens the
    // fling or prevents it.
    GatherTouchMove(event.delta);
    Raise(ScrollEventType::eScrollEnded);
    // Past an end the bounce back takes the place of the fling.
    if (!StartBounceBackIfNeed() && m_Inertia) {
        Vec2 moved{0.f};
        float seconds = 0.f;
        // The speed is the total way over the total time, not an average of single speeds: 20, 30
        // and 10 in 0.05 s make 1200 per second.
        for (size_t i = 0; i < _touchMoveDisplacements.size(); ++i) {
            moved += _touchMoveDisplacements[i];
            seconds += _touchMoveTimeDeltas[i];
        }
        // A slow drag, spread over half a second or more, gives no fling.
        const Vec2 velocity = seconds <= 0.f || seconds >= _touchTotalTimeThreshold ? Vec2(0.f) : moved / seconds;
        if (std::isinf(velocity.x) || std::isinf(velocity.y)) Log::Error("error");
        if (velocity != Vec2(0.f)) StartInertiaScroll(velocity);
    }
    _scrolling = false;
    // Neither a bounce nor a fling is running, so the content would otherwise rest between two
    // items.
    if (!_autoScrolling) StartMagneticScroll();
}

void TListView::OnWheel(const PointerEvent&) {
    if (!IsActiveList()) return;
    // Comes before UpdateBounds, which reads the content size left by the layout.
    Layouts::RebuildNow(m_Content->GetNode());
    UpdateBounds();
}

void TListView::LateUpdate() {
    if (!m_Content) return;
    UpdateBounds();
    if (_autoScrolling) ProcessAutoScrolling();
    const Vec2 position = GetInnerContainerPosition();
    // Compares the bounds as well as the position, so items added or a resized view are reported
    // even when the content stays put.
    if (!(m_ViewBounds == m_PrevViewBounds) || !(m_ContentBounds == m_PrevContentBounds) ||
        position != m_PrevPosition) {
        m_OnValueChanged(normalizedPosition());
        m_PrevViewBounds = m_ViewBounds;
        m_PrevContentBounds = m_ContentBounds;
        // Stores the position read before the callback, so a listener that moves the content is
        // told of it in the next frame.
        m_PrevPosition = position;
    }
}

REGISTER_ENUM(Layout, kHorizontal, kVertical);
REGISTER_ENUM(TListView::MagneticType, NONE, CENTER, BOTH_END, LEFT, RIGHT, TOP, BOTTOM);
REGISTER_CLASS(TListView, Graphic, m_layout, ScrollAble, mDefaultAddOnTop_, mAnimationTime_, m_Inertia, m_MagneticType,
               m_MagneticAllowedOutOfBoundary, Movement_Factor, _attenuatingAutoScrollItemCount, _bounceEnabled,
               _bounceBacDuration, _maxOutOfBoundaryLength_);
