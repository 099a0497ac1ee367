/*
 * Draws windows and reads back their pixels, to check what positions and states cannot show. The
 * first test puts many widgets into one window and samples a few telling points; the second scans
 * a single sprite, first its middle and then the whole of it.
 */
#include "engine/render/assets/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "support/Gestures.h"
#include "support/Screenshot.h"
#include "support/UiChecks.h"

using namespace engine;

namespace {

// Go and Locked share one colour, so that a difference on screen comes from the disabled state of
// the button.
constexpr char kEveryWidget[] = R"(<Node><Canvas/><Image color="#0B1026"/>
  <Node name="Panel" anchor="stretch" margin="24"><Image color="#18224A"/>
    <Node anchor="top-stretch" margin="24" size="0 128"><RowLayout spread="true"/>
      <Node size="128"><Image sprite="Common[Circle]" color="#FFC53D" type="eFilled" fillMethod="eRadial"
                              fillOrigin="2" fillAmount="0.7"/></Node>
      <Node size="128"><Image sprite="Common[Circle]" color="#38BDF8" type="eFilled" fillMethod="eVertical"
                              fillAmount="0.6"/></Node>
      <Node size="128"><Image sprite="Common[Ring]" type="eTiled" detailScale="0.5"/></Node>
      <Node name="Masked" size="128"><Image sprite="Common[Circle]"/><ShapeMask/>
        <Node><Image color="#FF4D6D"/></Node><Node anchor="0 0 1 0.4"><Image color="#F2F6FF"/></Node>
      </Node>
    </Node>
    <Node anchor="top-stretch" margin="24 184" size="0 80"><RowLayout spacing="16" childWidth="eFill"/>
      <Node name="Go" size="80"><Image color="#4ADE80"/><Button/><Node><Text text="Go" size="32"/></Node></Node>
      <Node name="Locked" size="80"><Image color="#4ADE80"/><Button interactable="false"/></Node>
    </Node>
    <Node anchor="top-stretch" margin="48 304" size="0 24"><Image color="#0B1026"/>
      <Slider value="0.6" fill="Fill" handle="Knob"/>
      <Node name="Fill"><Image color="#38BDF8"/></Node>
      <Node name="Knob" size="48"><Image sprite="Common[Circle]"/></Node>
    </Node>
    <Node name="List" anchor="stretch" margin="24 376 24 400"><Image color="#0B1026"/><ScrollView/>
      <Node name="Content" anchor="top-stretch">
        <GridLayout cell="136" spacing="16" padding="16"/><SizeFitter height="ePreferred"/>
        <Node name="Cell"><Image color="#3550A0"/><Node size="96"><Image sprite="Common[Spark]"/></Node></Node>
      </Node>
    </Node>
  </Node></Node>)";

}  // namespace

TEST_CASE("widgets are drawn masked, clipped and tinted") {
    TestEngine engine;
    const auto window = engine.Spawn(kEveryWidget);
    // With the one in the markup this makes 22 cells. Four fit across the list's 624 units, so six
    // rows need 6 * 136 + 5 * 16 + 32 = 928 units against a height of 456, and there is something
    // to clip.
    for (int i = 0; i < 21; ++i) Instantiate(Named(window, "Cell"), Named(window, "Content"));
    // A copy, so that the circle which other nodes use keeps its own border. On a sprite 100 wide
    // the border would be 49 on each side, leaving 2 in the middle to stretch: a box with round
    // corners.
    const auto rounded = std::make_shared<Sprite>(*Sprite::FindByKey("Common[Circle]"));
    rounded->border = Vec4(rounded->Size().x / 2.f - 1.f);
    rounded->pixelsPerUnit = 400.f;
    for (const char* name : {"Panel", "Go", "Locked"}) Named<Image>(window, name).SetSprite(rounded);
    engine.Step();
    // The finger stays down, so the picture catches the list partly scrolled, with cells cut at
    // its edge.
    DragBetween(engine, {360.f, 500.f}, {360.f, 580.f});

    const Screenshot screen;
    screen.Keep("widgets");
    const auto area = [&](const char* name) { return Named<UiRect>(window, name).ScreenRect(); };
    // The pale child fills the lowest 0.4 of 128, about 51 units, so 64 + 20 is in the red above
    // it. The corner near Max lies outside the circle and must show the panel.
    CHECK(screen.Shows(area("Masked").Center() + Vec2(0.f, 20.f), "#FF4D6D"));
    CHECK(screen.Shows(area("Masked").Max() - 5.f, "#18224A"));
    CHECK(screen.Shows(area("Go").Min() + 20.f, "#4ADE80"));
    CHECK(screen.Shows(area("Go").Min() + 1.f, "#18224A"));
    CHECK_FALSE(screen.Shows(area("Locked").Center(), "#4ADE80"));
    CHECK(screen.Count(area("List"), "#3550A0") > 0);
    CHECK(screen.Count({0.f, 0.f, 720.f, area("List").y}, "#3550A0") == 0);
}

TEST_CASE("the red dot's shine keeps to its rim, clear of the count that a badge writes in its middle") {
    // A count badge is the dot with a figure over it, at any size: a light spot inside the figure's room turns a "1"
    // into another figure.
    TestEngine engine;
    const auto dot = engine.Spawn(R"(<Node><Canvas/><Image color="#0B1026"/>
      <Node name="Dot" size="360"><Image sprite="UI/Kit[RedDot]"/></Node></Node>)");
    engine.Step();
    const Screenshot screen;
    const Rect area = Named<UiRect>(dot, "Dot").ScreenRect();
    // The figure stands in the middle of the dot, in not quite half of its width and height.
    const Vec2 centre = area.Center();
    const float room = area.width * 0.22f;
    int light = 0;
    // room is 360 * 0.22 = 79.2, so the samples reach that far to each side of the centre, 9.9
    // apart.
    for (float x = -room; x <= room; x += room / 8.f)
        for (float y = -room; y <= room; y += room / 8.f)
            if (!screen.Shows(centre + Vec2(x, y), "#FF4D6D")) ++light;
    CHECK(light == 0);
    // The shine is still there, by the rim.
    bool shine = false;
    // The green part of the dot's red is 0x4D = 77 and that of the backdrop 0x10 = 16, so a value
    // above 150 is neither. With the middle found plain above, a hit lies towards the rim.
    for (float x = area.x; x < area.Max().x && !shine; x += 4.f)
        for (float y = area.y; y < area.Max().y && !shine; y += 4.f) shine = screen.At({x, y}).g > 150;
    CHECK(shine);
}
