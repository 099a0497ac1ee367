/*
 * Converts timed battle states to and from the one number that is sent as text, and fills a
 * state's HUD record from its table row.
 */
#include "data/stages/BattleState.h"

#include "data/Tables.h"
#include "engine/core/base/Math.h"
#include "framework/localization/Localizer.h"
#include "tables/BattleState.h"

namespace {

constexpr int kKindFactor = 100000;
constexpr float kStepsPerSecond = 100;

}  // namespace

BattleStateCode BattleStateCode::Decode(int code) {
    // 1200550 gives kind 12 and 550 / 100 = 5.5 seconds.
    return {static_cast<BattleStateType>(code / kKindFactor), code % kKindFactor / kStepsPerSecond};
}

std::string BattleStateCode::ToString() const {
    // 1000 seconds would make 100000 steps and carry into the kind.
    return std::to_string(static_cast<int>(kind) * kKindFactor + engine::CeilToInt(seconds * kStepsPerSecond));
}

void BattleState::Init(int index) {
    mIndex_ = index;
    mDescriptionKey_ = Cell(tables::BattleState::Description, index);
    LoadIconAsync(Cell(tables::BattleState::Icon, index));
}

std::string BattleState::mDescription_() const {
    return Localizer::Get(mDescriptionKey_);
}
