#pragma once

#include <span>
#include <string_view>

#include "battle/bullets/emitters/BulletEmitterAsset.h"

class BulletEmitter;

/// How tasks get at one property of an emitter's running asset. What does not apply to the property, or to an emitter
/// without an asset, reads as 0 or false and ignores writes.
class EmitterProperty {
public:
    /// The value itself, or the width of its random spread.
    enum class Part { eValue, eSpread };

    EmitterProperty(Handle<BulletEmitter> emitter, BulletEmitterProperty property)
        : mEmitter_(emitter), mProperty_(property) {}

    float Get(Part part) const;
    /// A count is truncated.
    void Set(Part part, float number) const;
    bool IsRandom() const;
    void SetRandom(bool random) const;

private:
    BulletEmitterAsset* Running() const;
    float* StartSpeed() const;

    Handle<BulletEmitter> mEmitter_;
    BulletEmitterProperty mProperty_;
};

/// The property that a task is about, and what an authoring tool shows of it.
class EmitterPropertyChoice {
public:
    struct Named {
        std::string_view name;
        BulletEmitterProperty property;
    };

    static std::span<const Named> BulletEmitterPropertyNames();
    /// Empty for a number that is no property.
    static std::string_view getBulletEmitterPropertyName(BulletEmitterProperty property);
    /// True for the counts, which take a task's integer parameter in place of its float.
    static bool showIntProperty(BulletEmitterProperty property);

    BulletEmitterProperty mChangeProperty_{};

protected:
    bool IsCount() const { return showIntProperty(mChangeProperty_); }
    std::string_view PropertyName() const { return getBulletEmitterPropertyName(mChangeProperty_); }
};
