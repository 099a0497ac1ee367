#pragma once

#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// The window of the loading scene: by the game state it hands its bar to the way into a battle, back to the menu or
/// back to the splash.
class UI_Loading final : public UI_WindowBase {
public:
    void Init() override;

    /// While it is set, no connecting indicator opens.
    static inline PerRun<Handle<UI_Loading>> sInstance_;

private:
    void OnDisposed() override;
    void StartTransition();
    void ShowFirstBattleCover();
    Routine FadeCaption();

    View<Text> Text_TMP_Tips_New{this, "Text_TMP_Tips_New"};
    View<Slider> PB_Loading{this, "PB_Loading"};
    View<Node> PanelBlack{this, "PanelBlack"};
    View<CanvasGroup> TextStr{this, "TextStr"};
};
