/*
 * Combines the groups from a node up to the root into one effect, and has the controls below a
 * group show their state again when its interactable flag really changes.
 */
#include "engine/ui/canvas/CanvasGroup.h"

#include "engine/core/data/Register.h"
#include "engine/ui/controls/Selectable.h"

namespace engine {

void CanvasGroup::SetInteractable(bool interactable) {
    if (std::exchange(mInteractable_, interactable) == interactable) return;
    for (const Handle<Selectable>& control : GetNode().GetComponentsInChildren<Selectable>()) control->ShowState();
}

CanvasGroup::Effect CanvasGroup::Around(const Node* node) {
    Effect effect;
    for (; node; node = node->Parent().Get()) {
        if (const CanvasGroup* group = FindEnabled<CanvasGroup>(*node)) {
            // Alphas multiply, so 0.5 within 0.5 comes to 0.25, while a single group that says no
            // turns a flag off.
            effect.alpha *= group->mAlpha_;
            effect.interactable &= group->mInteractable_;
            effect.blocksPointer &= group->mBlocksPointer_;
        }
    }
    return effect;
}

}  // namespace engine

REGISTER_CLASS(engine::CanvasGroup, Widget, mAlpha_, mInteractable_, mBlocksPointer_);
