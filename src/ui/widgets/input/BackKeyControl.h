#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "framework/singletons/Singleton.h"

/// The one dispatcher of the system back key. Every window that can be closed registers with the action that closes it
/// and unregisters when it is destroyed; a press closes the last one registered. On the two base screens, which
/// register with no action, it offers to quit (the menu) or pauses the battle (the HUD).
class BackKeyControl final : public Singleton<BackKeyControl> {
public:
    using Action = std::function<void()>;

    /// A window registered again keeps its place and takes the new action.
    void registUIWindow(Handle<Node> window, Action action);
    void removeUIWindow(Handle<Node> window);
    /// For a change of scene: forgets every window and resumes handling.
    void removeAllUIWindow();
    /// Runs the action of the last window, if clicks are answered. The window unregisters itself as it goes.
    void removeMostTopUIWindow();
    int GetRegistUIWindowCount() const { return static_cast<int>(UiWindowList_.size()); }
    /// Between these two the key does nothing, as while an intro plays.
    void Pause() { mPauseLogic_ = true; }
    void Resume() { mPauseLogic_ = false; }

    /// After every registration and removal; the settings window counts the windows with it.
    static inline PerRun<Action> mOpenOrCloseUICallBack;

private:
    void Update() override;
    void OnBaseScreen(const Node& window);
    static void SetClickResponse(bool respond);
    static bool IsClickResponse();

    std::vector<std::pair<Handle<Node>, Action>> uiWindowAndCallFunc_;
    /// In the order of first registration; the last is on top.
    std::vector<Handle<Node>> UiWindowList_;
    bool mPauseLogic_ = false;
};
