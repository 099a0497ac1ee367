#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class Notice;

/// Tells the player about the service: a maintenance, an update that must or may be taken, a ban with its count-down,
/// or a plain message. A ban's count-down logs in again once it is over.
class UI_Notice_Popup final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Notice_Popup";

    // Before the window starts.
    /// By the notice's type: 0 a message, 1 the server stopped, 2 an update that must be taken, 3 one that may.
    void Init(const Notice& notice);
    /// With `showId` the player's id is shown for a report.
    void Init(const std::string& text, bool canClose, bool showId);
    /// Only the confirm button, which runs the action.
    void Init(const std::string& text, std::function<void()> action);
    /// An empty id shows none.
    void SetShowID(const std::string& id);
    /// Counts down to the end of the ban, while there is one.
    void ShowCountdown();
    /// Asks again whether the server is still stopped.
    void RefreshAction();
    /// Shows the answer: another notice while it is, else lets the splash go on. Without one, the error window asks
    /// again on its confirm.
    static void AskWhetherStopped();

    void Init() override;
    void ShowLog(std::string_view text) const;

    std::string mWillShowID_;
    std::shared_ptr<Notice> mNotice;
    bool isRegisterBackKeyControl = false;
    bool isShowConfirm = false;
    bool isShowUid = false;
    bool isShowRefresh = false;
    std::string mTextTMPUnblockAfter;

private:
    void FitPanelToContent();
    void Update() override;
    void OnDisposed() override;
    void CloseWindow();
    void CheckUpdate();
    void Copy();

    View<Text> Text_Title{this, "Text_Title"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Text> Text_Content{this, "Text_Content"};
    View<Button> Btn_Copy{this, "Btn_Copy"};
    View<Text> Text_UnblockAfter{this, "Text_UnblockAfter"};
    View<Text> Text_UID{this, "Text_UID"};
    View<Text> Text_Version{this, "Text_Version"};
    View<Image> Bg_Update{this, "Bg_Update"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Button> Btn_Refresh{this, "Btn_Refresh"};

    std::string mContent_;
    std::function<void()> mConfirmAction_;
    bool mShowCountdown_ = false;
    bool mCanClose_ = true;
    bool mHasCloseChoice_ = false;
};
