/*
 * Checks the geometry that images produce and what a canvas puts into a draw list. The first test
 * reduces a mesh to its area, centre and triangle count, which together tell the fill types apart
 * without comparing vertices. The second counts vertices after each Draw into one shared list.
 */
#include "engine/render/DrawList.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "support/TestEngine.h"
#include "support/UiChecks.h"

using namespace engine;

namespace {

/// The area that the triangles cover, and its centre.
std::pair<float, Vec2> Coverage(const UiMesh& mesh) {
    // Areas are unsigned, so winding does not matter, but overlapping triangles count twice. The
    // centre is the mean of the triangles' centres weighted by area; an empty mesh gives zero
    // instead of dividing by it.
    float area = 0.f;
    Vec2 moment(0.f);
    const std::vector<Vertex> stream = mesh.TriangleStream();
    for (size_t i = 0; i < stream.size(); i += 3) {
        const Vec3 a = stream[i].position, b = stream[i + 1].position, c = stream[i + 2].position;
        const float part = glm::length(glm::cross(b - a, c - a)) / 2.f;
        area += part;
        moment += Vec2(a + b + c) / 3.f * part;
    }
    return {area, area > 0.f ? moment / area : moment};
}

}  // namespace

TEST_CASE("an image covers the part of its rectangle that its type says") {
    struct Case {
        const char* fields;
        float area;
        Vec2 centre;
        size_t triangles;
    };
    // The rectangle is 200 by 100 around the origin, the sprite 32 square with borders of 8. At
    // detail scale 8 the borders grow to 64, and two of them exceed the height, so the middle row
    // goes: 3 by 2 quads are 12 triangles. Tiling needs 7 columns (200 / 32 = 6.25) and 4 rows.
    const Case cases[] = {
        {R"(type="eSimple" preserveAspect="true")", 10000.f, {0.f, 0.f}, 2},
        {R"(type="eSliced")", 20000.f, {0.f, 0.f}, 18},
        {R"(type="eSliced" detailScale="8")", 20000.f, {0.f, 0.f}, 12},
        {R"(type="eTiled")", 20000.f, {0.f, 0.f}, size_t{2} * 7 * 4},
        {R"(type="eFilled" fillAmount="0.25" fillOrigin="1")", 5000.f, {75.f, 0.f}, 2},
        {R"(type="eFilled" fillAmount="0.5" fillMethod="eVertical")", 10000.f, {0.f, -25.f}, 2},
        {R"(type="eFilled" fillAmount="0.25" fillMethod="eRadial" fillOrigin="2")", 5000.f, {50.f, 25.f}, 2},
        {R"(type="eFilled" fillAmount="0.5" fillMethod="eRadial" fillClockwise="false")", 10000.f, {50.f, 0.f}, 3},
        {R"(type="eFilled" fillAmount="0" fillMethod="eRadial")", 0.f, {0.f, 0.f}, 0},
    };
    TestEngine engine;
    const auto sprite = Sprite::Of(std::make_shared<RenderTarget>(32, 32));
    sprite->border = Vec4(8.f);
    for (const Case& test : cases) {
        CAPTURE(std::string(test.fields));
        const auto image =
            engine.Spawn(fmt::format(R"(<Node size="200 100"><Image {}/></Node>)", test.fields))->GetComponent<Image>();
        image->SetSprite(sprite);
        const auto [area, centre] = Coverage(image->GetMesh());
        CHECK(area == doctest::Approx(test.area));
        CHECK(glm::distance(centre, test.centre) < 0.01f);
        CHECK(image->GetMesh().indices.size() == 3 * test.triangles);
    }
}

TEST_CASE("a canvas draws its own active graphics, faded by their groups") {
    TestEngine engine;
    const auto window = engine.Spawn(R"(<Node><Canvas/><CanvasGroup alpha="0.5"/>
        <Node><Image/></Node>
        <Node><Canvas/><Image/></Node>
        <Node active="false"><Image/></Node>
        <Node><CanvasGroup alpha="0"/><Node><Image/></Node></Node>
        <Node name="Apart"><Canvas ownSorting="true"/><CanvasGroup alpha="0.4"/><Image/></Node></Node>)");
    engine.Step();
    DrawList list;
    list.Begin(Mat4(1.f));
    window->GetComponent<Canvas>()->Draw(list);
    // Four vertices each for the first image and the one under the nested canvas, which has no
    // sorting of its own. The inactive, the fully faded and the separately sorted image add none.
    CHECK(list.Vertices().size() == 8);
    Named<Canvas>(window, "Apart").Draw(list);
    list.End();
    REQUIRE(list.Vertices().size() == 12);
    // The groups multiply across the canvas border: 0.5 * 0.4 * 255 = 51.
    CHECK(list.Vertices().back().multiply.a == 51);
    CHECK(list.Batches().size() == 1);
}
