// Where a paged view puts its pages and tabs. The tab bar is one unit longer than it has tabs, as the selected tab
// takes two.

#include "engine/animation/tween/Tweens.h"
#include "engine/render/Screen.h"
#include "engine/ui/graphics/Image.h"
#include "framework/ui/paging/HVPageView.h"
#include "framework/ui/screens/DisplayNotch.h"

namespace {

/// From one page to the next, in page widths.
constexpr float kPagePitch = 1.5f;
constexpr float kSelectedScale = 1.1f;
/// An icon's height above the bar's bottom, as a share of the room that it leaves in the bar.
constexpr float kRestingLift = 0.5f;
constexpr float kSelectedLift = 1.3f;
constexpr float kSlideSeconds = 0.3f;
constexpr float kCloseEnough = 0.001f;
constexpr float kMinNotchShare = 0.04f;

/// The node in that slot. An empty slot gets a copy of the first node, if there is one.
Handle<Node> FillSlot(std::vector<Handle<Node>>& nodes, int index, std::string_view namePattern) {
    // The first slot is the template: if it is empty, the other empty slots stay empty and callers
    // must cope with null.
    if (!nodes[index] && nodes[0]) {
        nodes[index] = Instantiate(*nodes[0], nodes[0]->Parent());
        // Names count from one, so the copy in slot 1 of the pages is "Page2".
        nodes[index]->SetName(Format(namePattern, index + 1));
    }
    // Also undoes the enlargement of an icon that was selected before a new layout.
    if (nodes[index]) nodes[index]->SetLocalScale(Vec3(1.f));
    return nodes[index];
}

void ShowChild(const Handle<Node>& icon, std::string_view name, bool shown) {
    // A missing icon or child is passed over, so an icon need not have all the children.
    if (const Handle<Node> child = icon ? icon->Find(name) : nullptr) child->SetActive(shown);
}

void DressChild(const Handle<Node>& icon, std::string_view name, const std::shared_ptr<Sprite>& sprite, bool shown) {
    const Handle<Node> child = icon->Find(name);
    if (const Handle<Image> image = child ? child->GetComponent<Image>() : nullptr) image->SetSprite(sprite);
    ShowChild(icon, name, shown);
}

}  // namespace

// Resizes the lists and then places everything for a bar in which no tab is selected; _SelectTab
// makes the room for the selected one. A count below one is stored, but leaves the lists and nodes
// as they are.
void HVPageView::PageCount(int count) {
    _pageCount = count;
    if (count < 1) return;
    Pages.resize(count);
    // Pages that are added start out unlocked.
    LockFlags.resize(count);
    Icons.resize(count);
    IconsSprites.resize(count);
    IconsDisableSprites.resize(count);
    Bars.resize(count - 1);
    // CurrentPage would otherwise use the old index to reach past the end of Pages.
    if (_currentPage >= count) _currentPage = -1;

    const float pageWidth = HContainer()->Viewport().Width();
    // Five tabs on a width of 720 give units of 120: four plain tabs of 120 and the selected one
    // of 240.
    const float unit = pageWidth / (count + 1);
    for (int i = 0; i < count; ++i) {
        LayOutPage(i, pageWidth);
        if (i < count - 1) LayOutBar(i, unit);
        LayOutIcon(i, unit);
    }
    SelectTab()->SetLocalScale(Vec3(1.f));
    UiRect::Of(*SelectTab()).SetWidth(2.f * unit);
    // Five pages make the content eight page widths wide, with the last page placed at 6.5.
    HContainer()->Content().SetWidth(pageWidth * (kPagePitch * count + 0.5f));
}

void HVPageView::LayOutPage(int index, float pageWidth) {
    const Handle<Node> page = FillSlot(Pages, index, "Page{0}");
    if (!page) return;
    // The parent comes first, as the position set below is local to the content.
    page->SetParent(HContainer()->Content().GetNode(), Keep::eLocal);
    UiRect::Of(*page).SetWidth(pageWidth);
    page->SetLocalPosition({pageWidth * (kPagePitch * index + 0.5f), 0.f, 0.f});
}

void HVPageView::LayOutBar(int index, float unit) {
    if (const Handle<Node> bar = FillSlot(Bars, index, "Bar{0}")) {
        // Bar 0 stands at one unit, where the first tab ends and the second begins.
        UiRect::Of(*bar).SetAnchoredPosition(eAxisX, unit * (index + 1));
    }
}

void HVPageView::LayOutIcon(int index, float unit) {
    const Handle<Node> icon = FillSlot(Icons, index, "Icon{0}");
    if (!icon) return;
    DressChild(icon, "Icon", IconsSprites[index], !LockFlags[index]);
    DressChild(icon, "Icon_disable", IconsDisableSprites[index], LockFlags[index]);
    DressChild(icon, "Lock", lockImage, false);
    UiRect& rect = UiRect::Of(*icon);
    // With pivot and anchors in the lower left corner, positions count from the corner of the bar.
    // ArrangeIcon relies on this for its own sums.
    rect.SetPivot(Vec2(0.f));
    rect.SetAnchors(Anchors::At(Vec2(0.f)));
    // Centres the icon in its unit: 80 wide in a unit of 120, it starts 20 in.
    rect.SetAnchoredPosition(
        {unit * index + (unit - rect.Width()) / 2.f, (TabbarHeight() - rect.Height()) * kRestingLift});
}

