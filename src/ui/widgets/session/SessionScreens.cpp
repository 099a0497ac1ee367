// The windows' answers to what the session asks of the screens around play.

#include "game/session/SessionScreens.h"

#include "framework/windows/UI_Manager.h"
#include "ui/battle/hud/UI_InGame.h"
#include "ui/loading/UI_Loading.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "ui/tips/UI_Tips_Download_Error.h"
#include "ui/tips/UI_Tips_Network_Connect.h"
#include "ui/tips/UI_Tips_Network_Error.h"
#include "ui/widgets/session/UI_SaveGame.h"

namespace {

class ScreensOfSession final : public SessionScreens {
public:
    void OpenCurtain() override {
        if (const auto curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowOpen();
    }
    void CloseCurtain() override {
        // Closing goes through Open just as opening does; only the call on the window differs.
        if (const auto curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
    }

    bool LoadingUp() override { return static_cast<bool>(*UI_Loading::sInstance_); }
    bool ChoosingSave() override { return *UI_SaveGame::IsExist; }
    bool HudUp() override { return UI_InGame::IsExist(); }

    Handle<Node> ShowConnecting(std::string_view window, std::string_view message) override {
        const auto windows = UI_Manager::GetInstance();
        const auto indicator =
            windows ? windows->CreateAndAddWindowByName<UI_Tips_Network_Connect>(window, UILayer::kTopMost) : nullptr;
        // With no manager or no window the caller gets an empty handle, and otherwise the window's
        // transform, which it can hold without knowing the window's type.
        if (!indicator) return {};
        indicator->InitText(message);
        return indicator->Transform();
    }
    void ShowNetworkError(std::string_view textKey, Action confirm, std::function<bool()> closeWhen) override {
        const auto windows = UI_Manager::GetInstance();
        // An error window from an earlier failure is removed first, so that the new one starts
        // with its own text, confirm action and closing condition.
        windows->RemoveWindowByName(UILayer::kTopMost, UI_Tips_Network_Error::kName, true);
        const auto window =
            windows->CreateAndAddWindowByName<UI_Tips_Network_Error>(UI_Tips_Network_Error::kName, UILayer::kTopMost);
        if (!window) return;
        window->SetErrorMsg(textKey);
        window->SetConformAction(std::move(confirm));
        if (closeWhen) {
            // Set only when there is a condition to ask. The closure keeps a handle, not a plain
            // pointer, and tests it first, so closeWhen is not called once the window is gone.
            // When the condition turns true the window closes without a press of its button.
            window->SetUpdateAction([self = Handle(window), closeWhen = std::move(closeWhen)] {
                if (self && closeWhen()) self->Close();
            });
        }
    }
    // Both actions are static members of the window's class, not of one window, so a later call
    // replaces those of an earlier one. They are set before the window is created, and so are in
    // place from its start.
    void ShowDownloadError(Action closed) override {
        // Either button closes the window and tries again.
        UI_Tips_Download_Error::CancelAction = closed;
        // The move comes second because the line above still needs to copy the action; in the
        // other order the cancel button could be left with an empty one.
        UI_Tips_Download_Error::ComfirmAction = std::move(closed);
        UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_Tips_Download_Error::NAME, UILayer::kPopUp);
    }
    Routine UntilDownloadErrorAnswered() override { return UI_Tips_Download_Error::UntilAnswered(); }
};

ScreensOfSession kScreens;
// Defined after kScreens, whose reference it takes, so that the screens are constructed first.
const SessionScreens::Source kSource(kScreens);

}  // namespace
