#pragma once

#include <string_view>

#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// Says that the game is waiting for the server. A running battle is paused while it is open; the back key does
/// nothing. After 3 s on screen it is reported once to the analytics.
class UI_Tips_Network_Connect : public UI_WindowBase {
public:
    static constexpr int kReportFrames = 180;

    void Init() override;
    void Update() override;
    /// An empty text keeps the prefab's.
    void InitText(std::string_view text);

protected:
    void OnDisposed() override;
    /// False for the indicator that shows at once, which leaves the battle running.
    virtual bool PausesBattle() const { return true; }

private:
    View<Text> Text_TMP{this, "Text_TMP"};
    int mFrameCount = 0;
};

/// The same indicator, shown at once and leaving a battle running.
class UI_Tips_Network_Connect_Immediate final : public UI_Tips_Network_Connect {
protected:
    bool PausesBattle() const override { return false; }
};
