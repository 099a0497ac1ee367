/*
 * Builds one scene up in steps, a camera alone, then 2,000 sprites, then three large layers behind
 * them, and times a full capture at each stage. Nothing is cleared in between, so each capture
 * carries the load of the stages before it and the order of the steps matters.
 */
#include "Bench.h"
#include "engine/core/runtime/Time.h"
#include "engine/render/Capture.h"
#include "engine/render/frame/Frame.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

constexpr int kBullets = 2000;
const int kSamples = Bench::Count(60, 3);

void AddBackdrops(TestEngine& engine) {
    engine.AddFile("Haze.png", Bitmap(512, 512, {20, 30, 70, 90}).ToPng());
    for (int layer = 0; layer < 3; ++layer) {
        engine.Spawn(R"(<Node position="0 4 1"><SpriteRenderer sprite="Haze" size="14 16" sortingLayer="Background">
            <material textureScale="2 2" scroll="0 0.1"/></SpriteRenderer></Node>)");
    }
}

void AddBullets(TestEngine& engine) {
    // The spawned node is itself one of the bullets, which is why the loop starts at 1 and makes
    // 1,999 copies.
    const Handle<Node> bullet = engine.Spawn(R"(<Node scale="0.16"><SpriteRenderer sprite="Common[Glow]"/></Node>)");
    for (int i = 1; i < kBullets; ++i) {
        // Forty to a row: i = 85 lands in column 5 of row 2, at x = -1.2 and y = -0.54.
        const int column = i % 40, row = i / 40;
        Instantiate(*bullet, Vec3(column * 0.08f - 1.6f, row * 0.13f - 0.8f, 0.f), kNoRotation);
    }
}

/// Times are given as shares of a 60 Hz frame. Drawing is off screen, and includes reading the picture back.
void MeasureRendering() {
    TestEngine engine;
    Frame frame;
    const auto share = [](const auto& work) { return Bench::MedianSeconds(kSamples, work) / Time::kStep; };
    engine.Spawn(R"(<Node position="0 -0.1 -5.64" rotation="-20 0 0"><Camera/></Node>)");
    Bench::Report("render_empty_frame_share", share(CaptureScreen));

    AddBullets(engine);
    Bench::Report("render_2000_sprites_batching_share", share([&] { frame.Build(); }));
    // Reads the frame that the last timed Build left behind, so it has to follow that measurement.
    Bench::Report("render_2000_sprites_draw_calls", frame.DrawCalls());
    Bench::Report("render_2000_sprites_frame_share", share(CaptureScreen));

    AddBackdrops(engine);
    Bench::Report("render_with_3_backdrops_frame_share", share(CaptureScreen));
}

const Bench kRendering("render", MeasureRendering);

}  // namespace
