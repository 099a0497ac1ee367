/*
 * Puts the game's manager together from many small classes by multiple inheritance, so that one
 * object carries them all. Other code gets from the manager to a facet by a dynamic_cast in
 * `facets::Of`, which works only for a class that is a public and unambiguous base here; otherwise
 * the cast throws std::bad_cast. A base must be a complete type, hence the long list of includes,
 * and a change in one of those headers recompiles whatever includes this one. A new facet needs
 * both its include and its line in the list of bases.
 */
#pragma once

#include "battle/player/health/DeathAnalytics.h"
#include "data/Edition.h"
#include "data/rules/BoxDraw.h"
#include "framework/singletons/Singleton.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/drops/BattleExperience.h"
#include "game/flow/drops/BonusDrops.h"
#include "game/flow/drops/CoinDrops.h"
#include "game/flow/drops/CollectedItems.h"
#include "game/flow/drops/EnemyDrops.h"
#include "game/flow/drops/ItemCaptions.h"
#include "game/flow/drops/ServerDrops.h"
#include "game/flow/effects/BattleTexts.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/flow/effects/CombatServices.h"
#include "game/flow/effects/HudFlights.h"
#include "game/flow/effects/PlaneEffects.h"
#include "game/flow/ending/BattleResult.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/flow/ending/PlayerDeath.h"
#include "game/flow/ending/SettlementMarks.h"
#include "game/flow/ending/VictoryFlight.h"
#include "game/flow/events/FirstBattleEvents.h"
#include "game/flow/events/WaveEvents.h"
#include "game/flow/map/BattleMaps.h"
#include "game/flow/map/EndlessMaps.h"
#include "game/flow/map/MapChange.h"
#include "game/flow/map/ScrollMapMode.h"
#include "game/flow/modes/EndlessBattle.h"
#include "game/flow/modes/EndlessRun.h"
#include "game/flow/modes/EndlessWaves.h"
#include "game/flow/modes/HalfProgress.h"
#include "game/flow/modes/HitBall.h"
#include "game/flow/modes/PvpWaves.h"
#include "game/flow/modes/WorldBossRun.h"
#include "game/flow/registries/BossRegistry.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/score/BattleScore.h"
#include "game/flow/score/InteractionSkills.h"
#include "game/flow/show/BackgroundGrading.h"
#include "game/flow/show/CameraShake.h"
#include "game/flow/show/FrameRateReport.h"
#include "game/flow/show/GamePause.h"
#include "game/flow/show/GameSounds.h"
#include "game/flow/show/SkillButtonFade.h"
#include "game/flow/show/TimelinePlayers.h"
#include "game/flow/stage/BattleStart.h"
#include "game/flow/stage/StageOpening.h"
#include "game/flow/stage/WaveProgress.h"
#include "game/flow/waves/WaveCreation.h"
#include "game/flow/waves/WavePicks.h"
#include "game/modes/BossRushRecord.h"
#include "game/modes/EndlessRecord.h"
#include "game/modes/HitBallPass.h"
#include "game/modes/HonorRoad.h"
#include "game/modes/IllegalZone.h"
#include "game/modes/PvpStanding.h"
#include "game/modes/TrialField.h"
#include "game/modes/WorldBossWeek.h"
#include "game/modes/events/DiceBoard.h"
#include "game/modes/events/ForgingProgress.h"
#include "game/modes/events/NoviceTaskRecords.h"
#include "game/modes/events/VideoShop.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/modes/expedition/ExpeditionSkills.h"
#include "game/modes/homeland/HomelandAssets.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandConverters.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandPass.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/modes/sweep/SweepRecords.h"
#include "game/modes/sweep/SweepRewards.h"
#include "game/offers/ActivityCounts.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/EventCounters.h"
#include "game/offers/FreeChests.h"
#include "game/offers/GiftOffers.h"
#include "game/offers/HomePopFlags.h"
#include "game/offers/LuckyEpicBoxEvent.h"
#include "game/offers/PiggyBank.h"
#include "game/offers/SignInCalendar.h"
#include "game/offers/SupplyOffers.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/payments/MonthCards.h"
#include "game/payments/PaymentGranting.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/Payments.h"
#include "game/payments/PendingOrders.h"
#include "game/payments/RedPoints.h"
#include "game/payments/SpendingRecords.h"
#include "game/payments/VipMails.h"
#include "game/session/ActivityTips.h"
#include "game/session/AppFocus.h"
#include "game/session/AppFrame.h"
#include "game/session/Calendar.h"
#include "game/session/DailyActivity.h"
#include "game/session/DelayedActions.h"
#include "game/session/GameQueries.h"
#include "game/session/GameStart.h"
#include "game/session/GuidePops.h"
#include "game/session/HangarRequests.h"
#include "game/session/LanguageSetting.h"
#include "game/session/ListSelections.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/MenuMarks.h"
#include "game/session/NetConnecting.h"
#include "game/session/PlaneSelection.h"
#include "game/session/PlayerHistory.h"
#include "game/session/RedDotMarks.h"
#include "game/session/RemoteSettings.h"
#include "game/session/RemoteSwitches.h"
#include "game/session/SceneTransitions.h"
#include "game/session/ServiceNotices.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/session/SocialAccount.h"
#include "game/session/SpriteAtlasLoading.h"
#include "game/session/SpriteAtlases.h"
#include "game/session/StageRecords.h"
#include "game/session/TableLoading.h"
#include "game/session/TestEntries.h"
#include "game/session/TimedLogin.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/session/VoiceSetting.h"
#include "game/session/WarZones.h"
#include "game/sync/ActivityEntries.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/HomelandSync.h"
#include "game/sync/LoginNotes.h"
#include "game/sync/LoginState.h"
#include "game/sync/LostAnswers.h"
#include "game/sync/PersonFields.h"
#include "game/sync/PersonUpload.h"
#include "game/sync/ServerSync.h"
#include "game/sync/SpendingCounters.h"
#include "game/sync/UpgradeBatches.h"
#include "save/PlayerArchive.h"
#include "save/files/PairLists.h"
#include "save/sections/account/DateSections.h"
#include "save/sections/account/GoldSection.h"
#include "save/sections/account/MenuSections.h"
#include "save/sections/account/OtherInfoSections.h"
#include "save/sections/account/ProfileSections.h"
#include "save/sections/account/SettingsSections.h"
#include "save/sections/battle/BattleSections.h"
#include "save/sections/battle/ExpeditionSections.h"
#include "save/sections/hangar/BagSections.h"
#include "save/sections/hangar/HangarSections.h"
#include "save/sections/offers/EventSections.h"
#include "save/sections/offers/OfferSections.h"
#include "save/sections/offers/RewardSections.h"
#include "save/sections/offers/ShopSections.h"
#include "save/sections/offers/SpendingSections.h"
#include "save/sections/progress/ActivityCountSection.h"
#include "save/sections/progress/DotSections.h"
#include "save/sections/progress/ModeRecordSections.h"
#include "save/sections/progress/ProgressSections.h"
#include "save/sections/progress/SupplySection.h"
#include "save/sections/progress/TaskSection.h"

