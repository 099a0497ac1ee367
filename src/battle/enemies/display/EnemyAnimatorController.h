#pragma once

#include "framework/Prelude.h"

namespace engine {
class Animator;
}

/// Turns the animation numbers that an AI asks for into the states of an enemy's animators.
class EnemyAnimatorController final : public Component {
public:
    struct MulitAnimatorData {
        int mActionID_ = 0;
        Handle<Animator> mAnimator_;
        std::string mStateName_;
    };

    /// Whether the animator is at the end of a state that does not loop.
    static bool HasPlayedOut(Handle<Animator> animator);

    void PlayAnimation(int id);
    /// For a model whose guns have animators of their own.
    void PlayAnimation(int emitterIndex, int actionId);
    bool IsPlayOver() const { return HasPlayedOut(mAnimator_); }

    Handle<Animator> mAnimator_;
    OrderedMap<int, std::string> mAnimatorStateMappingDic_;
    bool mUseMulitAnimator_ = false;
    /// By emitter index.
    OrderedMap<int, std::vector<MulitAnimatorData>> mMulitAnimatorStateMappingDic_;
};
