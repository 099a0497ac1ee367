#pragma once

#include <string>

#include "engine/ui/controls/Button.h"
#include "framework/windows/UI_WindowBase.h"

/// The desktop build's rewarded advertisement: a sheet that says it is pretend, instead of a video. Watching to the
/// end earns the reward; skipping earns nothing. Either way the advertisement then reports itself closed.
class UI_PretendAd final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_PretendAd";

    void InitWithData(std::string tag, int rewardId);
    void Init() override;

    void Confirm();
    void Cancel();

private:
    void OnDisposed() override;
    void Answer(bool watched);

    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Button> Btn_Cancel{this, "Btn_Cancel"};
    View<Button> Btn_Close{this, "Btn_Close"};

    std::string mTag_ = "Default";
    int mRewardId_ = -1;
    bool mAnswered_ = false;
};
