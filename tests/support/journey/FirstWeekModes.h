#pragma once

class Journey;

namespace first_week {

struct Diary;

/// The battle modes of the day that a player of the week can reach, each entered from the menu by taps, flown to its
/// end and its reward seen; the ledger agrees with the game after each. The ball game runs all week, the world boss
/// from Friday to Sunday, and the expedition and the proving ground, which the events hub keeps from a new player,
/// open to the player on the Monday after the first week. The honour road's awards are claimed from the tasks' path,
/// and the duels' ladder button, which no match stands behind, is tapped.
void FlyModesOfTheDay(Journey& game, Diary& diary);

/// Each of those alone, from the play page of a player who has reached it, back to it: at the perfect player's pace,
/// which takes the enemies down as they come, or flown as a careless player flies until shot down, as a judge can
/// fly it again.
void PlayBall(Journey& game, Diary& diary, bool perfect = true);
void GoOnExpedition(Journey& game, Diary& diary, bool perfect = true);
void ProveOnGround(Journey& game, Diary& diary, bool perfect = true);

}  // namespace first_week
