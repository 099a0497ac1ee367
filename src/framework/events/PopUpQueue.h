#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "framework/Prelude.h"

class UI_WindowBase;

/// The part of UI_Manager that opens, one at a time, the windows that appear by themselves. The next one waits until
/// the last is destroyed; hiding it is not enough.
class PopUpQueue {
public:
    /// Opens the window and returns it; an empty handle lets the queue go on.
    using WindowFactory = std::function<Handle<UI_WindowBase>()>;

    /// The highest priority goes first, and among equals the earliest. The delay runs in real time once the queue is
    /// free, and an entry that is counting down is not overtaken.
    void AddPopUiAction(int priority, WindowFactory factory, float delaySeconds = 0.f);
    /// A running countdown is kept, and passes to the entry that is added next.
    void ClearPopUiAction() { mPopList_.clear(); }

protected:
    void StepPopUps();

private:
    struct Entry {
        int priority;
        WindowFactory factory;
        float delaySeconds;
    };

    std::vector<Entry> mPopList_;
    /// What is left of the head's delay, while it counts down.
    std::optional<float> mInterval_;
    Handle<UI_WindowBase> mCurPopUpWindow_;
};
