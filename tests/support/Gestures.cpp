/*
 * Plays mouse gestures through InputFeed, stepping the engine after each event so that a frame
 * sees it.
 */
#include "support/Gestures.h"

#include "engine/input/InputFeed.h"

using namespace engine;

void TapAt(TestEngine& engine, Vec2 point) {
    DragBetween(engine, point, point, 0);
    Release(engine);
}

void DragBetween(TestEngine& engine, Vec2 from, Vec2 to, int frames) {
    InputFeed::MouseDown(from);
    engine.Step();
    // With no frames, as for a tap, the loop and its division are skipped.
    for (int frame = 1; frame <= frames; ++frame) {
        InputFeed::MouseMove(Lerp(from, to, static_cast<float>(frame) / frames));
        engine.Step();
    }
}

void Release(TestEngine& engine) {
    InputFeed::MouseUp(Input::PointerPosition());
    engine.Step();
}
