/*
 * Turns presses, releases and drags into page changes and upright scrolling. OnStart lays the
 * pages out first and then selects the start page, because the clamping of an index relies on the
 * size that the layout gave to Pages. A press records where it fell and which area holds it; the
 * release uses that record to tell a tap on a tab from anything else. A tap ends in the
 * CurrentPage setter, which raises the page events and has the tab bar rearranged. The children
 * and neighbours it needs are looked up on first use and then kept.
 */
#include "framework/ui/paging/HVPageView.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/data/Register.h"
#include "engine/input/Input.h"
#include "engine/render/assets/Sprite.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/input/InputControl.h"
#include "framework/ui/screens/DisplayNotch.h"

namespace {

constexpr char kTooFewPages[] = "参数错误:页面个数不对";
constexpr int kDefaultPageCount = 5;
/// How far the upright view can be dragged past an end.
constexpr float kMaxOverscroll = 550.f;

bool IsTapRestricted() {
    return *HVPageView::sTapControlRect_ != Rect{};
}

bool Holds(const Handle<Node>& node, Vec2 point) {
    return node && HVPageView::checkRectContainsPointer(UiRect::Of(*node), point);
}

}  // namespace

Handle<Canvas> HVPageView::Canvas() {
    // A failed lookup is not remembered, so the next call tries again.
    if (!_canvas && GetNode().Parent()) _canvas = GetNode().Parent()->GetComponent<engine::Canvas>();
    return _canvas;
}

Handle<ScrollView> HVPageView::HContainer() {
    if (!_hContainer) _hContainer = GetComponent<ScrollView>();
    return _hContainer;
}

Handle<Node> HVPageView::Tabbar() {
    if (!_tabbar) _tabbar = GetNode().Find("Tabbar");
    return _tabbar;
}

Handle<Node> HVPageView::SelectTab() {
    if (!_selectTab) _selectTab = Tabbar()->Find("SelectTab");
    return _selectTab;
}

void HVPageView::StartPage(int page) {
    const std::optional<int> start = ClampToPages(page);
    if (!start) return;
    // Both are set, so a later CurrentPage call for this page raises no enter or exit event.
    _startPage = _currentPage = *start;
    _SelectTab(*start, false);
}

void HVPageView::CurrentPage(int page) {
    const std::optional<int> clamped = ClampToPages(page);
    if (!clamped) return;
    const int next = *clamped, last = _currentPage;
    if (next != last) {
        // Wakes the new page and those between it and the old one, which is left out: going from 1
        // to 3 wakes 3, then 2. With no current page (-1), going to 2 wakes 2, 1 and 0.
        for (int i = next; i != last; i += next > last ? -1 : 1) {
            if (Pages[i]) Pages[i]->SetActive(true);
        }
        _isScollV = false;
        _dragSpeed = 0.f;
        // Both events come before the index changes, so a listener that reads CurrentPage() still
        // gets the old page.
        OnPageEnterEvent(next, Pages[next]);
        if (last >= 0) OnPageExitEvent(last, Pages[last]);
        _currentPage = next;
    }
    if (Pages[next]) Pages[next]->SetActive(true);
    // Runs for the current page too, which puts its tabs in order again.
    _SelectTab(next, true);
}

void HVPageView::AddTo(Handle<Node> go) {
    BaseComponent::AddTo(go);
    PageCount(kDefaultPageCount);
}

void HVPageView::OnPointerDown(Vec2 point) {
    // Cleared ahead of the checks, so that a press they refuse does not keep the drag mark of the
    // one before.
    mHadDrag_ = false;
    if (!sEnableTapAction_ || (IsTapRestricted() && !sTapControlRect_->Contains(point))) return;
    mOldPosition = point;
    // The order of the list matters: an area that overlaps the tab bar and stands before it keeps
    // the press from becoming a tap.
    const auto area = std::ranges::find_if(DontDragPageArea, [&](const auto& node) { return Holds(node, point); });
    _tapTabbar = area != DontDragPageArea.end() && *area == Tabbar();
    if (mVScrollRect) _isDownOnScrollV = Holds(mVScrollRect->GetNode(), point);
    mNeedCaculate = true;
}

