/*
 * Maps a property's number to the fields of the emitter asset that hold its value, its spread and
 * its random switch. Reads and writes look up that row and go through member pointers, so one
 * piece of code serves both floats and counts. The bullets' start speed has no row, because it
 * lies in another asset, and takes a path of its own.
 */
#include "battle/bullets/tasks/EmitterProperties.h"

#include <algorithm>
#include <array>
#include <variant>

#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/normal/NormalBulletAsset.h"

namespace {

using A = BulletEmitterAsset;
using enum BulletEmitterProperty;
using Number = std::variant<float A::*, int A::*>;

// One row per property. `value` also decides whether the property is a count, so its type
// determines which parameter the tasks use.
struct Fields {
    Number value;
    Number spread;
    bool A::* isRandom;
};

// Searched by property, so the order here is free, unlike that of kFields, which is indexed.
constexpr std::array<EmitterPropertyChoice::Named, 12> kNames{{
    {"生存时间", eLiveTime_},
    {"生成半径", eCreateBulletRadius_},
    {"生成角度", eCreateBulletAngle_},
    {"延迟", eCreateDelayTime_},
    {"单次发射数量", eEmitCountOneWave_},
    {"发射角度", eEmitAngle_},
    {"发射范围", eEmitRange_},
    {"总发射次数", eEmitCount_},
    {"每波发射间隔时间", eEmitIntervalTimeEachWave_},
    {"每波产生子弹数", eEmitCountEachWave_},
    {"产生子弹间隔", eEmitIntervalTimeEachBullet_},
    {"子弹起始速度", eNormalBulletStartSpeed_},
}};

/// By the property's number. The start speed, which comes last, lies in the bullet's asset.
constexpr std::array<Fields, 11> kFields{{
    {&A::mLiveTime_, &A::mLiveTimeRandom_, &A::mUseRandomLiveTime_},
    {&A::mCreateBulletRadius_, &A::mCreateBulletRadiusRandom_, &A::mUseRandomCreateBulletRadius_},
    {&A::mCreateBulletAngle_, &A::mCreateBulletAngleRandom_, &A::mUseRandomCreateBulletAngle_},
    {&A::mCreateDelayTime_, &A::mCreateDelayTimeRandom_, &A::mUseRandomDelayTime_},
    {&A::mEmitCountOneWave_, &A::mEmitCountOneWaveRandom_, &A::mUseRandomEmitCountOneWave_},
    {&A::mEmitAngle_, &A::mEmitAngleRandom_, &A::mUseRandomEmitAngle_},
    {&A::mEmitRange_, &A::mEmitRangeRandom_, &A::mUseRandomEmitRange_},
    {&A::mEmitCount_, &A::mEmitCountRandom_, &A::mUseRandomEmitCount_},
    {&A::mEmitIntervalTimeEachWave_, &A::mEmitIntervalTimeEachWaveRandom_, &A::mUseRandomEmitIntervalTimeEachWave_},
    {&A::mEmitCountEachWave_, &A::mEmitCountEachWaveRandom_, &A::mUseRandomEmitCountEachWave_},
    {&A::mEmitIntervalTimeEachBullet_, &A::mEmitIntervalTimeEachBulletRandom_,
     &A::mUseRandomEmitIntervalTimeEachBullet_},
}};

const Fields* FieldsOf(BulletEmitterProperty property) {
    // A negative number turns into a huge index, so this single comparison rejects both ends. The
    // start speed, at 11, is also out of range and yields null.
    const auto index = static_cast<size_t>(property);
    return index < kFields.size() ? &kFields[index] : nullptr;
}

Number NumberOf(const Fields& fields, EmitterProperty::Part part) {
    return part == EmitterProperty::Part::eValue ? fields.value : fields.spread;
}

void Assign(float& field, float number) {
    field = number;
}

void Assign(int& field, float number) {
    // A tween therefore moves a count in whole steps: 3.7 is stored as 3.
    field = ToInt(number);
}

}  // namespace

float EmitterProperty::Get(Part part) const {
    // A start speed without a normal bullet's asset gives null here, then finds no row either, and
    // reads as 0.
    if (const float* speed = StartSpeed()) return part == Part::eValue ? *speed : 0.f;
    const Fields* fields = FieldsOf(mProperty_);
    if (!fields || !Running()) return 0.f;
    return std::visit([&](auto field) { return static_cast<float>(Running()->*field); }, NumberOf(*fields, part));
}

void EmitterProperty::Set(Part part, float number) const {
    // Writing the spread of the start speed does nothing. After a write to its value the lookup
    // below finds no row, so nothing is written twice.
    if (float* speed = StartSpeed(); speed && part == Part::eValue) *speed = number;
    const Fields* fields = FieldsOf(mProperty_);
    if (fields && Running())
        std::visit([&](auto field) { Assign(Running()->*field, number); }, NumberOf(*fields, part));
}

bool EmitterProperty::IsRandom() const {
    const Fields* fields = FieldsOf(mProperty_);
    // The start speed has no row and so never counts as random.
    return fields && Running() && Running()->*fields->isRandom;
}

void EmitterProperty::SetRandom(bool random) const {
    const Fields* fields = FieldsOf(mProperty_);
    if (fields && Running()) Running()->*fields->isRandom = random;
}

// Looked up on each call and not kept, so a tween that spans a change of asset writes to the
// current one, and an emitter that is gone gives null.
BulletEmitterAsset* EmitterProperty::Running() const {
    return mEmitter_ ? mEmitter_->mRunningBulletEmitterAsset_.get() : nullptr;
}

float* EmitterProperty::StartSpeed() const {
    if (mProperty_ != eNormalBulletStartSpeed_ || !Running()) return nullptr;
    // Only a normal bullet's asset is handled here; for another kind the cast gives null.
    auto* bullet = dynamic_cast<NormalBulletAsset*>(Running()->mBulletAsset_.get());
    return bullet ? &bullet->mStartSpeed_ : nullptr;
}

std::span<const EmitterPropertyChoice::Named> EmitterPropertyChoice::BulletEmitterPropertyNames() {
    return kNames;
}

std::string_view EmitterPropertyChoice::getBulletEmitterPropertyName(BulletEmitterProperty property) {
    const auto found = std::ranges::find(kNames, property, &Named::property);
    return found == kNames.end() ? std::string_view() : found->name;
}

// Follows the type of the field in kFields, so a new count needs no entry here. The start speed,
// having no row, is taken as a float.
bool EmitterPropertyChoice::showIntProperty(BulletEmitterProperty property) {
    const Fields* fields = FieldsOf(property);
    return fields && std::holds_alternative<int A::*>(fields->value);
}
