#pragma once

#include <string>

#include "engine/animation/tween/Tween.h"
#include "engine/behaviour/Task.h"
#include "framework/Prelude.h"

/// An action that sets a tween going on its node. The tween has the node as its id, so it pauses with an emitter, and
/// it runs on when the action has ended.
class TweenTask : public ActionFor<Node> {
protected:
    /// Ends the action now or, with `waitFinish`, after the tween and the finish event.
    void Play(const Tween& tween);

private:
    friend Reflect<TweenTask>;

    Parameter<bool> waitFinish;
    Parameter<std::string> finishEvent;
};
