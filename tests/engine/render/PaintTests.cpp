/*
 * Checks the colours that sprites, materials, shaders, textures and image effects put on screen,
 * and how few draw calls they take. Scenes are built from squares with fields given as text, then
 * judged by a Screenshot for colour or by a Frame built without drawing for its number of calls.
 * One test draws through a GlDevice of its own, because blending is counted there. The last tests
 * load sprites and textures by key and from damaged or replaced files.
 */
#include <doctest/doctest.h>

#include "PixelScene.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/assets/Shader.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "support/LogWatch.h"

using namespace engine;

namespace {

// Exchanges red and blue, so an effect that was not applied, or applied twice, is easy to tell.
constexpr std::string_view kSwapShader = "vec4 Shade(vec2 uv) { return texture(uTexture, uv).bgra; }";

class SwapEffect final : public ImageEffect {
    // Copies the camera's picture through the shader into a scratch target of the same size, and
    // returns that target as the picture to go on with. The shader is loaded by key, so a test has
    // to add its file before the effect first runs.
    std::shared_ptr<RenderTarget> Apply(Frame& frame, std::shared_ptr<RenderTarget> image) override {
        Material material;
        material.shader = Assets::Load<Shader>("Swap");
        auto result = frame.Scratch(image->Width(), image->Height());
        frame.Copy(*image, result, &material);
        return result;
    }
};

int DrawCalls() {
    Frame frame;
    frame.Build();
    return frame.DrawCalls();
}

/// Each point of the picture shows its colour.
void CheckPoints(const Screenshot& shot, std::initializer_list<std::pair<Vec2, std::string_view>> points) {
    for (const auto& [point, color] : points)
        CHECK_MESSAGE(shot.Shows(point, color), point.x, " ", point.y, " shows ", shot.At(point), " for ", color);
}

}  // namespace

TEST_CASE("tint, alpha, additive light, grey and flash give their colours within one draw call") {
    // The background is #000080. Half-transparent red gives #800040: red 255 * 0.5 = 128 and blue
    // 128 * 0.5 = 64. Additive light keeps all the blue, #800080. Grey weighs red by about 0.299,
    // and 0.299 * 255 = 76 = 4C. A flash of 0.5 goes halfway to white, and a full one replaces the
    // colour but keeps the alpha. A _Color property on the renderer wins over the material's
    // colour.
    const struct {
        const char *fields, *material, *expected;
    } cases[] = {
        {"color='#FF8000'", "", "#FF8000"},
        {"color='#FF000080'", "", "#800040"},
        {"color='#FF0000' additive='true'", "", "#FF0080"},
        {"color='#FF000080'", "<material blend='eAdditive'/>", "#800080"},
        {"color='#FFFF00'", "<material color='#00FFFF'/>", "#00FF00"},
        {"color='#FF0000'", "<material grey='1'/>", "#4C4C4C"},
        {"color='#FF0000'", "<material flash='0.5'/>", "#FF8080"},
        {"color='#FF000080'", "<material flash='1' flashColor='#00FF00'/>", "#008040"},
        {"properties='_Color #00FF00'", "<material color='#FF0000'/>", "#00FF00"},
        {"color='#FF0000' properties='_RGBChangeRate 1'", "", "#FF0000"},
        {"color='#FF0000' properties='_RGBChangeRate 3'", "", "#FFCCCC"},
    };
    PixelScene scene;
    scene.camera->GetComponent<Camera>()->background = Color::Parse("#000080");
    // The counter goes up before use, so the rows stand at y = 100, 200 and so on, and the loop
    // that checks them must count the same way.
    for (int i = 0; const auto& one : cases) scene.Square(fmt::format("100 {}", 100 * ++i), one.fields, one.material);

    const Screenshot shot;
    for (int i = 0; const auto& one : cases) {
        const Vec2 center(100, 100 * ++i);
        CHECK_MESSAGE(shot.Shows(center, one.expected), "case ", i, " shows ", shot.At(center));
    }
    // None of these settings may split the batch, not even additive light beside ordinary
    // blending.
    CHECK(DrawCalls() == 1);
}

