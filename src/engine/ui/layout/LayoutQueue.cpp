/*
 * Keeps each waiting layout root once and works through them in rounds, outer roots before inner
 * ones. Rebuilding a root fits and arranges widths first, then heights, which may depend on them.
 * Roots marked during a round are picked up by the next, up to the limit.
 */
#include "engine/ui/layout/LayoutQueue.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/ui/layout/LabelFit.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/SizeFitter.h"

namespace engine {
namespace {

/// One layout may resize the root of another. Should some keep unsettling each other, the rest waits a frame.
constexpr int kMaxRounds = 8;

int DepthOf(const Handle<Node>& node) {
    return node ? 1 + DepthOf(node->Parent()) : 0;
}

/// Inner nodes first, since a group measures its children by the sizes that they have taken.
void Fit(const Node& node, UiAxis axis) {
    if (const LayoutGroup* group = FindEnabledRarely<LayoutGroup>(node)) {
        for (const UiRect* child : group->LaidOutChildren()) Fit(child->GetNode(), axis);
    }
    if (LabelFit* fitter = FindEnabledRarely<LabelFit>(node)) fitter->Fit(axis);
    if (SizeFitter* fitter = FindEnabledRarely<SizeFitter>(node)) fitter->Fit(axis);
}

void Arrange(const Node& node, UiAxis axis) {
    // The group goes before its children, so that inner groups divide the size they have just been
    // given. A node without a group ends the descent.
    if (LayoutGroup* group = FindEnabledRarely<LayoutGroup>(node)) {
        group->Arrange(axis);
        for (const UiRect* child : group->LaidOutChildren()) Arrange(child->GetNode(), axis);
    }
}

}  // namespace

void LayoutQueue::Add(Node& root) {
    const Handle<Node> handle = root;
    if (handle != mRebuilding_ && std::ranges::find(mDirty_, handle) == mDirty_.end()) mDirty_.push_back(handle);
}

void LayoutQueue::Rebuild(Node& node) {
    std::erase(mDirty_, Handle(&node));
    // The previous root is kept and put back, so a rebuild inside another does not leave the outer
    // one without its guard.
    const Handle<Node> outer = std::exchange(mRebuilding_, Handle(&node));
    Guarded("a layout", [&] {
        for (const UiAxis axis : {eAxisX, eAxisY}) {
            Fit(node, axis);
            Arrange(node, axis);
        }
    });
    mRebuilding_ = outer;
}

void LayoutQueue::RebuildDirty(const Node* within) {
    for (int round = 0; round < kMaxRounds; ++round) {
        std::erase_if(mDirty_, [](const Handle<Node>& root) { return !root || !root->IsActive(); });
        // A copy, because Rebuild removes entries from mDirty_ and layouts may add new ones while
        // the loop runs.
        std::vector<Handle<Node>> due = mDirty_;
        if (within) std::erase_if(due, [&](const Handle<Node>& root) { return !root->IsWithin(*within); });
        if (due.empty()) return;
        std::ranges::stable_sort(due, {}, DepthOf);
        for (const Handle<Node>& root : due) {
            // An earlier rebuild in this round may have emptied the handle.
            if (root) Rebuild(*root);
        }
    }
}

}  // namespace engine
