/*
 * Checks the scrolling widgets by their resting positions, their reported index and their events:
 * the carousels that settle on a cell, the TListView, and the reward lists of two pass windows.
 * Carousel and ShortList build a small scene with round sizes, so each expected offset can be
 * worked out by hand. The cases then release, scroll or edit the content and run the engine for
 * frames or seconds before reading the result. The last case loads real prefabs and compares the
 * screen rectangles of a list's view, its fade and its tip.
 */
#include <doctest/doctest.h>

#include <cmath>

#include "engine/core/base/Format.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Image.h"
#include "support/TestEngine.h"
#include "support/game/NewPlayer.h"
#include "support/ui/Layouts.h"
#include "ui/widgets/scroll/ScrollRectCenter.h"
#include "ui/widgets/scroll/TListView.h"

namespace {

/// Four cells 420 wide in a view of one cell.
constexpr std::string_view kCarousel = R"xml(
<Node name="Board"><Canvas/>
  <Node name="Carousel" size="420 300">
    <ScrollView horizontal="true" content="Content" inertia="false"/><${kind}/>
    <Node name="Content" anchor="left" pivot="0 0.5" size="1680 300">
      <RowLayout/>
      <Node name="Cell0" size="420 300"><Image/></Node><Node name="Cell1" size="420 300"><Image/></Node>
      <Node name="Cell2" size="420 300"><Image/></Node><Node name="Cell3" size="420 300"><Image/></Node>
    </Node>
  </Node>
</Node>)xml";

// Content x is 0 with Cell0 in view and falls by 420 a cell, so Cell2 rests at -840. Laid out from
// the right, the signs turn and Cell2 rests at 840.
struct Carousel {
    /// From the right, its content hangs from its right edge, as a mirror lays out a row for Arabic.
    explicit Carousel(std::string_view kind, bool fromTheRight = false) {
        game.Start();
        std::string xml(kCarousel);
        // The 7 is the length of ${kind}, and the 27 below is that of the anchor and pivot text.
        // Both must follow the markup: if the text is not found, replace throws.
        xml.replace(xml.find("${kind}"), 7, kind);
        if (fromTheRight)
            xml.replace(xml.find(R"(anchor="left" pivot="0 0.5")"), 27, R"(anchor="right" pivot="1 0.5")");
        game.Spawn(xml);
        // The layout gets two frames to settle before a case moves the content.
        game.Step(2);
        content = Scenes::Find("Content")->GetComponent<UiRect>();
    }
    /// Lets go of the content at rest at x.
    void ReleaseAt(float x) {
        // The content is put in place directly and only the end of a drag is sent. The scroll view
        // has inertia off, so the movement that follows comes from the centring component.
        content->SetAnchoredPosition(eAxisX, x);
        Scenes::Find("Carousel")->GetComponent<ScrollRectCenter>()->OnEndDrag(PointerEvent{});
    }
    float X() const { return content->AnchoredPosition().x; }

    TestEngine game;
    Handle<UiRect> content;
};

}  // namespace

TEST_CASE("a carousel settles on the nearest cell, and on the farther one of two as near") {
    // Cells 1 and 2 rest at -420 and -840. From -620 they are 200 and 220 away, so cell 1 wins;
    // from -630 both are 210 away and the farther one, -840, is taken. From -1100, -1260 is 160
    // away against 260 for -840.
    for (const auto [released, settled] :
         {std::pair{-620.f, -420.f}, {-630.f, -840.f}, {-200.f, 0.f}, {-1100.f, -1260.f}}) {
        CAPTURE(released);
        // A new scene for each pair keeps the index and any running scroll of one release out of
        // the next.
        Carousel carousel("ScrollRectCenter");
        carousel.ReleaseAt(released);
        carousel.game.RunSeconds(3);
        CHECK(std::abs(carousel.X() - settled) < 0.01f);
        CHECK(Scenes::Find("Carousel")->GetComponent<ScrollRectCenter>()->CurIndex() ==
              static_cast<int>(-settled / 420));
    }
}