TEST_CASE("2,000 sprites of one atlas are one draw call, and those of a second atlas among them add one") {
    PixelScene scene;
    scene.AddQuarters("Other");
    scene.camera->SetEuler({-20, 0, 0});
    const Handle<Node> first = scene.Square("0 0");
    const Handle<Node> other = scene.Square("0 0", "sprite='Other'");
    // Switched off so that the first count sees one atlas alone; scatter therefore switches each
    // copy on.
    other->SetActive(false);
    const auto scatter = [](const Node& original, int i) {
        Instantiate(original, Vec3(i % 700, 620 + i % 97 * 5, 400), kNoRotation)->SetActive(true);
    };
    for (int i = 0; i < 2000; ++i) scatter(*first, i);
    CHECK(DrawCalls() == 1);
    // The two atlases alternate from copy to copy, so starting a new batch at each change in that
    // order would cost far more than one extra call.
    for (int i = 0; i < 100; ++i) scatter(i % 2 ? *first : *other, i);
    CHECK(DrawCalls() == 2);
}

TEST_CASE("a sprite covers exactly its pixels, the right way up, and flips about its pivot") {
    PixelScene scene;
    scene.AddQuarters("Quarters");
    scene.Square("400 400");
    scene.Square("100 100", "sprite='Quarters' size='1 1'");
    scene.Square("100 300", "sprite='Quarters' size='1 1' flipX='true'");
    scene.Square("100 500", "sprite='Quarters' size='1 1'", "<material grey='1'/>");

    const Screenshot shot;
    // The area counted is 200 pixels wide around a square of 100, so a row too many would show as
    // well as one too few.
    CHECK(shot.Count({300, 300, 200, 200}, "#FFF") == 100 * 100);
    // The picture has red at the upper left, green at the upper right and blue at the lower left.
    // Flipping brings green to the left, and grey turns it into 0.587 * 255 = 150 = 96 in hex.
    CheckPoints(
        shot,
        {{{75, 125}, "#F00"}, {{125, 125}, "#0F0"}, {{75, 75}, "#00F"}, {{75, 325}, "#0F0"}, {{125, 525}, "#969696"}});
}

TEST_CASE("a sized sprite keeps its border") {
    PixelScene scene;
    Bitmap frame(12, 12, {255, 0, 0, 255});
    frame.Paste({8, 8, {0, 255, 0, 255}}, 2, 2);
    const auto renderer = scene.Square("300 300", "size='4 2'")->GetComponent<SpriteRenderer>();
    renderer->sprite = Sprite::Of(std::make_shared<Texture>(frame));
    // The border of 3 takes in the red edge of 2 pixels and one pixel of green, so the part that
    // stretches is green throughout.
    renderer->sprite->border = Vec4(3.f);
    // The square is 400 by 200 pixels and its red edge must stay 2 pixels wide on each side, which
    // leaves 396 by 196 inside.
    CHECK(Screenshot().Count({100, 200, 400, 200}, "#F00") == 400 * 200 - 396 * 196);
}

TEST_CASE("writing into a texture shows in the next picture") {
    PixelScene scene;
    const auto texture = std::make_shared<Texture>(Bitmap(100, 100, {255, 0, 0, 255}));
    scene.Square("50 50")->GetComponent<SpriteRenderer>()->sprite = Sprite::Of(texture);
    CHECK(Screenshot().Count({0, 0, 100, 100}, "#F00") == 10000);

    // Texture rows count from the top and the screen from the bottom: rows 50 to 59 of 100 appear
    // at y 40 to 50. The second write touches other rows before a picture is taken, so both ranges
    // must reach the screen.
    texture->Write({10, 10, {0, 255, 0, 255}}, 0, 50);
    texture->Write({10, 10, {0, 255, 0, 255}}, 20, 0);
    const Screenshot shot;
    CHECK(shot.Count({0, 40, 10, 10}, "#0F0") == 100);
    CHECK(shot.Count({20, 90, 10, 10}, "#0F0") == 100);
    // 95 + 10 passes the width of 100.
    CHECK_THROWS_AS(texture->Write({10, 10}, 95, 0), std::out_of_range);
}

