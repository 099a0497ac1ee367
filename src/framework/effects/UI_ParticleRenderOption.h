#pragma once

#include "framework/Prelude.h"

namespace engine {
class Canvas;
class ParticleSystem;
}  // namespace engine
class UI_Window;

/// Puts an effect's particles into the drawing order of a canvas, by default that of the window round it. Their order
/// among themselves lives on in their sorting fudge, to which every further call adds.
class UI_ParticleRenderOption final : public Component {
public:
    /// Runs at start; call it again after moving the effect to another window.
    void CheckCavansAndRoot();
    /// Sorts with the window's own canvas.
    void DoOptionLogic();

    Handle<UI_Window> mWindowFindNode_;
    Handle<Canvas> mDestCanvas_;
    Handle<ParticleSystem> mDestPS_;

private:
    void OnStart() override { CheckCavansAndRoot(); }
    Routine DoOptionLogicNextFrame();

    Handle<ParticleSystem> mPS_;
};
