#pragma once

#include "battle/bullets/tasks/TweenTask.h"

/// What the tasks that move or turn their node have in common.
class TransformTask : public TweenTask {
public:
    enum class Space { eWorld = 0, eSelf = 1 };

protected:
    explicit TransformTask(float seconds) : duration{seconds} {}

    /// Gives the tween the ease and the delay, and plays it.
    void PlayEased(const Tween& tween);

    Space space = Space::eWorld;
    /// The target is an offset from the present value.
    Parameter<bool> mRelativeMove_;
    Parameter<float> duration;

private:
    friend Reflect<TransformTask>;

    Parameter<Ease> ease{Ease::eLinear};
    Parameter<float> delay;
};

/// A move is always in the parent's space, whatever `space` says.
class MoveTask : public TransformTask {
protected:
    MoveTask();

    void PlayMove(const Tween& tween) { PlayEased(tween.Snap(Read(snapping))); }
    /// An absolute height is lowered a little; an offset is not.
    float TargetY(float authoredY) const;

private:
    friend Reflect<MoveTask>;

    Parameter<bool> snapping;
};

class AxisMoveTask : public MoveTask {
protected:
    explicit AxisMoveTask(Axis axis) : mAxis_(axis) {}

private:
    friend Reflect<AxisMoveTask>;

    void OnExecute() override;

    Axis mAxis_;
    float destinationPosition = 0.f;
};

class FSM_MoveX_Action final : public AxisMoveTask {
public:
    FSM_MoveX_Action() : AxisMoveTask(Axis::eX) {}
};

class FSM_MoveY_Action final : public AxisMoveTask {
public:
    FSM_MoveY_Action() : AxisMoveTask(Axis::eY) {}
};

class FSM_MoveZ_Action final : public AxisMoveTask {
public:
    FSM_MoveZ_Action() : AxisMoveTask(Axis::eZ) {}
};

/// Moves to where another node is now or, without one, to a position.
class FSM_MoveObjectEx_Action final : public MoveTask {
    friend Reflect<FSM_MoveObjectEx_Action>;

    void OnExecute() override;

    Parameter<Handle<Node>> destination;
    Parameter<Vec3> destinationPosition{Vec3(0.f)};
    Vec3 toVector{0.f};
};

class RotateTask : public TransformTask {
protected:
    RotateTask();

private:
    friend Reflect<RotateTask>;

    void OnExecute() final { PlayEased(MakeTurn(Read(destinationRotation), Read(duration))); }
    virtual Tween MakeTurn(Vec3 degrees, float seconds) const = 0;

    Parameter<Vec3> destinationRotation{Vec3(0.f)};
};

/// Turns by so many degrees, on top of whatever else turns the node meanwhile.
class FSM_RotateObjectEx_Action final : public RotateTask {
    Tween MakeTurn(Vec3 degrees, float seconds) const override;
};

/// Turns to the angles by the shortest way.
class FSM_RotateObjectExNotBlend_Action final : public RotateTask {
    Tween MakeTurn(Vec3 degrees, float seconds) const override;
};
