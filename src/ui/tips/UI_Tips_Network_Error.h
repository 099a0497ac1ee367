#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// Says that the connection failed. Its confirm button retries; until a retry is set, a tap beside the panel or the
/// back key closes it too. A running battle stays paused while it is open.
class UI_Tips_Network_Error final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Tips_Network_Error";

    void Init() override;
    void Update() override;

    /// The localized text of that key; an empty key keeps the prefab's text.
    void SetErrorMsg(std::string_view key);
    /// From now on only the confirm button closes the window, and then runs the action.
    void SetConformAction(std::function<void()> action);
    /// Runs on every frame while the window is open.
    void SetUpdateAction(std::function<void()> action) { mUpdateAction_ = std::move(action); }

private:
    void OnDisposed() override;
    /// Closes the window first, so that the action may open a new one.
    void CloseAndRun(bool confirmed);
    Routine PauseUnderBattle();

    View<Text> Text_TMP{this, "Text_TMP"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Button> Btn_Background{this, "Btn_Background"};
    std::function<void()> mConformAction_;
    std::function<void()> mUpdateAction_;
    bool mBackgroundCloses_ = true;
};
