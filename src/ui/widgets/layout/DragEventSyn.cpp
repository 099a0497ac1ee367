/*
 * Passes the three steps of a drag on, unchanged, to one scroll view that is settled in OnStart.
 * If none is found, the drags are dropped.
 */
#include "ui/widgets/layout/DragEventSyn.h"

#include "engine/core/data/Register.h"
#include "engine/core/scene/Scenes.h"

void DragEventSyn::OnStart() {
    // A scroll view assigned beforehand, through the registered field, wins; the search by scene
    // path is only the fallback.
    if (parentScrollRect) return;
    const Handle<Node> found = Scenes::Find("Canvas-category/Scroll View-content");
    Log::Info("DragEventSyn takes the scroll view of {}", found ? found->Path() : std::string("nothing"));
    if (found) parentScrollRect = found->GetComponent<ScrollView>();
}

void DragEventSyn::OnBeginDrag(const PointerEvent& event) {
    if (parentScrollRect) parentScrollRect->OnBeginDrag(event);
}

void DragEventSyn::OnDrag(const PointerEvent& event) {
    if (parentScrollRect) parentScrollRect->OnDrag(event);
}

void DragEventSyn::OnEndDrag(const PointerEvent& event) {
    if (parentScrollRect) parentScrollRect->OnEndDrag(event);
}

REGISTER_CLASS(DragEventSyn, Component, parentScrollRect);
