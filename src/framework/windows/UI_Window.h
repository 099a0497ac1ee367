#pragma once

#include <string>
#include <vector>

#include "framework/Prelude.h"

/// On a window's root: says how the window joins its layer, and plays the animations of its elements.
class UI_Window final : public Component {
public:
    /// These two play the action of every active UI_Base in the window.
    void RunEnterAction();
    void RunOutAction();
    /// Never ends by itself.
    Routine WaitForClose();
    static std::vector<std::string> GetAllRegisterLayerName();

    /// The window adds itself to `registerLayerName_` when it starts, as one that is placed in a scene must.
    bool autoRegister_ = true;
    std::string registerLayerName_;
    /// When it adds itself, it takes the next sorting order.
    bool autoSortingOrder_ = true;
    /// UI_Manager gives the canvas a camera when it opens the window, and its sorting unless `autoRegister_` is set.
    bool canvasRenderModeUseCamera_ = false;

private:
    void OnStart() override;
};
