/*
 * Builds one tween out of a list of actions by letting each add itself to a shared sequence in
 * list order. Run starts the outermost sequence, and a nested one comes in through GetAndLinkTween
 * with a parent.
 */
#include "framework/actions/ActionSequence.h"

#include <algorithm>

#include "engine/core/data/Register.h"

namespace {

constexpr float kEmptySeconds = 0.1f;

}  // namespace

Tween ActionSequence::Run(Handle<Node> obj, Tween LastAppendTween) const {
    return GetAndLinkTween(obj, {}).Append(LastAppendTween).RealTime(ignoreTimeScale_);
}

Tween ActionSequence::GetAndLinkTween(Handle<Node> obj, const Tween& parent) const {
    if (!obj) return {};
    if (tweenList_.empty()) return Tween(nullptr).AppendInterval(kEmptySeconds);

    // With loopTime_ -1 and no parent the node owns the tween; with 3, or inside a parent, nothing
    // does.
    const bool endless = loopTime_ < 0 && !parent;
    const Tween sequence = Tween(endless ? obj.Get() : nullptr).Loop(loopTime_, loopType_);
    for (const auto& action : tweenList_) action->GetAndLinkTween(obj, sequence);
    return parent ? Place(sequence.SetEase(easeType_), parent) : sequence;
}

bool ActionSequence::IsApplyToCreate(Handle<Node> obj) const {
    // An empty list passes for any node, even a null one.
    return std::ranges::all_of(tweenList_, [&](const auto& action) { return action->IsApplyToCreate(obj); });
}

REGISTER_CLASS(ActionSequence, ActionBase, ignoreTimeScale_, loopTime_, loopType_, tweenList_);
