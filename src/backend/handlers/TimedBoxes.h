#pragma once

#include <google/protobuf/repeated_field.h>

namespace PlaneTcp {
class Person;
class TimeLimitBoxSlot;
}  // namespace PlaneTcp

namespace backend {

struct Call;

namespace timed_boxes {

/// Books the boxes that a campaign battle dropped into the free slots, no more than the battle can have dropped: the
/// gold box once the waves reach the box's wave, the gem box only after the player has once started a wait and only
/// with the gold box before it. A box that finds no free slot lies in the player's mail for a day, as on the device.
void Book(Call& call, int waves, const google::protobuf::RepeatedField<int32_t>& kinds);

/// The slot number of a box in the mail, whose `openTime` is then the moment that it came.
inline constexpr int kInTheMail = -1;
/// The slots, brought up to the server's clock, and the boxes in the mail, into the record that login hands back.
void Put(Call& call, PlaneTcp::Person& record);
/// The same into a reply's list.
void Put(Call& call, google::protobuf::RepeatedPtrField<PlaneTcp::TimeLimitBoxSlot>& slots);

}  // namespace timed_boxes
}  // namespace backend
