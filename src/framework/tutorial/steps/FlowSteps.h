#pragma once

#include <string>
#include <string_view>

#include "framework/tutorial/UI_TutorAtomBaseData.h"

// The steps that frame a tutorial. Their checks are for authoring: they give what is wrong with a value, or nothing.

/// Shows the layer and dims the screen, which stays so for the steps that follow.
class UI_TutorStart final : public UI_TutorStep<UI_TutorStart> {
public:
    static std::string_view GetShowInMenuName() { return "遮挡层控制"; }
    static bool TimeCheck(float seconds) { return seconds >= 0.f; }
    bool ShowStartAlpha() const { return !KeepStartAlpha_; }

    void OnBeginTutor(Handle<UI_TutorLayer> layer) override;

    float FadeInTime_ = 0.5f;
    bool KeepStartAlpha_ = false;
    float StartAlpha_ = 0.f;
    float EndAlpha_ = 0.8f;
    /// The pause after the fade.
    float GoNextTutorTime_ = 0.f;
};

/// Fades the dimming, hides the layer and ends the tutorial. Steps after it never run.
class UI_TutorEnd final : public UI_TutorStep<UI_TutorEnd> {
public:
    static std::string_view GetShowInMenuName() { return "结束教学"; }
    static std::string_view FadeOutTimeCheck(float seconds) { return seconds < 0.f ? "遮挡层渐隐时间不能为负数!" : ""; }

    void OnBeginTutor(Handle<UI_TutorLayer> layer) override;

    float FadeInTime_ = 0.5f;
    float EndAlpha_ = 0.8f;
};

class UI_TutorDelayTime final : public UI_TutorStep<UI_TutorDelayTime> {
public:
    static std::string_view GetShowInMenuName() { return "延迟"; }
    static std::string_view TimeCheck(float seconds) { return seconds < 0.f ? "延迟时间不能为负数!" : ""; }

    void OnBeginTutor(Handle<UI_TutorLayer> layer) override { After(DelayTime_, GoNextTutor); }

    float DelayTime_ = 0.5f;
};

/// Opens a window and goes on at once.
class UI_TutorCreateUIWindow final : public UI_TutorStep<UI_TutorCreateUIWindow> {
public:
    static std::string_view GetShowInMenuName() { return "弹出UI界面"; }

    void OnBeginTutor(Handle<UI_TutorLayer> layer) override;

    std::string WindowName;
    std::string LayerName;
};
