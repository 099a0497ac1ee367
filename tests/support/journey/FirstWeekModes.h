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

/// How one of the battles below is flown.
enum class Flown {
    /// At the perfect player's pace, which takes the enemies down as they come, proof against every shot.
    ePerfectly,
    /// As a careless player flies, straight at the enemies until shot down, as a judge can fly it again.
    eCarelessly,
    /// As a careful player flies, by touch, out of the way of shots and ships, as a judge can fly it again.
    eCarefully,
};

/// Each of those alone, from the play page of a player who has reached it, back to it.
void PlayBall(Journey& game, Diary& diary, Flown flown = Flown::ePerfectly);
void GoOnExpedition(Journey& game, Diary& diary, Flown flown = Flown::ePerfectly);
void ProveOnGround(Journey& game, Diary& diary, Flown flown = Flown::ePerfectly);

}  // namespace first_week
