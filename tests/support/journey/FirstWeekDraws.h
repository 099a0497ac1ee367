#pragma once

class Journey;

namespace first_week {

struct Diary;

/// The first lucky wheel that a battle of the week offers for a video is spun, as a player who wants its prize does;
/// the days after check that it was.
void SpinAPaidWheelOnTheWay();

/// What the draws, the holiday exchanges and the kill pass of the day offer a player in the first week, met from the
/// menu: the draws kept from a new player are looked for and not found.
void MeetDrawsOfTheDay(Journey& game, Diary& diary);

/// From the eighth morning, when the player no longer counts as new: the draws met as they run, the epic lotto on
/// that Monday, the gem wheel and the lucky chest on the Friday after.
void MeetDrawsAfterTheFirstWeek(Journey& game, Diary& diary);

}  // namespace first_week
