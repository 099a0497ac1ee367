/*
 * Fills the facets of the running game with a new player's starting state, in two halves. The
 * first builds stage and battle data, loads the emitter list, fills the roster and hands over the
 * starter weapon; the second sets rank, wallet and season pass and has the catalogues build their
 * records. Values are written straight into facets reached through Running and Manager, and
 * nothing is returned. Rank, balances and ownership are overwritten, not merged, so a saved state
 * has to be applied after these calls.
 */
#include "game/state/GameStartSetup.h"
#include "game/offers/FreeChests.h"

#include "data/Tables.h"
#include "data/equipment/WeaponGoodData.h"
#include "data/scene/BulletGroupList.h"
#include "engine/assets/Assets.h"
#include "game/flow/modes/EndlessWaves.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Talents.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleLevel.h"
#include "game/state/battle/ModeSkillOffers.h"
#include "game/state/battle/SkillOffers.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/state/rewards/StageAwards.h"
#include "game/state/rewards/TreasureChests.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/OfferLists.h"
#include "game/sync/TaskBook.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/AvatarCatalogue.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "game/sync/catalogues/PvpCatalogue.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "tables/MainOption.h"
#include "tables/Weapon.h"

namespace {

constexpr std::string_view kEmitterListPath = "Emitters/EmitterList";
// Not compared with the maximum that FillWallet reads from the table.
constexpr int kStartingStamina = 20;
// Stands in when the remote value is zero or negative.
constexpr int kFreeStaminaRefills = 5;

// The weapon goes through Storage like other goods, so the analytics counters record it before the
// bag receives it. The same record is then handed to the worn slot, which is why it is kept in a
// local pointer.
void GiveStarterWeapon() {
    const auto weapon = std::make_shared<WeaponGoodData>();
    weapon->Init(tables::Weapon::kNumber, tables::Weapon::row::PulseWhite);
    // Cleared before the weapon is stored, so that the bag and the slot both receive it already
    // marked as seen.
    weapon->SetNew(false);
    Running<Storage>().AddBaseItemToStorage(weapon, true);
    Running<WornEquipment>().SetEquipmentToPos(EquipGoodPos::eWeapon, weapon, false);
}

// Writes the fields directly instead of calling AddRankExp, so no "RandLevelUp" refresh is sent.
void ResetRank() {
    PlayerProgress& progress = Running<PlayerProgress>();
    progress.mRankLevel_ = 0;
    progress.mRankExp_ = 0;
}

// Sets the balances on the wallet itself. Going through Storage would add to what is there,
// refresh windows and count the amounts as goods gained.
void FillWallet() {
    namespace option = tables::MainOption;
    Wallet& wallet = Running<Wallet>();
    wallet.mStamina_ = kStartingStamina;
    wallet.mGold = Wallet::kStartingGold;
    wallet.mDiamond = 0;
    wallet.maxStamina_ = Cell(option::MaxStamina, option::row::Game);
    wallet.mStaminaRecoverTime_ = Cell(option::StaminaSeconds, option::row::Game);
    // Recovery is counted from now, so a new player gains nothing for time before the start.
    wallet.mStaminaTimeStamp_ = Calendar::GetTimeStamp(false);

    const int refills = RemoteInt("energy_time");
    Log::Info("remote=========={0}", refills);
    // A remote 8 gives 8 free refills; a remote 0 or -1 gives 5.
    wallet.mGetStaminaFreeTimes_ = refills > 0 ? refills : kFreeStaminaRefills;
}

// Clears the kill count, the token and both award masks, so no award counts as taken when the
// award data is built.
void ResetSeasonPass() {
    SeasonPass& pass = Running<SeasonPass>();
    pass.mPassKillCount_ = 0;
    pass.mHasPassToken_ = false;
    pass.mNormalPassBit_ = 0;
    pass.mTokenPassBit_ = 0;
    pass.InitPassAwardData();
}

// Each facet builds its own records, and some facets are called several times at separate points
// of the list. Nothing is caught here: an exception leaves the remaining records unbuilt.
void InitFeatureRecords() {
    Running<TaskBook>().InitDailyTaskData();
    Running<TaskBook>().InitDailyExpAwardsData();
    Running<ChargePoints>().InitChargePointInfos();
    Running<ChargePoints>().InitStageLimitBuyGiftData();
    Running<AvatarCatalogue>().InitAvatarData();
    Running<TaskBook>().InitWeekTaskData(false);
    Running<ModeCatalogue>().InitWorldBossConversion();
    Running<ModeCatalogue>().InitExpeditionEventData();
    Running<ModeCatalogue>().InitExpeditionModeBoxData();
    Running<ModeCatalogue>().InitExpeditionDifficultyData();
    Running<ModeCatalogue>().InitExpeditionAutoDifficultyData();
    Running<ModeCatalogue>().InitHonorRoadEventData();
    Running<ModeCatalogue>().InitHonorRoadLevelData();
    Running<ModeSkillOffers>().InitHonorRoadFixLevelStageSkill();
    Running<EquipmentCatalogue>().InitEvolutionInfos();
    Running<EquipmentCatalogue>().InitSuitRecastData();
    Running<PvpCatalogue>().InitPvpLevelData();
    Running<PvpCatalogue>().InitPvpRankScoreData();
    Running<ModeSkillOffers>().InitIncreaseDmgStageSkillData();
    Running<PvpCatalogue>().InitPvpBattlePassData();
    Running<PvpCatalogue>().InitPvpChatMessageData();
    Running<TaskBook>().InitAllNoviceTaskData();
    Running<OfferLists>().InitDiceData();
    Running<ShopCatalogue>().InitDiceShopData();
    Running<ModeCatalogue>().InitTrialFieldPlaneData();
    Running<ModeCatalogue>().InitTrialFieldUpgradeData();
    Running<ModeCatalogue>().InitTrialFieldRankAIData();
    Running<Tips>().InitNetErrorCode();
    Running<HomelandCatalogue>().InitHomelandPlatformData();
    Running<HomelandCatalogue>().InitHomelandCannonData();
    Running<HomelandCatalogue>().InitHomelandBossData();
    Running<HomelandCatalogue>().InitHomelandRankData();
    Running<HomelandCatalogue>().InitHomelandBoxData();
    Running<ShopCatalogue>().InitDiamondShopData();
}

}  // namespace

