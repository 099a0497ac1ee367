#pragma once

#include <functional>
#include <string>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// Says that a new day has begun, and starts the session again from the splash; or that an offer has run out; or
/// whatever title and text its opener gives.
class UI_Date_Update final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Date_Update";

    /// That an offer has run out, on "TopMost"; the action runs when it closes, in place of any earlier one.
    static Handle<UI_Date_Update> ShowTimeExpiredWindow(std::function<void()> action);

    /// Before the window starts: the button then only closes it.
    void ShowTimeExpired() { mShowTimeExpired_ = true; }
    /// The button runs the action, if any, and closes the window.
    void ShowCustomInfo(const std::string& title, const std::string& content, std::function<void()> action);

    void Init() override;
    void ShowLog(std::string_view text) const;

    bool mShowCustomInfo_ = false;
    bool mShowTimeExpired_ = false;
    std::function<void()> mCustomSureCallBack_;

private:
    void OnDisposed() override;
    void CloseWindow();
    void Restart();

    /// Its button has started the day afresh.
    bool mRestarting_ = false;

    View<Node> Guide{this, "Guide"};
    View<Node> Guide_En{this, "Guide_En"};
    View<Node> Title_1{this, "Title_1"};
    View<Node> Title_2{this, "Title_2"};
    View<Text> Text_Title{this, "Title_1/Text_Title"};
    View<Node> Bg_Content{this, "Bg_Content"};
    View<Node> Text_Content_1{this, "Text_Content_1"};
    View<Node> Text_Content_2{this, "Text_Content_2"};
    View<Text> Text_Content{this, "Text_Content_1/Text"};
    View<Button> Btn_Date_Update{this, "Btn_Date_Update"};
};
