/*
 * Holds what the action kinds share: placing a built tween or an instant call in the parent
 * sequence, cloning, and the debug line.
 */
#include "framework/actions/ActionBase.h"

#include "engine/core/data/Register.h"

void ActionBase::GetDebugInfo(std::string& text, Handle<Node> obj) const {
    const char* color = IsApplyToCreate(obj) ? "00ff00" : "ff0000";
    text += Format("<color=#{0}>{1}({2})</color>\n", color, TypeName(typeid(*this)), MenuText());
}

std::shared_ptr<ActionBase> ActionBase::Clone() const {
    return CloneRecord(*this);
}

void ActionBase::SetHonoured(int settings) {
    // Each bit of the mask becomes one flag, so eParallel | eDelay turns the ease off.
    showParallelProperty_ = settings & eParallel;
    showEaseType_ = settings & eEase;
    showDelayTime_ = settings & eDelay;
}

Tween ActionBase::Place(const Tween& tween, const Tween& parent) const {
    tween.Delay(delayTime_);
    // A parallel tween goes in at parallelTime_ whatever the parent already holds; the others
    // start at its end.
    isParallel_ ? parent.Insert(parallelTime_, tween) : parent.Append(tween);
    return tween;
}

Tween ActionBase::PlaceCall(const Tween& parent, Tween::Callback callback) const {
    // A kind that does not honour the parallel setting keeps its turn, even if isParallel_ is set
    // in its data.
    if (isParallel_ && showParallelProperty_) {
        parent.InsertCallback(parallelTime_, std::move(callback));
    } else {
        parent.AppendCallback(std::move(callback));
    }
    return {};
}

REGISTER_ENUM(ActionBase::ActionEaseType, eDefault, eAnimationCurve);
REGISTER_RECORD(ActionBase, isParallel_, parallelTime_, actionEaseType_, easeType_, easeAnimationCurve_, delayTime_,
                splitStr_);
