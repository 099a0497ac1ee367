#pragma once

#include <map>
#include <set>

#include "data/RunningFacts.h"
#include "data/Tables.h"
#include "support/TestEngine.h"
#include "support/data/TableEdits.h"

/// What the records of the rows ask of the game, as plain values that a test sets. Each TestTables starts them anew:
/// a player who has reached no stage and holds nothing, and no battle under way.
struct PlainFacts final : RunningFacts {
    int reachedStage = 0;
    int rankLevel = 0;
    bool planeUpgradesOpen = false;
    int planeMaterials = 0;
    int gold = 0;
    std::map<int, std::shared_ptr<PlayerPlaneData>> planes;
    std::map<PilotType, std::shared_ptr<PilotData>> pilots;
    std::map<PlaneExtraABType, int> planeBonuses;
    std::map<int, std::shared_ptr<SuitData>> suits;
    std::shared_ptr<EpicLotto> lotto;
    std::shared_ptr<engine::SpriteSheet> cannonIcons;

    std::shared_ptr<StageData> currentStage;
    std::shared_ptr<StageData> bestStage;
    bool inFight = false;
    bool onTrialField = false;
    bool inActivityMode = false;
    std::map<StageSkillType, std::shared_ptr<StageSkill>> heldSkills;
    std::set<StageSkillType> excluded;
    bool wearsWingman = false;

    int ReachedStage() const override { return reachedStage; }
    int RankLevel() const override { return rankLevel; }
    bool PlaneUpgradesOpen() const override { return planeUpgradesOpen; }
    int PlaneMaterials() const override { return planeMaterials; }
    int Gold() const override { return gold; }
    std::shared_ptr<PlayerPlaneData> Plane(int row) const override { return Find(planes, row); }
    std::shared_ptr<PilotData> Pilot(PilotType type) const override { return Find(pilots, type); }
    int PlaneBonus(PlaneExtraABType type) const override {
        const auto found = planeBonuses.find(type);
        return found == planeBonuses.end() ? 0 : found->second;
    }
    std::shared_ptr<SuitData> Suit(int index) const override { return Find(suits, index); }
    const EpicLotto* Lotto() const override { return lotto.get(); }
    std::shared_ptr<engine::SpriteSheet> CannonIcons() const override { return cannonIcons; }

    std::shared_ptr<StageData> CurrentStage() const override { return currentStage; }
    std::shared_ptr<StageData> BestStage() const override { return bestStage; }
    bool InFight() const override { return inFight; }
    bool OnTrialField() const override { return onTrialField; }
    bool InActivityMode() const override { return inActivityMode; }
    std::shared_ptr<StageSkill> HeldSkill(StageSkillType type) const override { return Find(heldSkills, type); }
    bool Holds(StageSkillType type) const override { return heldSkills.contains(type); }
    bool Excludes(StageSkillType type) const override { return excluded.contains(type); }
    bool WearsWingman() const override { return wearsWingman; }

private:
    template <class Key, class Value>
    static std::shared_ptr<Value> Find(const std::map<Key, std::shared_ptr<Value>>& map, const Key& key) {
        const auto found = map.find(key);
        return found == map.end() ? nullptr : found->second;
    }
};

/// A TestEngine with the shipped tables loaded into the data layer, and the game's facts as plain values, without the
/// game itself.
class TestTables : public TestEngine, public TableEdits {
public:
    explicit TestTables(uint64_t seed = 1);

    /// The facts that the records read while this engine runs; a test sets them.
    PlainFacts& facts;
};