TEST_CASE("what is drawn opaque is not blended, and shows the same; a texture written transparent blends again") {
    PixelScene scene;
    scene.camera->GetComponent<Camera>()->background = Color::Parse("#000080");
    const auto solid = std::make_shared<Texture>(Bitmap(100, 100, {0, 255, 0, 255}));
    Bitmap holed(100, 100, {255, 0, 0, 255});
    holed.Paste({40, 40, {0, 0, 0, 0}}, 30, 30);
    scene.Square("100 100")->GetComponent<SpriteRenderer>()->sprite = Sprite::Of(solid);
    scene.Square("300 100")->GetComponent<SpriteRenderer>()->sprite = Sprite::Of(std::make_shared<Texture>(holed));
    scene.Square("500 100", "color='#FF000080'");
    scene.Square("100 300", "color='#0000FF'");

    OffscreenContext context;
    // One device serves both counts, so it still holds the first upload of the solid texture when
    // the write changes it.
    GlDevice device;
    const auto blendedDrawCalls = [&] {
        Frame frame;
        frame.Build();
        // The solid picture, the holed one and the two plain squares together make three.
        REQUIRE(frame.DrawCalls() == 3);
        REQUIRE(context.MakeCurrent());
        std::ignore = device.DrawToBitmap(frame);
        return device.BlendedDrawCalls();
    };
    // The holed picture, and the plain squares' batch, which the translucent one makes blend.
    CHECK(blendedDrawCalls() == 2);
    // Only the rows written are uploaded again.
    solid->Write({10, 10, {0, 0, 0, 0}}, 0, 0);
    CHECK(blendedDrawCalls() == 3);
    context.Release();

    const Screenshot shot;
    CHECK(shot.Count({60, 50, 90, 100}, "#0F0") == 90 * 100);
    // The written patch is the upper left 10 by 10 pixels, so (55, 145) shows the background. The
    // hole spans 30 to 70 of the picture, which takes in its centre but not the point 40 pixels to
    // the left.
    CheckPoints(shot, {{{55, 145}, "#000080"}, {{300, 100}, "#000080"}, {{260, 100}, "#F00"}, {{500, 100}, "#800040"}});
    CHECK(shot.Count({50, 250, 100, 100}, "#00F") == 100 * 100);
}

TEST_CASE("a renderer's own material leaves the shared one alone") {
    PixelScene scene;
    scene.AddFile("Red.xml", "<Material color='#F00'/>");
    const auto changed = scene.Square("100 100", "material='Red'")->GetComponent<Renderer>();
    scene.Square("300 100", "material='Red'");
    changed->OwnMaterial()->color = Color::Parse("#0F0");
    // Asking again must give the same copy: a new one made from the shared red would lose the
    // green, and the square would not end as #0FF.
    changed->OwnMaterial()->color.b = 1.f;

    CheckPoints(Screenshot(), {{{100, 100}, "#0FF"}, {{300, 100}, "#F00"}});
}