TEST_CASE("a carousel laid out from the right settles on the nearest cell, its later cells to the left") {
    // The tie is the same with the sign turned: 630 lies 210 from both 420 and 840, and settles on
    // 840.
    for (const auto [released, settled] : {std::pair{620.f, 420.f}, {630.f, 840.f}, {200.f, 0.f}}) {
        CAPTURE(released);
        Carousel carousel("ScrollRectCenter", true);
        carousel.ReleaseAt(released);
        carousel.game.RunSeconds(3);
        CHECK(std::abs(carousel.X() - settled) < 0.01f);
        CHECK(Scenes::Find("Carousel")->GetComponent<ScrollRectCenter>()->CurIndex() ==
              static_cast<int>(settled / 420));
    }
    // Scrolling by index must follow the same direction, so index 2 ends at 2 × 420 = 840 and not
    // at -840.
    Carousel carousel("ScrollRectCenter", true);
    Scenes::Find("Carousel")->GetComponent<ScrollRectCenter>()->ScrollToIndex(2);
    carousel.game.RunSeconds(3);
    CHECK(std::abs(carousel.X() - 840.f) < 0.01f);
}

TEST_CASE("the carousel reports the centred cell within three frames, and scales its neighbours down") {
    Carousel carousel("ScrollRectScaleCenter");
    auto& centre = *Scenes::Find("Carousel")->GetComponent<ScrollRectScaleCenter>();
    // The scaling carousel is told of its cells one by one, in index order; the index it reports
    // refers to that order.
    for (int cell = 0; cell < 4; ++cell) centre.AddCell(Scenes::Find(Format("Cell{0}", cell)));
    std::vector<std::pair<int, int>> changes;
    centre.OnIndexChanged = [&](int from, int to) { changes.emplace_back(from, to); };
    carousel.content->SetAnchoredPosition(eAxisX, -420.f);
    carousel.game.Step(3);
    // The first report starts from -1, which stands for no cell yet. The move to -420 gives one
    // change straight to cell 1, without passing through cell 0.
    CHECK(changes == std::vector<std::pair<int, int>>{{-1, 1}});
    CHECK(Scenes::Find("Cell1")->LocalScale().x == doctest::Approx(1.f));
    // Cell2 is one whole cell from the centre, where both its scale and its colour are down to
    // half.
    CHECK(Scenes::Find("Cell2")->LocalScale().x == doctest::Approx(0.5f));
    CHECK(Scenes::Find("Cell2")->GetComponent<Image>()->GetColor().r == doctest::Approx(0.5f));

    centre.ScrollToIndex(3);
    // The flag is set by the call itself, before a frame has run, so a caller can test it at once.
    CHECK(centre.IsOnScrolling());
    carousel.game.RunSeconds(3);
    CHECK(std::abs(carousel.X() + 1260.f) < 0.01f);
    CHECK_FALSE(centre.IsOnScrolling());
    CHECK(centre.CurIndex() == 3);
}

TEST_CASE("a carousel pulled past its first cell leaves the spring back to the scroll view") {
    Carousel carousel("ScrollRectScaleCenter");
    auto& centre = *Scenes::Find("Carousel")->GetComponent<ScrollRectScaleCenter>();
    for (int cell = 0; cell < 4; ++cell) centre.AddCell(Scenes::Find(Format("Cell{0}", cell)));
    // Cell0 rests at 0, so 40 lies beyond the first cell. The centring must not start a scroll of
    // its own there, or the two would pull on the same content.
    carousel.ReleaseAt(40.f);
    carousel.game.Step(6);
    CHECK_FALSE(centre.IsOnScrolling());
}

namespace {

/// Five items 200 wide in a view of 400 that snaps to its centre.
struct ShortList {
    // Five items of 200 make 1000 in a view of 400, so the content can travel 600 and its position
    // runs from 0 to -600. Events are subscribed to after the two frames of setup, which keeps
    // those out of the counts.
    ShortList() {
        game.Start();
        game.Spawn(R"xml(<Node name="Board"><Canvas/><Node name="List" size="400 200"><TListView/></Node></Node>)xml");
        list = Scenes::Find("List")->GetComponent<TListView>();
        for (int i = 0; i < 5; ++i) list->AddItem(Item(i));
        game.Step(2);
        list->onScrollEventAction.Add([this](TListView::ScrollEventType type) { events.push_back(type); });
    }
    static Handle<Node> Item(int i) {
        const Handle<Node> item = Node::Create(Format("Item{0}", i));
        item->AddComponent<UiRect>()->SetSize({200.f, 200.f});
        return item;
    }
    int Count(TListView::ScrollEventType type) const { return static_cast<int>(std::ranges::count(events, type)); }

    TestEngine game;
    Handle<TListView> list;
    std::vector<TListView::ScrollEventType> events;
};

}  // namespace

