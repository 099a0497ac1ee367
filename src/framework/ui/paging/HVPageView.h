#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/scroll/ScrollView.h"
#include "framework/ui/paging/BaseComponent.h"

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

class InputControl;

/// The main menu's pages, side by side in the scroll view on its node, with a bar of tabs below. It lays them out,
/// switches between them and says so; filling a page and bringing it into view is for its window.
/// It takes its taps from InputControl, so what covers it does not shield it.
class HVPageView final : public BaseComponent {
public:
    /// The page's index and node.
    using PageDelegate = Event<int, Handle<Node>>;
    /// The page's index and whether it is locked.
    using PageChangeDelegate = std::function<Handle<ScrollView>(int, bool)>;

    PageDelegate OnPageEnterEvent;
    PageDelegate OnPageExitEvent;
    /// The view itself never calls these.
    std::vector<PageChangeDelegate> OnPageChangeEvent;
    /// The player has tapped the tab of another page.
    Event<> OnClickPageChangeEvent;

    // Tutorials restrict every paged view with these.

    static inline PerRun<bool> sEnableTapAction_{true};
    static inline PerRun<bool> sEnableDragAction{true};
    /// Unless it is all zero, only taps within this part of the screen count.
    static inline PerRun<Rect> sTapControlRect_;

    Handle<engine::Canvas> Canvas();
    Handle<ScrollView> HContainer();
    Handle<Node> Tabbar();
    Handle<Node> SelectTab();

    int PageCount() const { return _pageCount; }
    /// Lays the view out. Missing pages, bars and icons are copied from the first.
    void PageCount(int count);
    int StartPage() const { return _startPage; }
    /// Selects a page without events or animation. Like the next, it clamps the index.
    void StartPage(int page);
    int CurrentPage() const { return _currentPage; }
    void CurrentPage(int page);

    /// Arranges the tab bar for that page.
    void _SelectTab(int pageIndex, bool doAnimation);
    /// Shows the label of that tab only.
    void _SelectLabel(int pageIndex);
    /// Unlocks a page.
    void OpenMenu(int index);
    void AdaptIPhoneX();
    void AddTo(Handle<Node> go) override;

    // Points are on the screen.

    void OnPointerDown(Vec2 point);
    void OnPointerUp(Vec2 point);
    /// For a window that wants the drag; the view does not listen for it by itself.
    void OnDrag(Vec2 point);
    /// Moves `mVScrollRect` with the pointer.
    void DragPage();
    static Vec2 transforPointer(const UiRect& rect, Vec2 point);
    static bool checkRectContainsPointer(const UiRect& rect, Vec2 point) { return rect.ContainsScreenPoint(point); }

    /// Stops listening to the pointer.
    void OnDestory();

    std::shared_ptr<Sprite> lockImage;
    std::vector<Handle<Node>> Pages;
    /// The separators between the icons.
    std::vector<Handle<Node>> Bars;
    /// Each has the children "Icon", "Icon_disable", "Lock" and "Label".
    std::vector<Handle<Node>> Icons;
    std::vector<std::shared_ptr<Sprite>> IconsSprites;
    std::vector<std::shared_ptr<Sprite>> IconsDisableSprites;
    std::vector<bool> LockFlags;
    /// Moved down on a display with a notch.
    std::vector<Handle<Node>> IPhoneXAdaptUI;
    /// The first of these that holds a press takes it, and only the tab bar makes a tap of it.
    std::vector<Handle<Node>> DontDragPageArea;
    std::shared_ptr<AudioClip> mTabTapSound_;
    Handle<ScrollView> mVScrollRect;

private:
    friend Reflect<HVPageView>;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override { OnDestory(); }

    Routine WaitToHidePage();
    /// Nothing, and an error in the log, when there are too few pages.
    std::optional<int> ClampToPages(int page) const;
    void LayOutPage(int index, float pageWidth);
    void LayOutBar(int index, float unit);
    void LayOutIcon(int index, float unit);
    void ArrangeIcon(int index, int selected, float unit, bool animate);
    /// Calls back on arrival, but not if the node is there already.
    void Slide(Handle<Node> node, Vec2 to, bool animate, std::function<void()> arrived = {});
    float TabbarHeight() { return UiRect::Of(*Tabbar()).Height(); }
    void ScrollVertically();

    Handle<engine::Canvas> _canvas;
    Handle<ScrollView> _hContainer;
    Handle<Node> _tabbar;
    Handle<Node> _selectTab;
    int _pageCount = 0;
    int _startPage = -1;
    int _currentPage = -1;

    Handle<InputControl> mTracker_;
    Vec2 mOldPosition{0.f};
    /// The next step of the drag decides whether it is an upright one.
    bool mNeedCaculate = false;
    bool _isScollV = false;
    bool _isDownOnScrollV = true;
    float _dragSpeed = 0.f;
    bool _tapTabbar = false;
    bool mHadDrag_ = false;
};
