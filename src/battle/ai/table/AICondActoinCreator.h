/*
 * Declares one static creator for each kind of condition or action, each building a unit from the
 * values of a single AI record. Both families share one signature per result type, so they fit the
 * creator maps of AIDataManager, which hands them the record when a unit is asked for. A creator
 * never sees the record itself: it gets a Values, which reads the parameters by position and
 * converts them to enums, fractions or seconds.
 */
#pragma once

#include "battle/ai/AIUnits.h"
#include "battle/ai/AIUtil.h"

/// Makes the unit of each kind of record. tools/content/ai/AiWords.cpp writes their values in the same order.
class AICondActoinCreator {
public:
    using Cond = std::unique_ptr<AICondUnit>;
    using Action = std::unique_ptr<AIActionUnit>;

    /// A record's values by their position; one that it lacks is 0, or empty.
    class Values {
    public:
        // Left implicit on purpose of use: a creator that takes Values can be stored as a function
        // of const AICond& or const AIAction&, and the record converts on the call.
        Values(const AIBase& record) : mRecord_(record) {}

        int Int(size_t position) const;
        std::string Text(size_t position) const;
        template <class T>
        T As(size_t position) const {
            // The cast checks no range, so a number that matches no enumerator is passed on to the
            // unit.
            return static_cast<T>(Int(position));
        }
        AIUtil::OptSymbol Symbol(size_t position) const { return As<AIUtil::OptSymbol>(position); }
        // Fractions are stored as whole numbers: 250 gives 2.5.
        float Hundredths(size_t position) const { return As<float>(position) * 0.01f; }
        /// In seconds.
        float Frames(size_t position) const { return AIUtil::SecondsOf(Int(position)); }

    private:
        // Only a reference, so a Values, or a copy of it, must not outlive its record. A unit has
        // to take the numbers and texts it needs while it is being made.
        const AIBase& mRecord_;
    };

    // Until a kind's creator is registered, AIDataManager answers null for its records, so
    // registration has to come before the first unit is made.
    static void RegisterAllAICond();
    static void RegisterAllAIAction();

    static Cond CondAlwaysCreator(Values p);
    static Cond CondOnEnterGroupCreator(Values p);
    static Cond CondGroupTimerTestCreator(Values p);
    static Cond CondPreGroupNameTestCreator(Values p);
    static Cond CondRandomValueTestCreator(Values p);
    static Cond CondContextDataInGameTestCreator(Values p);
    static Cond CondAniActionStateTestCreator(Values p);
    static Cond CondGroupTimerFloatTestCreator(Values p);
    static Cond CondEnemyHpPercentTestCreator(Values p);
    static Cond CondGameVariablesTestCreator(Values p);
    static Cond CondScreenRelativePosTestCreator(Values p);

    static Action ActionChangeGroupCreator(Values p);
    static Action ActionBreakCreator(Values p);
    static Action ActionSetGameDataExInContextCreator(Values p);
    static Action ActionPlayAniActionCreator(Values p);
    static Action ActionActiveEmitterCreator(Values p);
    static Action ActionInactiveEmitterCreator(Values p);
    static Action ActionChangeDirByMoveDirCreator(Values p);
    static Action ActionFaceToTargetObjectCreator(Values p);
    static Action ActionDelayTimeCreator(Values p);
    static Action ActionMoveObjectByOrientationCreator(Values p);
    static Action ActionChangeObjectDirCreator(Values p);
    static Action ActionMoveObjectByRelativeAngleCreator(Values p);
    static Action ActionAIBreakCreator(Values p);
    static Action ActionPlayAniActionAndPlayStateCreator(Values p);
    static Action ActionTowardPlayerCreator(Values p);
    static Action ActionSetObjectInvincibleCreator(Values p);
    static Action ActionPlayAniActionAndPlayStateByEmitterIndexCreator(Values p);
    static Action ActionObjectDieCreator(Values p);
    static Action ActionControlPromoteFieldCreator(Values p);
    static Action ActionPlaySoundCreator(Values p);
    static Action ActionSetObjectInvincibleToggleCreator(Values p);
    static Action ActionDisableEnemyColliderCreator(Values p);
    static Action ActionRotateSelfCreator(Values p);
    static Action ActionTeleportToPlayerCreator(Values p);
    static Action ActionRotateSelfWithSecondCreator(Values p);
    static Action ActionChangeGameVariableCreator(Values p);
    static Action ActionCreatePrefabObjectCreator(Values p);
    static Action ActionScreenMoveCreator(Values p);
    static Action ActionControlDefendObjectCreator(Values p);
};