TEST_CASE("a snap of one second takes 63 frames, whatever the frame rate") {
    ShortList shop;
    // Item 3 spans 600 to 800 with its middle at 700, and the view's middle is at 200, so the list
    // travels 500, inside its range of 600.
    shop.list->ScrollToItem(3, {0.5f, 0.5f}, {0.5f, 0.5f}, 1.f);
    int frames = 0;
    // The limit of 200 frames ends the loop if the scroll never finishes, and the frame count then
    // fails the check.
    while (shop.list->IsAutoScrolling() && frames < 200) {
        shop.game.Step();
        ++frames;
    }
    CHECK(frames == 63);
    CHECK(shop.list->GetCenterItemIndexInCurrentView() == 3);
    CHECK(shop.Count(TListView::ScrollEventType::eAutoScrollBegan) == 1);
    // 62 events under way and one at the end add up to the 63 frames.
    CHECK(shop.Count(TListView::ScrollEventType::eAutoScrolling) == 62);
    CHECK(shop.Count(TListView::ScrollEventType::eAutoScrollEnded) == 1);
}

TEST_CASE("a list clamps a bad index, refuses to remove what it lacks, and locates by ratio") {
    ShortList shop;
    CHECK(shop.list->ItemCount() == 5);
    const Handle<Node> extra = ShortList::Item(9);
    // Index 7 lies past a list of five, so the item goes to the end, at index 5.
    shop.list->AddItem(extra, 7);
    CHECK(shop.list->GetIndex(extra->GetComponent<UiRect>()) == 5);
    // With six items the last index is 5, so 6 is the first that must be refused; removal does not
    // clamp as adding does.
    CHECK_FALSE(shop.list->RemoveItem(6));
    CHECK_FALSE(shop.list->RemoveItem(Node::Create("Stranger")));
    CHECK(shop.list->RemoveItem(extra));
    shop.game.Step();
    // By default a removed item's node is destroyed, and the handle is empty once a frame has
    // passed.
    CHECK_FALSE(extra);

    shop.list->LocateTo(0);
    CHECK(shop.list->normalizedPosition().x == doctest::Approx(0.f));
    shop.list->LocateTo(5);
    CHECK(shop.list->normalizedPosition().x == doctest::Approx(1.f));
    // The ratio is neither item 1's edge over the travel, 200 / 600, nor 1 / 4. Indices 0 and 5
    // give the two ends, the second although the last item is 4.
    shop.list->LocateTo(1);
    CHECK(shop.list->normalizedPosition().x == doctest::Approx(0.4f));
    CHECK(shop.list->RemoveAllItems() == 5);
    CHECK(shop.list->RemoveAllItems() == 0);
    // An empty list has no centre item and answers -1, so callers must test the index before using
    // it.
    CHECK(shop.list->GetCenterItemIndexInCurrentView() == -1);
}

TEST_CASE("with bounce off an auto-scroll stops at the end, once") {
    ShortList shop;
    shop.list->SetBounceEnabled(false);
    // Snapping is turned off so that the end position and the single ended event come from this
    // scroll alone.
    shop.list->SetMagneticType(TListView::MagneticType::NONE);
    shop.list->StartAutoScroll({-5000.f, 0.f}, 1.f, false);
    shop.game.RunSeconds(2);
    // The request is for 5000 to the left, but the content stops at 400 - 1000 = -600, where its
    // last item meets the view's edge.
    CHECK(shop.list->GetInnerContainerPosition().x == doctest::Approx(-600.f));
    CHECK(shop.Count(TListView::ScrollEventType::eAutoScrollEnded) == 1);
}

TEST_CASE("a list's fling lasts by its speed, and a removal can hand items to a pool instead") {
    ShortList shop;
    // Both figures fit the fourth root of the speed over 5: 80 / 5 = 16 gives 2 s, and 5 / 5 = 1
    // gives 1 s.
    CHECK(shop.list->_attenuatingAutoScrollTimeFunc(80.f) == doctest::Approx(2.f));
    CHECK(shop.list->_attenuatingAutoScrollTimeFunc(5.f) == doctest::Approx(1.f));
    // The curve has to begin at 0 and end at 1, so that a fling starts where the content is and
    // ends on its target.
    CHECK(shop.list->_autoScrollAttenuateFunc(0.f) == doctest::Approx(0.f));
    CHECK(shop.list->_autoScrollAttenuateFunc(1.f) == doctest::Approx(1.f));
    shop.list->AttenuatingAutoScrollTimeChangeFunc([](float) { return 0.5f; });
    CHECK(shop.list->_attenuatingAutoScrollTimeFunc(80.f) == doctest::Approx(0.5f));

    std::vector<Handle<Node>> pool;
    // The default handler has to go first; with it still in place the node would be destroyed as
    // well as pooled.
    shop.list->RemoveMethod.Clear();
    shop.list->RemoveMethod.Add([&](Handle<Node> item) { pool.push_back(item); });
    const Handle<Node> first = shop.list->GetItem(0)->GetNode();
    CHECK(shop.list->RemoveItem(0));
    shop.game.Step();
    REQUIRE(pool.size() == 1);
    CHECK(pool[0] == first);
    // The frame has run by now, so a live handle shows that the node was handed over and not
    // destroyed.
    CHECK(first);
}

