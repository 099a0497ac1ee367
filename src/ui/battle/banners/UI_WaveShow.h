#pragma once

#include <string_view>

#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// The number of the wave that begins, which unfolds, holds and folds away in 0.6 s of game time.
class UI_WaveShow final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_WaveShow";

    void Init() override;
    /// Removes the window, for an animation's end.
    void SpineWaveOver();
    /// Shows the plain wave text a frame later.
    Routine WaitFrame();

private:
    View<Text> Text_Wave{this, "Text_Wave"};
    View<Node> Spine_Wave{this, "Spine_Wave"};
    View<Node> TMP_Wave{this, "TMP_Wave"};
};
