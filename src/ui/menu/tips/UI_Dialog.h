#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/session/NoticeWindows.h"
#include "ui/widgets/dialog/DialogLoader.h"

/// The story dialog of the first battle: speakers on the left and the right, each line typed out, a tap to go on. A
/// tap after the last line closes it, and whoever opened it waits for that.
class UI_Dialog final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Dialog";
    /// The script of a dialog opened without one.
    static constexpr std::string_view kDefaultScript = NoticeWindows::kFirstDialog;

    /// Loads a script and shows its first line. Call it in the frame that opens the window.
    void Init(std::string_view path);
    void Init() override;

    bool IsTyping() const { return mDialogLoader_ && mDialogLoader_->IsTextActionPlaying(); }

private:
    void OnTap();
    void GoOn();

    bool mIsInit = false;
    std::unique_ptr<DialogLoader> mDialogLoader_;
    /// Unscaled seconds.
    double mIgnoreSeconds = 0.;
    double mLastClickSeconds = 0.;
    int mFastClickCount_ = 0;

    View<Button> mButton_{this, "."};
    View<Node> Left{this, "Left"};
    View<Node> Right{this, "Right"};
    View<Text> Text_Name_L{this, "Text_Name_L"};
    View<Text> Text_Name_R{this, "Text_Name_R"};
    View<Text> Text_Dialog_L{this, "Text_Dialog_L"};
    View<Text> Text_Dialog_R{this, "Text_Dialog_R"};
    View<Node> Img_Avtara_L{this, "Img_Avtara_L"};
    View<Node> Img_Avtara_R{this, "Img_Avtara_R"};
};
