#pragma once

#include "engine/ui/canvas/Canvas.h"
#include "framework/Prelude.h"

/// Puts a canvas nested in a window on the sorting layer of the window's canvas, and optionally just above it.
class VelkCanvasLayer final : public Component {
public:
    /// Takes the root canvas's layer and its order plus one, whatever the fields say.
    void ResetSortingLayer();

private:
    friend Reflect<VelkCanvasLayer>;

    void OnStart() override;

    /// Follow RootCanvas instead of the root of the canvas's own hierarchy.
    bool CanvasTag = false;
    Handle<Canvas> RootCanvas;
    bool UseCanvasOrder = false;
    int SortingOrderAdd = 0;
};
