#pragma once

class Journey;

namespace first_week {

struct Diary;

/// The draws and offers of the week that run on the day, each from its cell of the events hub, used once as a player
/// would; the ledger agrees with the game after each.
void UseDraws(Journey& game, Diary& diary);

}  // namespace first_week
