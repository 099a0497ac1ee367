#pragma once

#include <cstdint>

#include "data/activities/TLActivityData.h"

/// What the hub reads of each timed activity: whether it is offered to this player, whether it runs at a moment, and
/// its red dot. Times are the server's milliseconds; the forging event's seconds are scaled by the go-to panel's
/// `TimesOf`, which every reader shares.
namespace TimedActivityRules {

/// The kinds that the timed-activities page evaluates, in its order.
inline constexpr TLActivityType kPageOrder[] = {
    TLActivityType::eEpicLotto,    TLActivityType::eGemWheel,   TLActivityType::eTotalPay,
    TLActivityType::eForging,      TLActivityType::eLuckChest,  TLActivityType::eCustomGift,
    TLActivityType::eLuckyEpciBox, TLActivityType::eDice,       TLActivityType::eGemCarnival,
    TLActivityType::eHitBall,      TLActivityType::eExpedition, TLActivityType::eTrialField,
};

/// A record exists and the player may take part: most activities wait for the end of a new player's first week.
bool IsConsidered(TLActivityType type);
/// The epic lotto runs from its start on; the others only after it.
bool IsRunning(TLActivityType type, int64_t now);
bool RedDot(TLActivityType type);
bool TimingLoginShown();

struct ActivityMark {
    bool show = false;
    bool redPoint = false;
};
/// The timed-activities entry: shown once the hangar has opened; a red dot when a running activity has one. In the
/// first week only the dice, the timed login and the total pay count.
ActivityMark DoCheckActivityMark();

}  // namespace TimedActivityRules
