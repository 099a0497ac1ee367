#include "engine/ui/layout/Layouts.h"

#include <climits>

#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/canvas/UiUpdater.h"
#include "engine/ui/canvas/Widget.h"
#include "engine/ui/layout/LabelFit.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutQueue.h"
#include "engine/ui/layout/SizeFitter.h"

namespace engine {
namespace {

/// One number of a wish, as the elements of a node settle it between them.
struct Vote {
    float value = 0.f;
    int priority = INT_MIN;

    void Cast(float offered, int offeredPriority) {
        if (offered < 0.f || offeredPriority < priority) return;
        value = offeredPriority > priority ? offered : std::max(value, offered);
        priority = offeredPriority;
    }
};

Node* LayoutRootOf(Node& node) {
    Node* root = &node;
    while (LayoutGroup::Places(*root)) root = root->Parent().Get();
    return root;
}

}  // namespace

void Layouts::MarkDirty(Node& node) {
    Node* root = LayoutRootOf(node);
    if (root->IsActive() && (FindEnabledRarely<LayoutGroup>(*root) || FindEnabledRarely<SizeFitter>(*root) ||
                             FindEnabledRarely<LabelFit>(*root))) {
        Use<UiUpdater>();
        Use<LayoutQueue>().Add(*root);
    }
    // A label that takes other room may widen the button that it is in.
    if (Node* parent = node.Parent().Get(); parent && FindEnabledRarely<LabelFit>(*parent)) MarkDirty(*parent);
}

void Layouts::MarkDirtyOnDisable(Node& node) {
    // A node being switched off was active, so a parent that is off now went off in this change too.
    const Node* parent = node.Parent().Get();
    if (parent && !parent->IsActive() && FindEnabled<UiRect>(*parent)) return;
    MarkDirty(node);
}

void Layouts::RebuildNow(Node& node) {
    LayoutQueue& queue = Use<LayoutQueue>();
    // A node that a group places has no size of its own to start from, and the group's layout includes its own.
    Node* root = LayoutRootOf(node);
    queue.Rebuild(*root);
    if (!node.IsActive() && root != &node) queue.Rebuild(node);
    queue.RebuildDirty(&node);
}

void Layouts::Flush() {
    Use<UiUpdater>().Step();
}

SizeWish Layouts::Measure(const Node& node, UiAxis axis) {
    Vote min, preferred, flexible;
    for (const Handle<Component>& component : node.GetComponents<Component>()) {
        auto* element = dynamic_cast<LayoutElement*>(component.Get());
        if (!element || !component->IsEnabled()) continue;
        const SizeWish wish = element->Measure(axis);
        min.Cast(wish.min, element->LayoutPriority());
        preferred.Cast(wish.preferred, element->LayoutPriority());
        flexible.Cast(wish.flexible, element->LayoutPriority());
    }
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

}  // namespace engine
