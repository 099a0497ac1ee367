#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/singletons/NamedAnswers.h"
#include "framework/windows/UI_WindowBase.h"

class Notice;

/// What the game asks the windows to tell the player: notices of the service, short tips, the story's dialogs and
/// the news of what has opened.
/// The windows lie above the game, so they give the answers, once, with a static `NoticeWindows::Source
/// kSource(answers)` in one of their source files. Each opening is empty where the scene has no room for the window.
class NoticeWindows : public NamedAnswers<NoticeWindows> {
public:
    /// The dialog with which the story starts.
    static constexpr std::string_view kFirstDialog = "DialogMsg/0_0";

    /// A notice of the service in that layer.
    virtual Handle<UI_WindowBase> ShowNotice(const std::string& text, bool canClose, bool showId,
                                             std::string_view layer) = 0;
    /// A notice that the server sent, on "TopMost".
    virtual void ShowNotice(const Notice& notice) = 0;
    /// The ban, with the id to quote and the count-down to its end.
    virtual void ShowBan(const std::string& text, const std::string& id) = 0;
    /// A title and a text on "TopMost", whose button runs the action, if any, and closes the window.
    virtual void ShowDateUpdate(const std::string& title, const std::string& text, std::function<void()> confirm) = 0;
    /// A tip window of that name on "TopMost", with its text.
    virtual Handle<UI_WindowBase> ShowTip(std::string_view window, std::string_view text) = 0;
    /// A dialog of the story, from the script at that path.
    virtual Handle<UI_WindowBase> OpenDialog(std::string_view script) = 0;
    /// The main menu's announcement that the chests are open, in its turn among the pop-ups, and their tutorial.
    virtual void AnnounceChestsOpen() = 0;

protected:
    ~NoticeWindows() = default;
};

/// The answers of the windows. Throws std::logic_error while no layer has given them.
inline NoticeWindows& Notices() {
    return NoticeWindows::Answers();
}
