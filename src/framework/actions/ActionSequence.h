#pragma once

#include <memory>
#include <vector>

#include "framework/actions/ActionBase.h"

/// Actions that play as one tween. The outermost sequence sets the clock; its own place, delay and ease do not count.
class ActionSequence final : public ActionKind<ActionSequence> {
public:
    static std::string_view GetActionTypeName() { return "序列行为"; }

    /// Empty without a node. The tween outlives the node, so that actions can follow one that removes it; only an
    /// endless one ends with it. `LastAppendTween` plays after all actions.
    Tween Run(Handle<Node> obj, Tween LastAppendTween = {}) const override;
    Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const override;
    bool IsApplyToCreate(Handle<Node> obj) const override;

    int getActionCount() const { return static_cast<int>(tweenList_.size()); }
    bool showLoopType() const { return loopTime_ != 1; }

    bool ignoreTimeScale_ = true;
    /// Negative for ever, but once inside another sequence.
    int loopTime_ = 1;
    LoopKind loopType_ = LoopKind::eRestart;
    std::vector<std::shared_ptr<ActionBase>> tweenList_;
};
