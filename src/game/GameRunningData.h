#pragma once

#include "game/Facets.h"
#include "game/payments/Purchases.h"
#include "game/state/GameStartSetup.h"
#include "game/state/PlayerProfile.h"
#include "game/state/PlayerProgress.h"
#include "game/state/PlayerSettings.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/Talents.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleLevel.h"
#include "game/state/battle/BattleReset.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/HeldSkills.h"
#include "game/state/battle/ModeSkillOffers.h"
#include "game/state/battle/SkillOffers.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/battle/Sweeps.h"
#include "game/state/battle/WaveValues.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/Workshop.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/rewards/LuckyWheel.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/state/rewards/StageAwards.h"
#include "game/state/rewards/TimedChests.h"
#include "game/state/rewards/TreasureChests.h"
#include "game/state/stats/BuffRecords.h"
#include "game/state/stats/EquipmentBonuses.h"
#include "game/state/stats/PlayerStats.h"
#include "game/state/stats/WingmanStats.h"
#include "game/sync/ActivityEntries.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/BattleModeEnd.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/DailyReset.h"
#include "game/sync/Delegations.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/HomelandSync.h"
#include "game/sync/IdleGold.h"
#include "game/sync/Mailbox.h"
#include "game/sync/OfferLists.h"
#include "game/sync/PersonMerge.h"
#include "game/sync/Rankings.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/ServerConfig.h"
#include "game/sync/SpecialOffers.h"
#include "game/sync/TaskBook.h"
#include "game/sync/TimeIntervals.h"
#include "game/sync/TimedEventChecks.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/AvatarCatalogue.h"
#include "game/sync/catalogues/ForgingEnergy.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "game/sync/catalogues/PvpCatalogue.h"
#include "game/sync/catalogues/ShopCatalogue.h"

/// The player's model in memory. All of it lies in its facets, so include the facet that you need rather than this
/// header, and reach it with `Running<Facet>()`.
// clang-format off
class GameRunningData final : public RunningDataRoot
    // game/payments/
    , public Purchases
    // game/state/
    , public GameStartSetup
    , public PlayerProfile
    , public PlayerProgress
    , public PlayerSettings
    , public Roster
    , public Storage
    , public Talents
    , public Wallet
    // game/state/battle/
    , public BattleDrops
    , public BattleLevel
    , public BattleReset
    , public BattleTally
    , public HeldSkills
    , public ModeSkillOffers
    , public SkillOffers
    , public StageCatalogue
    , public Sweeps
    , public WaveValues
    // game/state/equipment/
    , public EquipmentBag
    , public Workshop
    , public WornEquipment
    // game/state/rewards/
    , public LuckyWheel
    , public SeasonPass
    , public StageAwards
    , public TimedChests
    , public TreasureChests
    // game/state/stats/
    , public BuffRecords
    , public EquipmentBonuses
    , public PlayerStats
    , public WingmanStats
    // game/sync/
    , public ActivityEntryGrants
    , public BattleModeEnd
    , public ChargePoints
    , public ActivitySchedule
    , public DailyReset
    , public Delegations
    , public EquipmentCatalogue
    , public HomelandSync
    , public IdleGold
    , public Mailbox
    , public OfferLists
    , public PersonMerge
    , public Rankings
    , public RewardGrants
    , public ServerConfig
    , public SpecialOffers
    , public TaskBook
    , public TimeIntervals
    , public TimedEventChecks
    , public TimedOffers
    , public Tips
    // game/sync/catalogues/
    , public AvatarCatalogue
    , public ForgingEnergy
    , public HomelandCatalogue
    , public ModeCatalogue
    , public PvpCatalogue
    , public ShopCatalogue
{};
// clang-format on
