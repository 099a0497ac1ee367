/*
 * Compiles small SVG drawings from one temporary folder into another, loads the results through a
 * test engine and reads single pixels back to see what was drawn. Both folders live as long as the
 * helper, so a second compile runs over the output of the first. Compile has to come before AddTo,
 * which walks the assets folder that the build fills. The refusal cases skip the engine and look
 * only at the joined messages, where an empty string means success.
 */
#include <doctest/doctest.h>

#include "content/art/ArtStage.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Strings.h"
#include "engine/render/assets/Sprite.h"
#include "support/Screenshot.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

class ArtFolder {
public:
    void Write(const std::string& name, std::string_view svg) { mSources_.Write("art/" + name + ".svg", svg); }

    /// Returns the refusals.
    std::string Compile() {
        // Each call makes a new build over the same two folders, so what carries over from one
        // compile to the next lies on disk.
        content::ContentBuild build("art", mSources_.Path(), mBuild_.Path());
        content::PlanArt(build);
        return Join(build.Finish(), "\n");
    }

    void AddTo(TestEngine& engine) {
        const std::filesystem::path assets = mBuild_.Path() / "assets";
        for (const auto& file : std::filesystem::recursive_directory_iterator(assets)) {
            if (!file.is_regular_file()) continue;
            // The path below the assets folder becomes the engine's file name, with the folder
            // part cut off.
            engine.AddFile(file.path().lexically_relative(assets).string(), content::ContentBuild::Read(file));
        }
    }

private:
    TempFolder mSources_;
    TempFolder mBuild_;
};

/// From the sprite's top-left corner.
Pixel PixelOf(std::string_view key, int x, int y) {
    const auto sprite = Assets::Load<Sprite>(key);
    REQUIRE_MESSAGE(sprite, key);
    // The area's offset turns sprite coordinates into texture ones. Coordinates outside the area
    // are not caught here: a negative one reads the atlas just beside the sprite.
    return sprite->texture->Pixels().At(sprite->area.x + x, sprite->area.y + y);
}

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

}  // namespace

TEST_CASE("a folder of drawings becomes one atlas, with variants, includes and shared definitions") {
    ArtFolder art;
    art.Write("_defs", "<svg><linearGradient id='glass'><stop stop-color='#fff'/></linearGradient></svg>");
    art.Write("_Wing", "<svg><Param name='paint'/><rect width='10' height='10' fill='${paint}'/></svg>");
    // The glass square covers x 0 to 9 and the included wing x 20 to 29, so a pixel at 15 must
    // stay clear. The hull parameter reaches the wing as its paint: red by default, green for
    // Elite.
    art.Write("Test/Ships/Drone", R"svg(<svg width="30" height="10" pivot="0.5 0" border="1 2 3 4" pixelsPerUnit="10">
        <Param name="hull" default="#f00"/>
        <Variant name="Drone"/><Variant name="Elite" hull="#0f0" pivot="0 0"/>
        <Include path="_Wing" paint="${hull}" transform="translate(20 0)"/>
        <rect width="10" height="10" fill="url(#glass)"/></svg>)svg");
    art.Write("Test/Ships/Set", R"(<svg width="8" height="8">
        <Sprite name="Dot"><rect width="8" height="8" fill="#f00"/></Sprite>
        <Sprite name="Sky" standalone="true" width="64"><rect width="64" height="8" fill="#0f0"/></Sprite></svg>)");
    REQUIRE(art.Compile() == "");
    // Only the shared definition changes, and no drawing names its file. Elite's blue pixel below
    // shows that the drawings using it were made again.
    art.Write("_defs", "<svg><linearGradient id='glass'><stop stop-color='#0000ff'/></linearGradient></svg>");
    REQUIRE(art.Compile() == "");

    TestEngine engine;
    art.AddTo(engine);
    CHECK(PixelOf("Test/Ships[Drone]", 25, 5) == kRed);
    CHECK(PixelOf("Test/Ships[Drone]", 15, 5).a == 0);
    CHECK(PixelOf("Test/Ships[Elite]", 25, 5) == kGreen);
    CHECK(PixelOf("Test/Ships[Elite]", 5, 5) == kBlue);
    // One pixel outside the sprite is still red: the edge colour is carried past the area.
    CHECK(PixelOf("Test/Ships[Dot]", -1, -1) == kRed);
    CHECK(PixelOf("Test/Ships/Sky", 63, 7) == kGreen);

    const auto drone = Assets::Load<Sprite>("Test/Ships[Drone]");
    // At 10 pixels a unit, 30 by 10 pixels are 3 by 1 units, and a pivot halfway along puts the
    // left edge at -1.5.
    CHECK(drone->LocalRect() == Rect{-1.5f, 0, 3, 1});
    CHECK(drone->border == Vec4(1, 2, 3, 4));
    CHECK(Assets::Load<Sprite>("Test/Ships[Elite]")->pivot == Vec2(0.f));
    CHECK(Assets::Load<Texture>("Test/Ships/Sky")->Size() == Vec2(64, 8));
}

TEST_CASE("bad art is refused with its file and line") {
    const std::pair<const char*, const char*> cases[] = {
        {"<rect fill='${paint}'/>", "no parameter paint"},  {"<rect fill='url(#gone)'/>", "the id \"gone\""},
        {"<Include path='_Gone'/>", "_Gone.svg"},           {"<Include path='Bad'/>", "circle"},
        {"<Variant name='A' colour='red'/>", "\"colour\""}, {"<Variant name='A'/><Variant name='A'/>", "already"},
        {"<Sprite name='../A'/>", "cannot be a name"},      {"<Sprite name='A' width='0'/>", "a width and a height"},
        {"<Sprite name='A' border='5'/>", "border"},        {"<Sprite name='A' width='4095'/>", "do not fit"},
    };
    for (const auto& [body, reason] : cases) {
        ArtFolder art;
        art.Write("Test/Bad", std::string("<svg width='8' height='8'>\n") + body + "</svg>");
        const std::string refusal = art.Compile();
        // The inner parentheses make one condition of the two, as doctest cannot take apart an
        // expression with &&.
        CHECK_MESSAGE((Contains(refusal, "Bad.svg:2") && Contains(refusal, reason)), std::string(body),
                      " gave: ", refusal);
    }
}
