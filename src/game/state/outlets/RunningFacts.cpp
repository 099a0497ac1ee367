// The game's answers to what the records of the rows ask of it.

#include "data/RunningFacts.h"

#include "data/items/ItemData.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/SpriteAtlases.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/TimedOffers.h"

namespace {

// Answers each question by asking the manager or the running state object that owns the value. It
// keeps no copies, so an answer is as fresh as the call.
class GameFacts final : public RunningFacts {
public:
    int ReachedStage() const override { return Running<PlayerProgress>().mAchieveStage_; }
    int RankLevel() const override { return Running<PlayerProgress>().mRankLevel_; }
    // Either condition is enough. The stage is compared first, so UnlockPlaneUpgradeAhead() is
    // asked only below UL_PlaneUpgrade.
    bool PlaneUpgradesOpen() const override {
        return ReachedStage() >= UnlockStages::UL_PlaneUpgrade || Manager<UnlockStages>().UnlockPlaneUpgradeAhead();
    }
    int PlaneMaterials() const override {
        return Running<Storage>().GetStorageItemByType(ItemType::eMaterialPlane)->mCount_;
    }
    int Gold() const override { return Running<Wallet>().mGold; }
    std::shared_ptr<PlayerPlaneData> Plane(int row) const override {
        // The lookup gives a pointer to the map's entry, or null for a row that is not there. The
        // entry is itself a shared pointer, so following it once hands the caller a share in the
        // plane. Pilot() and Suit() work alike.
        const auto* plane = Running<Roster>().mAllPlaneDataDic_.TryGet(row);
        return plane ? *plane : nullptr;
    }
    std::shared_ptr<PilotData> Pilot(PilotType type) const override {
        const auto* pilot = Running<Roster>().mAllPilotDataDic_.TryGet(type);
        return pilot ? *pilot : nullptr;
    }
    int PlaneBonus(PlaneExtraABType type) const override { return Running<Roster>().GetPlaneAttributeVal(type); }
    std::shared_ptr<SuitData> Suit(int index) const override {
        const auto* suit = Running<EquipmentCatalogue>().mSuitDataDic.TryGet(index);
        return suit ? *suit : nullptr;
    }
    // Lends a plain pointer while TimedOffers keeps the ownership, so a caller must not delete it
    // or hold on to it. It is null if there is no lotto.
    const EpicLotto* Lotto() const override { return Running<TimedOffers>().mEpicLotto.get(); }
    std::shared_ptr<SpriteSheet> CannonIcons() const override { return Manager<SpriteAtlases>().mBatteryIconSA_; }

    std::shared_ptr<StageData> CurrentStage() const override { return Running<StageCatalogue>().GetCurrentStageData(); }
    std::shared_ptr<StageData> BestStage() const override {
        return Running<StageCatalogue>().GetAchievedMaxStageData();
    }
    bool InFight() const override { return Manager<CurrentBattle>().IsInFightScene; }
    bool OnTrialField() const override { return Manager<CurrentBattle>().IsTrialFieldActivity(); }
    bool InActivityMode() const override {
        return Manager<CurrentBattle>().mGameModeType_ == GameModeType::eActivityMode;
    }
    std::shared_ptr<StageSkill> HeldSkill(StageSkillType type) const override {
        return Running<HeldSkills>().GetGettedStageSkillByType(type);
    }
    bool Holds(StageSkillType type) const override { return Running<HeldSkills>().IsStageSkillLearned(type); }
    // Looks in the set of excluded skills, which is separate from the learned ones that Holds()
    // asks about.
    bool Excludes(StageSkillType type) const override {
        return Running<HeldSkills>().mExcludeStageSkillSet_.contains(type);
    }
    bool WearsWingman() const override { return Running<WornEquipment>().WearsWingman(); }
};

GameFacts kFacts;
// Takes kFacts, so it must stay below it: objects of one source file are built in the order of
// their definitions and destroyed in reverse, so kFacts is there for the whole life of kSource.
const RunningFacts::Source kSource(kFacts);

}  // namespace