TEST_CASE("an item added to an animated list grows along its axis in steps of the frame's time") {
    TestEngine game;
    game.Start();
    game.Spawn(
        R"xml(<Node name="Board"><Canvas/><Node name="List" size="200 400"><TListView m_layout="kVertical"/></Node></Node>)xml");
    const Handle<TListView> list = Scenes::Find("List")->GetComponent<TListView>();
    game.Step();
    // The growth is set to last two frames, so the three steps below cover all of it and one more.
    list->SetAnimationTime(2.f / Time::kFramesPerSecond);
    const Handle<Node> item = Node::Create("Item");
    const Handle<UiRect> rect = item->AddComponent<UiRect>();
    rect->SetSize({200.f, 80.f});
    list->AddItem(item);
    std::vector<float> heights;
    for (int frame = 0; frame < 3; ++frame) {
        heights.push_back(rect->Size().y);
        game.Step();
    }
    heights.push_back(rect->Size().y);
    CHECK(heights.back() == doctest::Approx(80.f));
    CHECK(item->LocalScale().y == doctest::Approx(1.f));
    CHECK(item->LocalScale().x == doctest::Approx(1.f));
    // The first height is read before any step, so the list must shrink the item as it is added.
    // Equal neighbours still count as sorted, which allows for the frame after the end.
    CHECK(heights.front() < 80.f);
    CHECK(std::ranges::is_sorted(heights));
}

TEST_CASE(
    "the passes' lists fade their rows out at the foot of their view, above the tip that points down them, "
    "which lies under the list's frame") {
    NewPlayer game;
    game.Start();
    struct Case {
        std::string_view prefab, view, tip;
        /// Above the first row.
        float padding = 0.f;
    };
    // A level's row, with the room between two of them.
    constexpr float kRowPitch = 195.f;
    for (const Case& pass :
         {Case{"Windows/Homeland/UI_HomeBattlePass", "Reward_ItemList/Scroller", "EventPass_Tips", 8.f},
          Case{"Windows/Pass/UI_Token", "Reward_ItemList", "Token_Tips"}}) {
        CAPTURE(pass.prefab);
        const Handle<Node> holder = game.Spawn(
            Format(R"xml(<Node name="Holder" size="720 1280"><Canvas/><Include path="{0}"/></Node>)xml", pass.prefab));
        KeepOnlyLayout(*holder);
        game.Step();
        const Handle<Node> view = FindLabel(*holder, pass.view);
        const Handle<Node> fade = FindLabel(*holder, "Reward_ItemList/Fade_Bottom");
        const Handle<Node> tip = FindLabel(*holder, pass.tip);
        REQUIRE(view);
        REQUIRE(fade);
        REQUIRE(tip);
        const Rect seen = UiRect::Of(*view).ScreenRect();
        const Rect faded = UiRect::Of(*fade).ScreenRect();
        // Screen y grows upwards here: y is a rectangle's foot and Max().y its top. The fade
        // therefore sits on the foot of the view, and the tip's top has to stay below it.
        CHECK(faded.y == doctest::Approx(seen.y).epsilon(0.01));
        CHECK(faded.x >= seen.x - 1.f);
        CHECK(faded.Max().x <= seen.Max().x + 1.f);
        // For the check below, a view 1000 high with a padding of 8 shows five rows of 195 and 17
        // of a sixth, which a fade of 48 covers.
        CHECK(faded.height >= 48.f);
        // At rest the row cut at the foot shows no more than the fade hides: its counts are not cut in half there.
        CHECK(std::fmod(seen.height - pass.padding, kRowPitch) <= faded.height + 1.f);
        CHECK(UiRect::Of(*tip).ScreenRect().Max().y <= faded.y + 1.f);
        // The tip lies below the list's frame, not inside it: within it, the row cut above it reads as lying under it.
        const Handle<Node> list = FindLabel(*holder, "Reward_ItemList");
        REQUIRE(list);
        CHECK(UiRect::Of(*tip).ScreenRect().Max().y <= UiRect::Of(*list).ScreenRect().y + 1.f);
        // The window is removed and a frame run before the next prefab, so the two never stand in
        // one scene.
        holder->Destroy();
        game.Step();
    }
}
