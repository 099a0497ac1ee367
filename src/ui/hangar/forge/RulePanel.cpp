/*
 * Plays one opening or closing of a rules panel, taking the direction from whether the backdrop is
 * active at the start.
 */
#include "ui/hangar/forge/RulePanel.h"

#include "engine/animation/tween/Tween.h"
#include "engine/ui/canvas/CanvasGroup.h"

namespace {

constexpr float kFadeInSeconds = 0.2f;
constexpr float kFadeOutSeconds = 0.3f;
constexpr float kScaleSeconds = 0.25f;

}  // namespace

Routine ToggleRulePanel(Component& owner, Handle<Button> backdrop, Handle<Button> close, Handle<Node> box) {
    if (!backdrop) co_return;
    if (close) close->SetInteractable(false);
    backdrop->SetInteractable(false);
    const Handle<CanvasGroup> group = backdrop->GetComponent<CanvasGroup>();
    const bool opening = !backdrop->GetNode().IsActiveSelf();
    if (opening) backdrop->GetNode().SetActive(true);
    Tween sequence = Tween(&owner).Append(
        Tween(&owner).Fade(group, opening ? 1.f : 0.f, opening ? kFadeInSeconds : kFadeOutSeconds));
    if (box) {
        // The scaling runs beside the fade, so the longer of the two sets the length: 0.25 s on
        // opening, 0.3 s on closing.
        sequence = sequence.Join(Tween(&owner)
                                     .Scale(box, opening ? 1.f : 0.f, kScaleSeconds)
                                     .SetEase(opening ? Ease::eOutBack : Ease::eInBack));
    }
    co_await sequence;
    // The handles are tested again, because the nodes may have been destroyed during the wait.
    if (!opening && backdrop) backdrop->GetNode().SetActive(false);
    if (close) close->SetInteractable(true);
    if (backdrop) backdrop->SetInteractable(true);
}
