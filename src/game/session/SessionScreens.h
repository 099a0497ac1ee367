#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/runtime/Routine.h"
#include "framework/singletons/NamedAnswers.h"

/// What the session asks of the screens around play: the loading curtain, the network's indicator and its error
/// windows, and which of the screens that it must wait for are up. The windows lie above the game, so they give the
/// answers, once, with a static `SessionScreens::Source kSource(answers)` in one of their source files.
class SessionScreens : public NamedAnswers<SessionScreens> {
public:
    using Action = std::function<void()>;

    /// The curtain of the change of scene, drawing open or closing.
    virtual void OpenCurtain() = 0;
    virtual void CloseCurtain() = 0;

    /// The loading screen, the choice between two saves and the battle's hud.
    virtual bool LoadingUp() = 0;
    virtual bool ChoosingSave() = 0;
    virtual bool HudUp() = 0;

    /// The waiting indicator of that window's name on "TopMost", with a message; empty where it cannot open.
    virtual Handle<Node> ShowConnecting(std::string_view window, std::string_view message) = 0;
    /// Replaces any open network-error window with one of that text, whose button runs `confirm`. It closes by itself
    /// once `closeWhen`, if given, holds.
    virtual void ShowNetworkError(std::string_view textKey, Action confirm, std::function<bool()> closeWhen) = 0;
    /// Says that a download failed; both of the window's buttons run the action.
    virtual void ShowDownloadError(Action closed) = 0;
    /// Shows the failed download with both buttons only closing it, and ends once either is pressed, or at once
    /// without the window.
    virtual Routine UntilDownloadErrorAnswered() = 0;

protected:
    ~SessionScreens() = default;
};

/// The answers of the windows. Throws std::logic_error while no layer has given them.
inline SessionScreens& Screens() {
    return SessionScreens::Answers();
}
