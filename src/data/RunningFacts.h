#pragma once

#include <memory>

#include "data/hangar/HangarTypes.h"
#include "data/skills/StageSkillType.h"
#include "framework/singletons/NamedAnswers.h"

namespace engine {
class SpriteSheet;
}  // namespace engine
class EpicLotto;
class PilotData;
class PlayerPlaneData;
class StageData;
class StageSkill;
class SuitData;

/// What the records of the rows ask of the game that runs: the player's progress and holdings, and the battle under
/// way. The records lie below the game, so the game gives the answers, once, with a static
/// `const RunningFacts::Source kSource(answers)` in one of its source files. Each answer is for use on the spot.
class RunningFacts : public NamedAnswers<RunningFacts> {
public:
    // The player.

    /// The furthest campaign stage that the player has reached.
    virtual int ReachedStage() const = 0;
    virtual int RankLevel() const = 0;
    /// Planes may be upgraded: the stage that opens upgrades is reached, or they were opened ahead of it.
    virtual bool PlaneUpgradesOpen() const = 0;
    /// The plane material in store, and the gold.
    virtual int PlaneMaterials() const = 0;
    virtual int Gold() const = 0;
    /// The record that the roster keeps for the whole run of each plane and pilot, owned or not; null for none.
    virtual std::shared_ptr<PlayerPlaneData> Plane(int row) const = 0;
    virtual std::shared_ptr<PilotData> Pilot(PilotType type) const = 0;
    /// The flat bonus of that kind of all the planes that the player owns.
    virtual int PlaneBonus(PlaneExtraABType type) const = 0;
    /// The suit of that index, or null.
    virtual std::shared_ptr<SuitData> Suit(int index) const = 0;
    /// The epic lottery that runs, or null.
    virtual const EpicLotto* Lotto() const = 0;
    /// The sheet of the home base's cannon icons, once the home base has loaded it.
    virtual std::shared_ptr<engine::SpriteSheet> CannonIcons() const = 0;

    // The battle and its cards.

    /// The stage of the battle under way, and the furthest stage reached; null for none.
    virtual std::shared_ptr<StageData> CurrentStage() const = 0;
    virtual std::shared_ptr<StageData> BestStage() const = 0;
    /// A battle's scene is up; the battle is of the trial field; it is of an activity's mode.
    virtual bool InFight() const = 0;
    virtual bool OnTrialField() const = 0;
    virtual bool InActivityMode() const = 0;
    /// The card of that kind that the player holds in this battle, or null; whether it is held.
    virtual std::shared_ptr<StageSkill> HeldSkill(StageSkillType type) const = 0;
    virtual bool Holds(StageSkillType type) const = 0;
    /// The battle leaves that kind out of its offers.
    virtual bool Excludes(StageSkillType type) const = 0;
    virtual bool WearsWingman() const = 0;

protected:
    ~RunningFacts() = default;
};

/// The answers of the game that runs. Throws std::logic_error while no layer has given them.
inline const RunningFacts& Facts() {
    return RunningFacts::Answers();
}
