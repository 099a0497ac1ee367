#pragma once

#include <string_view>

#include "framework/tutorial/UI_TutorAtomBaseData.h"

class UI_TutorClick;

/// Shows a hint until some time has passed or the player taps the dimming, whichever comes first.
class UI_TutorShowTips final : public UI_TutorStep<UI_TutorShowTips> {
public:
    static std::string_view GetShowInMenuName() { return "教学纯展示"; }
    static std::string_view TimeCheck(float seconds) { return seconds < 0.f ? "时间不能为负数!" : ""; }
    bool ShowTemplateShowObjectAutoDestory() const { return static_cast<bool>(TemplateShowObject_); }
    bool IsCanTouchGoNextTutor() const { return CanTouchGoNextTutor; }

    void OnBeginTutor(Handle<UI_TutorLayer> layer) override;
    void OnEndTutor(Handle<UI_TutorLayer> layer) override;
    void OnAbortTutor(Handle<UI_TutorLayer> layer) override;

    /// 0 waits for the tap.
    float AutoGoNextTutorTime = 0.5f;
    bool CanTouchGoNextTutor = true;
    /// Earlier taps do nothing.
    float TouchGoNextTutorDelayTime = 0.f;
    Handle<Node> TemplateShowObject_;
    /// Otherwise the hint plays its out actions, and stays in the layer.
    bool templateShowObjectAutoDestory_ = true;

private:
    void ListenForTap(UI_TutorLayer& layer);
    /// Neither timer may move the tutorial on once the step is over.
    void StopTimers();

    Handle<Node> ShowObject_;
    Handle<UI_TutorClick> ControlObject_;
    /// The timer that moves on by itself.
    Tween RunningSequence_;
    /// The timer after which taps count.
    Tween mTouchDelaySequence_;
};
