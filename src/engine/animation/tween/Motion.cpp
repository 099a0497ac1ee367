#include "engine/animation/tween/Motion.h"

#include <optional>
#include <utility>

#include "engine/animation/Ease.h"

namespace engine {
namespace {

using Numbers = TweenedProperty::Numbers;

/// A motion that is an offset from the value at which it finds its property.
class OffsetMotion : public Motion {
public:
    explicit OffsetMotion(TweenedProperty property) : mProperty_(std::move(property)) {}

    void Show(float progress) final {
        if (!mStart_) mStart_ = mProperty_.get();
        if (!std::exchange(mPlanned_, true)) Plan(*mStart_);
        const Numbers value = *mStart_ + OffsetAt(progress);
        mProperty_.set(snap ? glm::round(value) : value);
    }

    void Rearm(bool fromPresent) final {
        if (fromPresent) {
            mStart_.reset();
        } else if (mStart_) {
            Show(0.f);
        }
    }

protected:
    /// Once, when the first start value is known.
    virtual void Plan(Numbers start) {}
    virtual Numbers OffsetAt(float progress) const = 0;

    TweenedProperty mProperty_;
    std::optional<Numbers> mStart_;
    bool mPlanned_ = false;
};

class StraightMotion final : public OffsetMotion {
public:
    StraightMotion(TweenedProperty property, Numbers goal) : OffsetMotion(std::move(property)), mGoal_(goal) {}

    void Reverse() override {
        const Numbers present = mProperty_.get();
        Plan(present);
        mPlanned_ = true;
        mStart_ = present + mChange_;
        mChange_ = -mChange_;
        Show(0.f);
    }

private:
    void Plan(Numbers start) override {
        mChange_ = relative ? mGoal_ : mGoal_ - start;
        if (relative || !mProperty_.angles) return;
        for (int i = 0; i < 3; ++i) mChange_[i] = DeltaAngle(0.f, static_cast<float>(mChange_[i]));
    }
    Numbers OffsetAt(float progress) const override { return mChange_ * double{progress}; }

    Numbers mGoal_;
    Numbers mChange_{0};
};

class PathMotion final : public OffsetMotion {
public:
    PathMotion(TweenedProperty property, std::vector<Vec3> points, Spline::Shape shape)
        : OffsetMotion(std::move(property)), mPoints_(std::move(points)), mShape_(shape) {}

private:
    void Plan(Numbers start) override {
        mOrigin_ = relative ? Numbers(0) : start;
        mPoints_.insert(mPoints_.begin(), Vec3(mOrigin_));
        mSpline_.emplace(mPoints_, mShape_);
    }
    // A path whose points did not suit its shape has no spline, and stays at its start.
    Numbers OffsetAt(float progress) const override {
        return mSpline_ ? TweenedProperty::Of(mSpline_->At(progress)) - mOrigin_ : Numbers(0);
    }

    std::vector<Vec3> mPoints_;
    Spline::Shape mShape_;
    Numbers mOrigin_{0};
    std::optional<Spline> mSpline_;
};

class WobbleMotion final : public OffsetMotion {
public:
    WobbleMotion(TweenedProperty property, std::vector<Vec3> offsets)
        : OffsetMotion(std::move(property)), mOffsets_(std::move(offsets)) {
        mOffsets_.insert(mOffsets_.begin(), Vec3(0.f));
        mOffsets_.emplace_back(0.f);
    }

private:
    Numbers OffsetAt(float progress) const override {
        const int swings = static_cast<int>(mOffsets_.size()) - 1;
        const float place = Clamp01(progress) * static_cast<float>(swings);
        const int swing = std::min(ToInt(place), swings - 1);
        const float share = Eased(Ease::eInOutSine, place - static_cast<float>(swing));
        return TweenedProperty::Of(Lerp(mOffsets_[swing], mOffsets_[swing + 1], share));
    }

    std::vector<Vec3> mOffsets_;
};

class StepMotion final : public Motion {
public:
    explicit StepMotion(std::function<void(float, float)> step) : mStep_(std::move(step)) {}

    void Show(float progress) override { mStep_(std::exchange(mShown_, progress), progress); }
    void Rearm(bool fromPresent) override {
        if (!fromPresent) Show(0.f);
        mShown_ = 0.f;
    }

private:
    std::function<void(float, float)> mStep_;
    float mShown_ = 0.f;
};

class PairedMotion final : public Motion {
public:
    PairedMotion(std::unique_ptr<Motion> first, std::unique_ptr<Motion> second)
        : mFirst_(std::move(first)), mSecond_(std::move(second)) {}

    void Show(float progress) override {
        for (Motion* motion : {mFirst_.get(), mSecond_.get()}) {
            TakeOptions(*motion);
            motion->Show(progress);
        }
    }
    void Rearm(bool fromPresent) override {
        mFirst_->Rearm(fromPresent);
        mSecond_->Rearm(fromPresent);
    }
    void Reverse() override {
        for (Motion* motion : {mFirst_.get(), mSecond_.get()}) {
            TakeOptions(*motion);
            motion->Reverse();
        }
    }

private:
    void TakeOptions(Motion& motion) const {
        motion.relative = relative;
        motion.snap = snap;
    }

    std::unique_ptr<Motion> mFirst_;
    std::unique_ptr<Motion> mSecond_;
};

}  // namespace

TweenedProperty TweenedProperty::Only(int index) const {
    return {[get = get, index] { return Of(get()[index]); },
            [get = get, set = set, index](Numbers value) {
                Numbers whole = get();
                whole[index] = value.x;
                set(whole);
            }};
}

std::unique_ptr<Motion> Motion::To(TweenedProperty property, Numbers goal) {
    return std::make_unique<StraightMotion>(std::move(property), goal);
}

std::unique_ptr<Motion> Motion::Along(TweenedProperty property, std::vector<Vec3> points, Spline::Shape shape) {
    return std::make_unique<PathMotion>(std::move(property), std::move(points), shape);
}

std::unique_ptr<Motion> Motion::Wobble(TweenedProperty property, std::vector<Vec3> offsets) {
    return std::make_unique<WobbleMotion>(std::move(property), std::move(offsets));
}

std::unique_ptr<Motion> Motion::InSteps(std::function<void(float, float)> step) {
    return std::make_unique<StepMotion>(std::move(step));
}

std::unique_ptr<Motion> Motion::Together(std::unique_ptr<Motion> first, std::unique_ptr<Motion> second) {
    return std::make_unique<PairedMotion>(std::move(first), std::move(second));
}

}  // namespace engine