// A declaration is enough, as the class holds its model by unique_ptr and only hands out a
// reference to it; the constructor and destructor, which need the whole type, are in the source
// file. The order of the bases below is the order in which they are built, and they are destroyed
// in reverse, so moving a line changes which facets exist when another one's constructor runs. Two
// bases with a member of the same name make its unqualified use in GameManager ambiguous. The
// single Host override serves the facets that ask for the manager as a component.
class GameRunningData;

/// The running application: it lives across scenes and carries most of the game's state. All of that lies in its
/// facets, so include the facet that you need rather than this header, and reach it with `Manager<Facet>()`.
// clang-format off
class GameManager final : public Singleton<GameManager>
    // data/
    , public TableLoading
    // game/flow/
    , public BackgroundGrading
    , public FrameRateReport
    , public BattleResult
    , public BattleScore
    , public BattleStart
    , public BossRegistry
    , public CameraShake
    , public CurrentBattle
    , public EndlessBattle
    , public EndlessRun
    , public EndlessWaves
    , public FailureOffer
    , public SettlementMarks
    , public FirstBattleEvents
    , public GamePause
    , public GameSounds
    , public HalfProgress
    , public HitBall
    , public InteractionSkills
    , public PlayerDeath
    , public DeathAnalytics
    , public PvpWaves
    , public SavedBattle
    , public SceneRegistry
    , public SkillButtonFade
    , public StageOpening
    , public TimelinePlayers
    , public VictoryFlight
    , public WaveEvents
    , public WaveProgress
    , public WorldBossRun
    // game/flow/map/
    , public BattleMaps
    , public EndlessMaps
    , public MapChange
    , public ScrollMapMode
    // game/flow/waves/
    , public WaveCreation
    , public WavePicks
    // game/flow/drops/
    , public BattleExperience
    , public BonusDrops
    , public CoinDrops
    , public CollectedItems
    // game/offers/
    , public ActivityCounts
    , public BehaviourOffers
    , public EventCounters
    , public GiftOffers
    , public HomePopFlags
    , public LuckyEpicBoxEvent
    , public PiggyBank
    , public SignInCalendar
    , public SupplyOffers
    , public FreeChests
    , public UserDistinctOffer
    , public EnemyDrops
    , public ItemCaptions
    , public ServerDrops
    // game/flow/effects/
    , public BattleTexts
    , public CollectPopUps
    , public CombatServices
    , public HudFlights
    , public PlaneEffects
    // game/modes/
    , public BossRushRecord
    , public EndlessRecord
    , public HitBallPass
    , public HonorRoad
    , public IllegalZone
    , public PvpStanding
    , public TrialField
    , public WorldBossWeek
    // game/modes/events/
    , public DiceBoard
    , public ForgingProgress
    , public NoviceTaskRecords
    , public VideoShop
    // game/modes/expedition/
    , public ExpeditionMap
    , public ExpeditionRun
    , public ExpeditionSkills
    // game/modes/homeland/
    , public HomelandAssets
    , public HomelandBoosters
    , public HomelandConverters
    , public HomelandLayouts
    , public HomelandPass
    , public HomelandRaid
    , public HomelandStanding
    , public HomelandStock
    // game/modes/sweep/
    , public SweepRecords
    , public SweepRewards
    // game/payments/
    , public MonthCards
    , public PaymentGranting
    , public PaymentHistory
    , public Payments
    , public PendingOrders
    , public RedPoints
    , public SpendingRecords
    , public VipMails
    // game/session/
    , public ActivityTips
    , public AppFocus
    , public AppFrame
    , public Calendar
    , public DailyActivity
    , public DelayedActions
    , public GameQueries
    , public GameStart
    , public GuidePops
    , public MainMenuFlags
    , public HangarRequests
    , public MenuMarks
    , public NetConnecting
    , public PlaneSelection
    , public PlayerHistory
    , public RemoteSettings
    , public RemoteSwitches
    , public SceneTransitions
    , public ServiceNotices
    , public LanguageSetting
    , public ListSelections
    , public RedDotMarks
    , public SessionFlags
    , public SessionServices
    , public TestEntries
    , public TimedLogin
    , public SocialAccount
    , public SpriteAtlasLoading
    , public SpriteAtlases
    , public StageRecords
    , public TutorialFlags
    , public UnlockStages
    , public VoiceSetting
    , public WarZones
    // data/
    , public Edition
    // data/rules/
    , public BoxLuck
    // game/sync/
    , public AnalyticsCounters
    , public AnalyticsEvents
    , public ActivityEntries
    , public DailyAllowances
    , public HomelandRecord
    , public LoginNotes
    , public LoginState
    , public LostAnswers
    , public PersonFields
    , public PersonUpload
    , public ServerSync
    , public SpendingCounters
    , public UpgradeBatches
    // save/
    , public PairLists
    , public PlayerArchive
    // save/sections/account/
    , public DateSections
    , public GoldSection
    , public MenuSections
    , public OtherInfoSections
    , public ProfileSections
    , public SettingsSections
    // save/sections/offers/
    , public EventSections
    , public OfferSections
    , public RewardSections
    , public ShopSections
    , public SpendingSections
    // save/sections/battle/
    , public BattleSections
    , public ExpeditionSections
    // save/sections/hangar/
    , public BagSections
    , public HangarSections
    // save/sections/progress/
    , public ActivityCountSection
    , public DotSections
    , public ModeRecordSections
    , public ProgressSections
    , public SupplySection
    , public TaskSection
{
    // clang-format on
public:
    GameManager();
    ~GameManager() override;

    GameRunningData& GetRunningData() const { return *mRunningData_; }

    /// The player's model.
    const std::unique_ptr<GameRunningData> mRunningData_;

private:
    Component& Host() override { return *this; }
    void OnCreate() override;
    void Update() override;
    void OnFocus(bool focused) override;
    void OnPause(bool paused) override;
    void OnQuit() override;
};