void HVPageView::OnPointerUp(Vec2 point) {
    if (!sEnableTapAction_ || (IsTapRestricted() && (mHadDrag_ || !sTapControlRect_->Contains(point)))) return;
    // The distance is left squared, so the limit must be a square as well.
    if (!_tapTabbar || SquaredLength(point - mOldPosition) >= InputControl::JUDGE_DISTANCE_POWER) return;
    const auto icon = std::ranges::find_if(Icons, [&](const auto& node) { return Holds(node, point); });
    if (icon == Icons.end()) return;

    const int page = static_cast<int>(icon - Icons.begin());
    // Tapping the current tab makes no sound and raises no event, but still goes through
    // CurrentPage below.
    if (page != _currentPage) {
        if (mTabTapSound_) SoundManager::GetInstance()->PlaySound(mTabTapSound_, true);
        OnClickPageChangeEvent();
    }
    CurrentPage(page);
}

void HVPageView::OnDrag(Vec2 point) {
    Log::Info("testHVPageView-1");
    mHadDrag_ = true;
    if (!sEnableDragAction) return;
    Log::Info("testHVPageView-2");
    DragPage();
}

void HVPageView::DragPage() {
    const UiRect& space = HContainer()->Viewport();
    const Vec2 position = Input::PointerPosition();
    // The exchange hands back the last position while storing the new one, so the delta is one
    // step of the drag, in the viewport's own units.
    const Vec2 delta = transforPointer(space, position) - transforPointer(space, std::exchange(mOldPosition, position));
    if (std::exchange(mNeedCaculate, false)) {
        // Decided once for each accepted press, on the first step after it. A step of (3, 4) or
        // (4, 4) scrolls upright, one of (4, 3) does not, and later steps keep to that choice.
        _isScollV = std::abs(delta.x) <= std::abs(delta.y) && mVScrollRect && _isDownOnScrollV;
    }
    if (!_isScollV || !mVScrollRect) return;
    _dragSpeed = delta.y;
    ScrollVertically();
}

void HVPageView::ScrollVertically() {
    Node& content = mVScrollRect->Content().GetNode();
    const float y = content.LocalPosition().y;
    // The content's position at its far end: content 1800 high in a viewport of 800 ends at 1000.
    const float end = mVScrollRect->Content().Height() - mVScrollRect->Viewport().Height();
    float overscroll = 0.f;
    // Only a drag further outwards is slowed; one that leads back inside keeps its full speed.
    if (y <= 0.f && _dragSpeed < 0.f) {
        overscroll = -y;
    } else if (y >= end && _dragSpeed > 0.f) {
        overscroll = y - end;
    }
    // The step shrinks with the distance past the end: 275 units out, half of it is left, and at
    // 550 nothing.
    content.SetLocalPosition(content.LocalPosition() + kUp * Lerp(_dragSpeed, 0.f, overscroll / kMaxOverscroll));
}

Vec2 HVPageView::transforPointer(const UiRect& rect, Vec2 point) {
    return rect.ScreenToLocal(point).value_or(Vec2(0.f));
}

void HVPageView::OnDestory() {
    if (!mTracker_) return;
    mTracker_->EVENT_MOUSE_DOWN.RemoveOwner(this);
    mTracker_->EVENT_MOUSE_UP.RemoveOwner(this);
}

void HVPageView::OnCreate() {
    if (_pageCount <= 1) Log::Error(kTooFewPages);
    mTracker_ = InputControl::Instance();
    // Added with this view as owner, which is how OnDestory takes both listeners off again.
    mTracker_->EVENT_MOUSE_DOWN.Add(this, [this](Vec2 point) { OnPointerDown(point); });
    mTracker_->EVENT_MOUSE_UP.Add(this, [this](Vec2 point) { OnPointerUp(point); });
}

void HVPageView::OnStart() {
    PageCount(_pageCount);
    StartPage(_startPage);
    if (DisplayNotch::sHeight->has_value()) AdaptIPhoneX();
    StartRoutine(WaitToHidePage());
}

Routine HVPageView::WaitToHidePage() {
    co_await NextFrame();
    for (int i = 0; i < std::ssize(Pages); ++i) {
        // The pages keep their active state until the next frame; then all but the start page are
        // hidden.
        if (Pages[i]) Pages[i]->SetActive(i == _startPage);
    }
}

std::optional<int> HVPageView::ClampToPages(int page) const {
    // With five pages, -1 becomes 0 and 7 becomes 4, so the unset start page of -1 selects the
    // first.
    if (Pages.size() >= 2) return Clamp(page, 0, static_cast<int>(Pages.size()) - 1);
    Log::Error(kTooFewPages);
    return std::nullopt;
}

REGISTER_CLASS(HVPageView, BaseComponent, _tabbar, _selectTab, _pageCount, _startPage, lockImage, Pages, Bars, Icons,
               IconsSprites, IconsDisableSprites, LockFlags, IPhoneXAdaptUI, DontDragPageArea, mTabTapSound_,
               mVScrollRect);
