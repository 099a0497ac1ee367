#pragma once

class Journey;

namespace first_week {

struct Diary;

/// What the draws, the holiday exchanges and the kill pass of the day offer a player in the first week, met from the
/// menu: the draws kept from a new player are looked for and not found.
void MeetDrawsOfTheDay(Journey& game, Diary& diary);

}  // namespace first_week
