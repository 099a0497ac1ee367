/*
 * Shows the current wave's number on a label through one tween chain, whose end removes the window
 * from the pop-up layer; without the label, the window removes itself at once.
 */
#include "ui/battle/banners/UI_WaveShow.h"

#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "game/flow/CurrentBattle.h"

namespace {

constexpr float kUnfoldSeconds = 0.2f;
constexpr float kHoldSeconds = 0.2f;

}  // namespace

void UI_WaveShow::Init() {
    // A banner: the fight goes on beneath it.
    InputControlTag = false;
    if (!Text_Wave) return SpineWaveOver();
    // The label shows one less than the battle's counter: 5 gives wave 4.
    Text_Wave->Format(Manager<CurrentBattle>().mCurrentWave_ - 1);
    const Handle<Node> label = Handle(&Text_Wave->GetNode());
    // Zero height first, so that the unfold starts from nothing.
    label->SetLocalScale(Vec3(1.f, 0.f, 1.f));
    Tween(this)
        .Append(Tween(this).Scale(label, Axis::eY, 1.f, kUnfoldSeconds).SetEase(Ease::eOutBack))
        .AppendInterval(kHoldSeconds)
        .Append(Tween(this).Scale(label, Axis::eY, 0.f, kUnfoldSeconds).SetEase(Ease::eInBack))
        .OnComplete([this] { SpineWaveOver(); });
}

void UI_WaveShow::SpineWaveOver() {
    if (const auto windows = UI_Manager::GetInstance()) windows->RemoveWindowByName(UILayer::kPopUp, kName, true);
}

Routine UI_WaveShow::WaitFrame() {
    co_await NextFrame();
    if (TMP_Wave) TMP_Wave->SetActive(true);
}

REGISTER_CLASS(UI_WaveShow, UI_WindowBase);
