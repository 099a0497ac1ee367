#pragma once

#include <functional>

#include "engine/animation/animator/Animator.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// The homeland's curtain, for its windows that take each other's place without a scene change. It fills its own bar
/// in about a second of real time, opens, and closes itself; whoever opened it goes on when it is gone.
class UI_Loading_Home final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Loading_Home";

    /// Closes the curtain at once, and calls back when it is gone, or at once where it cannot open.
    static void PopHomelandLoading(std::function<void()> callback);

    void Init() override;
    void Update() override;

    /// With `playClosing` the doors first close; without, they are closed already.
    void ShowClose(bool playClosing);
    /// Only the bar and the opening.
    void ShowOpen();

    bool OpTag = false;

private:
    static constexpr float kPauseSeconds = 0.2f;

    void OnDisposed() override;
    Routine WaitToOpen();
    void PlayLoadingSound() const;

    View<Animator> Loading_New{this, "Loading_New"};
    View<Slider> PB_Loading{this, "PB_Loading"};
    View<Text> Text_TMP_Tips_New{this, "Text_TMP_Tips_New"};
    bool mClosing_ = false;
};
