#pragma once

#include <string_view>

#include "engine/animation/animator/Animator.h"
#include "framework/windows/UI_WindowBase.h"

/// The warning before a boss. The battle waits for it to go, and it goes by itself when its animation is over.
class UI_BossWarning final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_BossWarning";
    static constexpr float kSoundDelaySeconds = 0.2f;

    void Init() override;
    void Update() override;

    /// The sound that fits the battle: a table sound on one store channel, else one of two voices.
    static void PlayWarningSound();

private:
    void SpineWarningOver();

    View<Animator> Spine_Warning{this, "Spine_Warning"};
};