// The roster calls reset ownership to the first plane and pilot, so running this again would drop
// planes and pilots granted since. The two remote values are copied into the bag once and don't
// follow later remote changes.
void GameStartSetup::InitWhenGameStart() {
    InitStaticGameData();
    InitBulletEmitterCreatePathArray();
    Running<Roster>().InitAllPlaneData();
    Running<Roster>().InitAllPilotData();
    GiveStarterWeapon();
    Running<EquipmentBag>().mPaymentEquipmentOpenTag_ = RemoteFlag("limited_gears");
    Running<EquipmentBag>().mFirstPayGiftEquipTag_ = RemoteInt("first_purchase");
}

// Works on facets other than the roster and the bag. If a step throws, those before it keep their
// new values: rank and wallet can be reset while the season pass is not.
void GameStartSetup::InitWhenGameStartPartial() {
    Running<Talents>().InitTalentData();
    Running<ShopCatalogue>().InitShopData();
    Running<EquipmentCatalogue>().InitQualityData();
    Running<EquipmentCatalogue>().InitEquipTypeIcon();
    Running<ShopCatalogue>().InitVideoADShopData();
    ResetRank();
    FillWallet();
    Running<StageAwards>().InitStageAwardData();
    Running<EquipmentCatalogue>().InitSuitData();
    Running<ShopCatalogue>().InitLevelFundData();
    Running<ShopCatalogue>().InitShopEpicAward();
    ResetSeasonPass();
    InitFeatureRecords();
}

void GameStartSetup::InitStaticGameData() {
    StageCatalogue& stages = Running<StageCatalogue>();
    // Activity, first-play and honor road stages are read from this second set, while the battle
    // level data below takes the main tables.
    const GameDataContainer& second = Tables().Set(DataSet::eSecond);
    Running<SkillOffers>().ClearPullOutSkillsBox();
    stages.InitStageData();
    stages.InitActivityModeGameData(second);
    stages.InitFirstPlayStageData(second);
    Running<BattleLevel>().InitBattleScenePlayerLevelUpNeedExpAndSkillInfoes(Tables());
    Manager<EndlessWaves>().LoadEndlessData();
    Manager<FreeChests>().LoadChestData();
    stages.InitHonorRoadStageData(second);
}

void GameStartSetup::InitBulletEmitterCreatePathArray() {
    Running<StageCatalogue>().mBulletGroupList_ = Assets::Load<BulletGroupList>(kEmitterListPath);
}
