/*
 * Copies the sorting layer of a followed canvas to the canvas on its own node, at start or on
 * request. The order follows too, but at start only when the fields ask for it.
 */
#include "ui/widgets/layout/VelkCanvasLayer.h"

#include "engine/core/data/Register.h"

void VelkCanvasLayer::OnStart() {
    const auto own = GetComponent<Canvas>();
    if (!own) return;
    const Canvas* followed = &own->Root();
    if (CanvasTag) {
        if (!RootCanvas) return Log::Error("ParentCanvas Miss!");
        followed = &*RootCanvas;
    }
    own->SetSortingLayer(followed->SortingLayerName());
    // A followed order of 10 with an add of 5 gives 15; an add of 0 leaves the canvas its own
    // order.
    if (UseCanvasOrder && SortingOrderAdd != 0) own->SetSortingOrder(followed->SortingOrder() + SortingOrderAdd);
}

void VelkCanvasLayer::ResetSortingLayer() {
    const auto own = GetComponent<Canvas>();
    if (!own) return;
    const Canvas& root = own->Root();
    own->SetSortingLayer(root.SortingLayerName());
    own->SetSortingOrder(root.SortingOrder() + 1);
}

REGISTER_CLASS(VelkCanvasLayer, Component, CanvasTag, RootCanvas, UseCanvasOrder, SortingOrderAdd);
