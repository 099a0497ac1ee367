/*
 * Moves the emitters under an effect to the sorting order and layer of a canvas. A canvas that is
 * set is used at once. Otherwise the window is looked up among the parents and its canvas is used,
 * at once or one frame later.
 */
#include "framework/effects/UI_ParticleRenderOption.h"

#include "engine/core/data/Register.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/canvas/Canvas.h"
#include "framework/windows/UI_Window.h"

namespace {

constexpr float kFudgePerOrder = -0.1f;

void SortWithCanvas(const Node& effect, const Canvas& canvas) {
    for (const Handle<ParticleEmitter>& emitter :
         effect.GetComponentsInChildren<ParticleEmitter>(Search::eIncludeInactive)) {
        // Reads the emitter's own order, so it must come before the line that overwrites it. An
        // order of 3 takes 0.3 off the fudge. On a second call the emitters share one order and
        // shift by the same amount, which keeps their differences.
        emitter->SetSortingFudge(emitter->SortingFudge() + emitter->SortingOrder() * kFudgePerOrder);
        emitter->SetSortingOrder(canvas.SortingOrder());
        emitter->SetSortingLayer(canvas.SortingLayerName());
    }
}

}  // namespace

void UI_ParticleRenderOption::CheckCavansAndRoot() {
    // With a canvas but no particle system, the emitters under the canvas's own node are sorted.
    if (mDestCanvas_) return SortWithCanvas(mDestPS_ ? mDestPS_->GetNode() : mDestCanvas_->GetNode(), *mDestCanvas_);

    mPS_ = mDestPS_ ? mDestPS_ : GetComponent<ParticleSystem>();
    if (!mWindowFindNode_) mWindowFindNode_ = GetComponentInParent<UI_Window>();
    if (!mWindowFindNode_ || !mPS_) return;
    if (mWindowFindNode_->autoRegister_) {
        // Such a window takes its order only when it starts.
        StartRoutine(DoOptionLogicNextFrame());
    } else {
        DoOptionLogic();
    }
}

void UI_ParticleRenderOption::DoOptionLogic() {
    // Callers from outside may come here before CheckCavansAndRoot has filled mPS_, so both are
    // checked again.
    if (!mWindowFindNode_ || !mPS_) return;
    if (const Handle<Canvas> canvas = mWindowFindNode_->GetComponent<Canvas>())
        SortWithCanvas(mPS_->GetNode(), *canvas);
}

Routine UI_ParticleRenderOption::DoOptionLogicNextFrame() {
    co_await NextFrame();
    DoOptionLogic();
}

REGISTER_CLASS(UI_ParticleRenderOption, Component, mWindowFindNode_, mDestCanvas_, mDestPS_);