void HVPageView::_SelectTab(int pageIndex, bool doAnimation) {
    // A slide that is still under way would carry on to the page before.
    Tweens::OwnedBy(this).Kill();
    const float unit = UiRect::Of(GetNode()).Width() / (_pageCount + 1);
    for (int i = 0; i < std::ssize(Icons); ++i) {
        // Bars from the selected tab onwards move one unit further. With tab 1 selected, bar 0
        // stays at one unit and bar 1 goes to three, which leaves two units between them. The size
        // check is needed because there is one bar fewer than icons.
        if (i < std::ssize(Bars) && Bars[i]) Slide(Bars[i], {unit * (i + (i >= pageIndex ? 2 : 1)), 0.f}, doAnimation);
        if (Icons[i]) ArrangeIcon(i, pageIndex, unit, doAnimation);
    }
    // The label waits for the marker to arrive, so in an animated change it switches at the end of
    // the slide.
    Slide(SelectTab(), {unit * pageIndex, 0.f}, doAnimation, [this, pageIndex] { _SelectLabel(pageIndex); });
}

void HVPageView::ArrangeIcon(int index, int selected, float unit, bool animate) {
    const Handle<Node> icon = Icons[index];
    const Vec2 size = UiRect::Of(*icon).Size();
    const bool isSelected = index == selected;
    const float scale = isSelected ? kSelectedScale : 1.f;
    // Tabs after the selected one start a unit later. With tab 1 selected and units of 120, tab 1
    // starts at 120 and tab 2 at 360.
    const float slotStart = unit * (index > selected ? index + 1 : index);
    const float slotWidth = isSelected ? 2.f * unit : unit;
    const float lift = isSelected ? kSelectedLift : kRestingLift;
    // Scaling grows the icon from its lower left corner, so the scaled width is what gets centred:
    // 80 becomes 88, which leaves 76 on either side of a 240 slot. In a bar 100 high, an icon of
    // 60 rests at 20 and is lifted to 52 when selected, so that its top rises above the bar.
    Slide(icon, {slotStart + (slotWidth - scale * size.x) / 2.f, (TabbarHeight() - size.y) * lift}, animate);

    if (glm::distance(icon->LocalScale(), Vec3(scale)) <= kCloseEnough) return;
    if (animate) {
        Tween(this).Scale(icon, scale, kSlideSeconds);
    } else {
        icon->SetLocalScale(Vec3(scale));
    }
}

void HVPageView::Slide(Handle<Node> node, Vec2 to, bool animate, std::function<void()> arrived) {
    UiRect& rect = UiRect::Of(*node);
    if (glm::distance(rect.AnchoredPosition(), to) <= kCloseEnough) return;
    if (animate) {
        // Made with this view as owner, so that _SelectTab can find the slide and stop it.
        const Tween slide = Tween(this).MoveAnchored(node, to, kSlideSeconds);
        if (arrived) slide.OnComplete(std::move(arrived));
    } else {
        rect.SetAnchoredPosition(to);
        // Without animation the callback runs before Slide returns.
        if (arrived) arrived();
    }
}

void HVPageView::_SelectLabel(int pageIndex) {
    for (int i = 0; i < std::ssize(Icons); ++i) ShowChild(Icons[i], "Label", i == pageIndex);
}

void HVPageView::OpenMenu(int index) {
    // The list is checked as well as the count, since the two can differ until PageCount has run.
    // A page that is already open is left alone.
    if (index < 0 || index >= _pageCount || index >= std::ssize(LockFlags) || !LockFlags[index]) return;
    LockFlags[index] = false;
    if (index >= std::ssize(Icons)) return;
    ShowChild(Icons[index], "Icon", true);
    ShowChild(Icons[index], "Icon_disable", false);
}

void HVPageView::AdaptIPhoneX() {
    // At least 4% of the screen's height: on a screen 2000 high, a notch of 60 counts as 80, and
    // one of 132 stays 132.
    const float offset = std::max<float>(kMinNotchShare * Screen::kHeight, DisplayNotch::sHeight->value_or(0));
    for (const Handle<Node>& node : IPhoneXAdaptUI) {
        if (!node) continue;
        const UiRect& parent = UiRect::Of(*node->Parent());
        // Converting two points and subtracting cancels the parent's origin, which leaves the
        // screen distance in the parent's units.
        const float drop = transforPointer(parent, {0.f, offset}).y - transforPointer(parent, Vec2(0.f)).y;
        // Starts from the present position, so a second call would lower the nodes again.
        node->SetLocalPosition(node->LocalPosition() - kUp * drop);
    }
}
