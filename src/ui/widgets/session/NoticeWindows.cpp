// The windows' answers to what the game asks them to tell the player.

#include "game/session/NoticeWindows.h"

#include "framework/windows/UI_Manager.h"
#include "ui/menu/UI_MainMenu.h"
#include "ui/menu/tips/UI_Dialog.h"
#include "ui/menu/tips/UI_Tips_Common.h"
#include "ui/widgets/session/UI_Date_Update.h"
#include "ui/widgets/session/UI_Notice_Popup.h"

namespace {

// Opens the window of that name on the given layer, typed as the caller asks. Without a window
// manager the result is null, so the callers test the handle before they use it.
template <class Window>
Handle<Window> OpenNamed(std::string_view name, std::string_view layer) {
    const auto windows = UI_Manager::GetInstance();
    return windows ? windows->CreateAndAddWindowByName<Window>(name, layer) : nullptr;
}

class WindowsOfNotices final : public NoticeWindows {
public:
    Handle<UI_WindowBase> ShowNotice(const std::string& text, bool canClose, bool showId,
                                     std::string_view layer) override {
        const auto window = OpenNamed<UI_Notice_Popup>(UI_Notice_Popup::NAME, layer);
        // This Init only stores the text and the flags. The window's Init without arguments writes
        // them into its views, so this call has to come before that one.
        if (window) window->Init(text, canClose, showId);
        return window;
    }
    void ShowNotice(const Notice& notice) override {
        if (const auto window = OpenNamed<UI_Notice_Popup>(UI_Notice_Popup::NAME, UILayer::kTopMost))
            window->Init(notice);
    }
    void ShowBan(const std::string& text, const std::string& id) override {
        const auto window = OpenNamed<UI_Notice_Popup>(UI_Notice_Popup::NAME, UILayer::kPopUp);
        if (!window) return;
        // The first false hides the close button and keeps the back key from closing the window;
        // the second leaves out the account's id, because the next call shows the id that was
        // passed in.
        window->Init(text, false, false);
        window->SetShowID(id);
        // Turns the count-down on only if LoginState::BlackExpiredTime is already nonzero, so the
        // expiry must be set before the ban is shown.
        window->ShowCountdown();
    }
    void ShowDateUpdate(const std::string& title, const std::string& text, std::function<void()> confirm) override {
        if (const auto window = OpenNamed<UI_Date_Update>(UI_Date_Update::NAME, UILayer::kTopMost))
            window->ShowCustomInfo(title, text, std::move(confirm));
    }
    Handle<UI_WindowBase> ShowTip(std::string_view window, std::string_view text) override {
        // The caller chooses the window by name, so it is opened as a plain Node and its text goes
        // to whichever of the two tip components it carries.
        const Handle<Node> tip = OpenNamed<Node>(window, UILayer::kTopMost);
        if (!tip) return {};
        if (const auto common = tip->GetComponent<UI_Tips_Common>()) common->SetTipsText(text);
        if (const auto moveUp = tip->GetComponent<UI_Tips_Common_MoveUp>()) moveUp->SetTipsText(text);
        return tip->GetComponent<UI_WindowBase>();
    }
    Handle<UI_WindowBase> OpenDialog(std::string_view script) override {
        const auto dialog = OpenNamed<UI_Dialog>(UI_Dialog::NAME, UILayer::kPopUp);
        if (dialog) dialog->Init(script);
        return dialog;
    }
    void AnnounceChestsOpen() override { UI_MainMenu::ChestBoxUnlock(); }
};

WindowsOfNotices kWindows;
// Takes a reference to kWindows, so it stays below it: objects in one source file are constructed
// in the order of their definitions.
const NoticeWindows::Source kSource(kWindows);

}  // namespace
