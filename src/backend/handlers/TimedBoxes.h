#pragma once

#include <google/protobuf/repeated_field.h>

#include <string_view>

namespace PlaneTcp {
class Person;
class TimeLimitBoxSlot;
}  // namespace PlaneTcp
class UD;

namespace backend {

struct Call;

namespace timed_boxes {

/// Books the boxes that a campaign battle dropped into the free slots, no more than the battle can have dropped: the
/// gold box once the waves reach the box's wave, the gem box only after the player has once started a wait and only
/// with the gold box before it. A box that finds no free slot lies in the player's mail for a day, as on the device.
void Book(Call& call, int waves, const google::protobuf::RepeatedField<int32_t>& kinds);

/// The ledger's counters of whether one of the player's boxes was ever booked, and whether a box's wait was ever
/// started.
inline constexpr std::string_view kEverBooked = "ever.timedBox.booked";
inline constexpr std::string_view kEverUnlocked = "ever.timedBox.unlocked";

/// The slot number of a box in the mail, whose `openTime` is then the moment that it came.
inline constexpr int kInTheMail = -1;
/// The slots, brought up to the server's clock, and the boxes in the mail, into the record that login hands back.
void Put(Call& call, PlaneTcp::Person& record);
/// The same into a reply's list.
void Put(Call& call, google::protobuf::RepeatedPtrField<PlaneTcp::TimeLimitBoxSlot>& slots);
/// Whether a box was ever booked and a wait ever started, into the login's UD: the game's battles take both from the
/// server, and a battle's record that says otherwise than the server knows cannot be followed.
void PutEver(const Call& call, UD& ud);

}  // namespace timed_boxes
}  // namespace backend
