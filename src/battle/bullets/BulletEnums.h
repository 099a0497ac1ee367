#pragma once

#include <cstdint>

/// The screen edges on which a bullet bounces.
enum class BulletReboundSideType { eLeft = 1, eRight = 2, eTop = 4, eBottom = 8, eAll = 15 };

/// Why a bullet died, or a set of such causes.
enum class BulletDeadTriggerType { eCollision = 1, eLiveTimeEnd = 2, eProgram = 4, eAll = 7, eUnset = INT32_MIN };

/// How an emitter ends.
enum class DestoryType { eInactive, eDestory };

enum class RotateDirection { eACW, eCW };

template <class Flags>
inline constexpr bool kIsFlagSet = false;
template <>
inline constexpr bool kIsFlagSet<BulletReboundSideType> = true;
template <>
inline constexpr bool kIsFlagSet<BulletDeadTriggerType> = true;

template <class Flags>
    requires kIsFlagSet<Flags>
constexpr Flags operator|(Flags a, Flags b) {
    return static_cast<Flags>(static_cast<int>(a) | static_cast<int>(b));
}

/// Whether every bit of the value is in the set.
template <class Flags>
    requires kIsFlagSet<Flags>
constexpr bool HasFlag(Flags set, Flags value) {
    return (set | value) == set;
}
