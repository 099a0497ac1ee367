#include "battle/map/BackgroundColorAnimator.h"

#include "engine/core/data/Register.h"
#include "engine/render/assets/Material.h"

namespace {

struct Fade {
    ModifyValue Now() const {
        const float t = animaDuration > 0.f ? deltaTime / animaDuration : 1.f;
        return {Lerp(previous.Temperature, target.Temperature, t),
                Lerp(previous.Tint, target.Tint, t),
                target.Hue,
                Lerp(previous.Saturation, target.Saturation, t),
                Lerp(previous.Contrast, target.Contrast, t),
                Lerp(previous.MaskColor, target.MaskColor, t)};
    }

    ModifyValue previous;
    ModifyValue target;
    float animaDuration = 1.f;
    float deltaTime = 0.f;
    bool bRunning = false;
};

PerRun<Fade> sFade;

}  // namespace

void BackgroundColorAnimator::SetValueOfAnimation(const ModifyValue& to, float seconds) {
    SetValueOfAnimation(sFade->target, to, seconds);
}

void BackgroundColorAnimator::SetValueOfAnimation(const ModifyValue& from, const ModifyValue& to, float seconds) {
    sFade = Fade{.previous = from, .target = to, .animaDuration = seconds, .bRunning = true};
}

void BackgroundColorAnimator::Update() {
    Fade& fade = *sFade;
    if (!_material || !fade.bRunning) return;
    if (fade.deltaTime <= fade.animaDuration) {
        Write(fade.Now());
        fade.deltaTime += Time::Delta();
        return;
    }
    Write(fade.target);
    fade.bRunning = false;
    fade.deltaTime = 0.f;
}

void BackgroundColorAnimator::Write(const ModifyValue& value) {
    MaterialProperties& properties = _material->properties;
    properties.SetFloat("_Temperature", value.Temperature);
    properties.SetFloat("_Hue", value.Hue);
    properties.SetFloat("_Saturation", value.Saturation);
    properties.SetFloat("_Contrast", value.Contrast);
    properties.SetFloat("_Tint", value.Tint);
    properties.SetColor("_MaskColor", value.MaskColor);
}

REGISTER_CLASS(BackgroundColorAnimator, Component, _material);
