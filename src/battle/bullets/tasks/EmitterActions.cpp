/*
 * Actions that alter an emitter while it runs. Each works through an EmitterProperty, which finds
 * the field behind the chosen property. A numeric change reads its parameters once, settles the
 * target, and then writes it directly or hands a getter and a setter to a tween. The Info() texts
 * describe the same choices for authoring.
 */
#include "battle/bullets/tasks/EmitterActions.h"

#include "battle/bullets/tasks/ParameterText.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"

void EmitterChangeTask::OnExecute() {
    const EmitterProperty property = Property();
    // Both lambdas copy what they need and do not hold the task, because the tween goes on calling
    // them after this method has returned.
    const auto get = [property, part = mPart_] { return property.Get(part); };
    const auto set = [property, part = mPart_](float number) { property.Set(part, number); };
    const float change = IsCount() ? static_cast<float>(Read(mDestChangeInt_)) : Read(mDestChangeFloat_);
    // Only absolute targets pass through AbsoluteTarget(): a relative change of 3 on a value of 5
    // gives 8, with no shift of angle.
    const float target = Read(mRelativeChange_) ? get() + change : AbsoluteTarget(change);

    if (const float seconds = Read(mDuration_); seconds > 0.f) {
        const Tween tween = Tween(Agent()).Value(get, set, target, seconds).SetEase(Read(ease)).Delay(Read(delay));
        if (Read(waitFinish)) {
            // When waiting, the tween's completion sends the event and ends the action. Otherwise
            // both happen right below, while the tween is still running.
            tween.OnComplete(EndActionLater(Read(finishEvent)));
            return;
        }
    } else {
        set(target);
    }
    SendEvent(Read(finishEvent));
    EndAction();
}

// Built from the authored `fixed` values and not through Read(), which OnExecute() uses for the
// values it runs with.
std::string EmitterChangeTask::Info() const {
    const bool takesTime = mDuration_.fixed > 0.f;
    const std::string easing = takesTime && ease.fixed != Ease::eUnset ? "缓动[" + EnumName(ease.fixed) + "]" : "";
    const std::string change = Format("{0} {1} {2}", easing, mRelativeChange_.fixed ? "相对变化至" : "变化至",
                                      IsCount() ? ParameterText(mDestChangeInt_) : ParameterText(mDestChangeFloat_));
    const bool isSpread = mPart_ == EmitterProperty::Part::eSpread;
    return Format(isSpread ? "改变发射器 [{0}随机值] 属性 {1} {2} {3}" : "改变发射器 [{0}] 属性 {1} {2} {3}",
                  PropertyName(), delay.fixed > 0.f ? Format("延时{0}秒后 ", delay.fixed) : "",
                  takesTime ? Format("{0}秒后 ", mDuration_.fixed) : "立即", change);
}

float FSM_BulletEmitter_ChangeBaseProperty::AbsoluteTarget(float authored) const {
    // An authored 0 is stored as 90, and -90 as 0.
    return mChangeProperty_ == BulletEmitterProperty::eEmitAngle_ ? authored + 90.f : authored;
}

void FSM_BulletEmitter_ChangeBasePropertyUseRandom::OnExecute() {
    // Inversion looks at the flag at the moment of execution, so running the action twice restores
    // it.
    Property().SetRandom(Read(mUseInvertRandom_) ? !Property().IsRandom() : Read(mUseRandom_));
    EndAction();
}

std::string FSM_BulletEmitter_ChangeBasePropertyUseRandom::Info() const {
    const std::string change =
        mUseInvertRandom_.fixed ? "设置为 [取反]" : Format("设置为 {0}", mUseRandom_.fixed ? "使用随机" : "不使用随机");
    return Format("改变发射器 [{0}] 属性是否添加随机性 {1}", PropertyName(), change);
}

REGISTER_CLASS(FSM_BulletEmitterAction_Base, ActionTask, mChangeProperty_);
// mPart_ is not registered: the class itself fixes it in its constructor.
REGISTER_CLASS(EmitterChangeTask, FSM_BulletEmitterAction_Base, mDestChangeFloat_, mDestChangeInt_, mRelativeChange_,
               mDuration_, delay, ease, waitFinish, finishEvent);
REGISTER_CLASS(FSM_BulletEmitter_ChangeBaseProperty, EmitterChangeTask);
REGISTER_CLASS(FSM_BulletEmitter_ChangeBasePropertyNew, EmitterChangeTask);
REGISTER_CLASS(FSM_BulletEmitter_ChangeBasePropertyRandomValue, EmitterChangeTask);
REGISTER_CLASS(FSM_BulletEmitter_ChangeBasePropertyUseRandom, FSM_BulletEmitterAction_Base, mUseInvertRandom_,
               mUseRandom_);