TEST_CASE("a shader takes uniforms from the material and the renderer, and a broken one is reported once") {
    PixelScene scene;
    scene.AddFile("Fill.glsl", "uniform vec2 _Fill; vec4 Shade(vec2 uv) { return vec4(_Fill, 0.0, 1.0); }");
    scene.AddFile("Broken.glsl", "vec4 Shade(vec2 uv) { return nonsense; }");
    scene.AddFile("Red.xml", "<Material shader='Fill' properties='_Fill 1 0'/>");
    scene.Square("100 100", "material='Red'");
    scene.Square("300 100", "material='Red' properties='_Fill 0 1'");
    // Nobody sets _Fill here, so it is zero and the square comes out black.
    scene.Square("500 100", "", "<material shader='Fill'/>");
    scene.Square("100 300", "", "<material shader='Broken'/>");

    // Lives across both screenshots, so a broken shader that was compiled again for each picture
    // would be counted twice.
    const ExpectedError error("nonsense");
    // A square whose shader fails is still drawn, in its plain white.
    CHECK(Screenshot().Shows({100, 300}, "#FFF"));
    CheckPoints(Screenshot(), {{{100, 100}, "#F00"}, {{300, 100}, "#0F0"}, {{500, 100}, "#000"}});
    CHECK(error.Count() == 1);
}

TEST_CASE("an image effect reworks its camera's picture while it is enabled") {
    PixelScene scene;
    scene.AddFile("Swap.glsl", kSwapShader);
    scene.Square("100 100", "color='#F00'");
    const auto effect = scene.camera->AddComponent<SwapEffect>();
    CHECK(Screenshot().Shows({100, 100}, "#00F"));
    effect->SetEnabled(false);
    CHECK(Screenshot().Shows({100, 100}, "#F00"));
}

TEST_CASE("sprites are found by key, and bad keys and pictures give nothing") {
    TestEngine engine;
    const auto glow = Assets::Load<Sprite>("Common[Glow]");
    REQUIRE(glow);
    Assets::ReleaseUnused();
    // The sprite is still held here, so releasing what is unused must not drop it, and a second
    // load finds the same object.
    CHECK(glow == Assets::Load<Sprite>("Common[Glow]"));
    CHECK(glow->texture == Assets::Load<Sprite>("Common[Ring]")->texture);
    for (const char* key : {"Common[Nothing]", "Nothing[Glow]", "Common[Glow", "Common", "", "[]", "View:0x5"}) {
        CHECK_MESSAGE(!Assets::Load<Sprite>(key), key);
    }
    const std::string png = Bitmap(40, 40).ToPng();
    // A PNG starts with an 8-byte signature and a 25-byte header chunk. Fifty bytes hold the size
    // but not all the pixels, while the twenty below end right after the width, so that not even
    // the size can be read.
    CHECK_THROWS_AS(Bitmap::Decode(png.substr(0, 50)), FormatError);
    CHECK_THROWS_AS(Texture::Decode({"Short.png", png.substr(0, 20)}), FormatError);
}

TEST_CASE("a picture's load reads its file only as far as its size, and the rest when its pixels are first wanted") {
    TestEngine engine;
    engine.AddFile("Late.png", Bitmap(4, 2, {255, 0, 0, 255}).ToPng());
    const auto texture = Texture::FindByKey("Late");
    REQUIRE(texture);
    CHECK(texture->Size() == Vec2(4, 2));
    // The file is replaced by one of the same size in another colour. Blue pixels afterwards prove
    // that the first read had not taken the pixels.
    engine.AddFile("Late.png", Bitmap(4, 2, {0, 0, 255, 255}).ToPng());
    CHECK(texture->Pixels().At(3, 1) == Pixel{0, 0, 255, 255});
}

TEST_CASE("the dial shader hides a wedge of a sprite wherever it lies in its atlas") {
    PixelScene scene;
    scene.Square("100 100", "sprite='Common[Circle]' properties='_Angle 90'", "<material shader='Shaders/Dial'/>");
    const Screenshot shot;
    // The wedge of 90 degrees is the upper right quarter. Each patch keeps a pixel clear of the
    // centre lines, and its far corner is about 44 pixels from the centre, still inside the
    // circle's radius of 50.
    CHECK(shot.Count({101, 101, 30, 30}, "#000") == 900);
    CHECK(shot.Count({69, 101, 30, 30}, "#FFF") == 900);
    CHECK(shot.Count({101, 69, 30, 30}, "#FFF") == 900);
}
