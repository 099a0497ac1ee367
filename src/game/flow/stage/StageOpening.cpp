#include "game/flow/stage/StageOpening.h"

#include "battle/bullets/emitters/BulletEmitterGroupAsset.h"
#include "battle/field/DropExp.h"
#include "battle/field/homeland/HL_BattleMap.h"
#include "battle/map/loop/LoopMapSystem.h"
#include "battle/player/Player.h"
#include "data/Tables.h"
#include "data/loading/AddressableAssetLoader.h"
#include "engine/animation/tween/Tween.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/scene/ObjectHeap.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/pools/PoolManager.h"
#include "framework/prototypes/GameProtoObjectsManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleAnalytics.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/effects/BattleTexts.h"
#include "game/flow/effects/HudFlights.h"
#include "game/flow/effects/PlaneEffects.h"
#include "game/flow/map/BattleMaps.h"
#include "game/flow/modes/HitBall.h"
#include "game/flow/registries/BossRegistry.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/GameSounds.h"
#include "game/flow/show/TimelinePlayers.h"
#include "game/flow/stage/BattleStart.h"
#include "game/flow/stage/StartingSkills.h"
#include "game/flow/stage/WaveProgress.h"
#include "game/flow/waves/WaveCreation.h"
#include "game/flow/waves/WavePicks.h"
#include "game/modes/PvpDuel.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/outlets/ArchiveSections.h"
#include "net/wire/Md5.h"
#include "protocol/ProtosMgr.h"
#include "tables/StageSkill.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

using enum GameModeType;

namespace {

constexpr float kMapRushRate = 200.f;
constexpr float kMapRushSeconds = 4.f;
/// From the start of the entry until the curtain lifts, and from then until the stage goes on.
constexpr float kCurtainSeconds = 1.f;
constexpr float kEntrySeconds = 2.f;
constexpr float kLessonPauseSeconds = 0.1f;
constexpr float kDuelCountDownSeconds = 4.f;
/// Idle copies of each of a battle's pooled prefabs: about what one kill, hit or level-up takes of them at once.
constexpr int kCopiesAhead = 4;
/// What the skills' names and descriptions are written in, in the languages with Latin letters.
constexpr std::string_view kPrintableAscii =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
/// Where skills' names and descriptions are written: the skill choice, and the panel of the battle's screen that tells
/// of the skill that was taken. Only that panel of the battle's screen, since warming all its labels fills the atlas
/// with pages that the fight's texts then spread over, each a draw call of its own.
struct SkillTexts {
    const char* window;
    const char* part;
};
constexpr SkillTexts kSkillTexts[] = {{"UI_SelectSkill", ""}, {"UI_InGame", "Bg_GetSkill"}};

/// Draws ahead the letters of the part's localized labels, in the player's language, and the characters given. Only
/// these: a whole alphabet at each of their sizes would spread the fight's texts over more pages of the atlas.
void WarmLocalizedGlyphs(const Node& part, std::string_view characters) {
    for (const auto& words : part.GetComponentsInChildren<LocalizerUITextGUI>(Search::eIncludeInactive)) {
        const auto text = words->GetNode().GetComponent<Text>();
        if (text) text->WarmGlyphs(std::string(characters) + words->GetLocalizeredText());
    }
}

std::string_view EntryTimeline(const CurrentBattle& battle) {
    if (!battle.IsMode(eDefendMode)) return battle.IsActivity(ActivityType::eWorldBoss) ? "WorldBoss" : "PlayerEnter";
    switch (battle.mCurrentStageIndex_) {
        case 3:
            return "StageShow_3";
        case 6:
            return "StageShow_6";
        default:
            return "PlayerEnter";
    }
}

bool StartsWithIntro(const CurrentBattle& battle) {
    return battle.mFirstPlayTag_ && !battle.IsMode(eDefendMode);
}

template <class T>
void KeepRead(std::vector<std::shared_ptr<const Asset>>& kept, std::vector<std::shared_ptr<T>> assets) {
    kept.insert(kept.end(), std::make_move_iterator(assets.begin()), std::make_move_iterator(assets.end()));
}

/// The pictures that a skill choice may show: the stage skills', and the weapons' and wingmen's for their upgrades.
std::vector<std::shared_ptr<Sprite>> ReadSkillIcons() {
    std::vector<std::shared_ptr<Sprite>> read;
    for (const Column<SpriteCell> icons : {tables::StageSkill::Icon, tables::Weapon::Icon, tables::Wingman::Icon}) {
        for (int row = 0; row < RowCount(icons.table); ++row) {
            if (auto icon = Assets::Load<Sprite>(Cell(icons, row))) read.push_back(std::move(icon));
        }
    }
    // The loader that the choice asks for them is looked for through the whole scene when it is first used.
    std::ignore = AddressableAssetLoader::GetInstance();
    return read;
}

void ResetMapClips() {
    if (const auto map = Manager<BattleMaps>().LoopMap()) map->ResetAllClipPos();
}

bool NeedsPilotSkillLesson() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const TutorialFlags& had = Manager<TutorialFlags>();
    return battle.IsNormalModeType() && battle.mCurrentStageIndex_ >= UnlockStages::UL_PilotUpgrade &&
           !had.mIsNoLimitPilotSkillTag_ && !(had.mPilotSkillTeachTag_ && had.mPilotSkillModeSelectedTag_);
}

}  // namespace

Routine StageOpening::StartGame() {
    const auto track = [](int step) { TrackStep(BattleRoutine::kStartGame, step); };
    CurrentBattle& battle = Manager<CurrentBattle>();
    WaveProgress& waves = Manager<WaveProgress>();

    track(1);
    battle.mClearScreenBulletsCountDown_ = -1.f;
    battle.FightStatus = PlayerFightStatus::eFree;
    Manager<WavePicks>().ResetBattleWaveIndex();
    Manager<BattleStart>().UpdateBundle();
    Manager<BossRegistry>().mRegisterBossSaver_.clear();
    Manager<WavePicks>().mUsedWaveIndexSet.clear();
    co_await NextFrame();

    track(2);
    WarmUp();
    Manager<BattleMaps>().InitLoopMapSystem();
    if (battle.mPlayer_) {
        plane::SetFiring(false);
        battle.mNeedShowPauseUIWhenLoseFocus_ = true;
        RestoreStageSkills();
    }

    track(3);
    RushMapForEntry();
    Manager<GameSounds>().PlayBGMInBattleScene(false);
    co_await PlayEntry();
    track(4);
    if (!StartsWithIntro(battle)) co_await RealSeconds(kEntrySeconds);
    co_await Teach();
    co_await OfferStartingSkills();
    if (battle.IsMode(eHonorRoadMode)) co_await ShowAndWait("UI_Endless_SelectSkill");

    track(5);
    waves.IncreaseWaveIndex();
    Manager<SavedBattle>().SaveBattleAndDetail();
    SaveSection(ArchiveSection::eExpedition);
    if (waves.IsBossStage(battle.mCurrentWave_)) co_await WarnOfBoss();
    if (battle.CurrentStageKind() == ActivityType::ePvp) {
        co_await CountDownToDuel();
        Exchange().Start();
    }

    track(6);
    co_await waves.BeginWave();
    track(7);
}

// What a fight builds the first time it is needed: readied while the stage opens, it does not make one frame of the
// fight stand out.
void StageOpening::WarmUp() {
    static bool messagesReady = false;
    if (!std::exchange(messagesReady, true)) {
        QN::Core::ProtosMgr::PrepareAll();
        // Readies the digest library that signs every request, which a lesson may send in the middle of a fight.
        std::ignore = wire::Md5({});
    }
    if (const auto prototypes = GameProtoObjectsManager::GetInstance()) {
        prototypes->LoadProtoObjectByGroup("Battle");
        for (const Handle<Node>& prefab : prototypes->LoadedPrefabsOf("Battle")) {
            PoolManager::GetInstance()->KeepAhead(prefab, kCopiesAhead);
        }
    }
    // The fight's numbers first, while the atlas's page has the most room left for them all.
    Manager<BattleTexts>().WarmGlyphs();
    for (const auto [window, part] : kSkillTexts) {
        Handle<Node> found = UI_Manager::GetInstance()->FindWindowTemplate(window);
        if (found && *part) found = found->Find(part);
        if (found) engine::WarmGlyphsIn(*found, kPrintableAscii);
    }
    // The plane's level beside the experience bar, which shows once the first crystal is taken. Not the words of the
    // lesson that points at that crystal: at their size they open a page of the atlas that a boss fight's texts then
    // spread over.
    const Handle<Node> screen = UI_Manager::GetInstance()->FindWindowTemplate("UI_InGame");
    if (const Handle<Node> level = screen ? screen->Find("LevelExp_ItemList") : nullptr) {
        WarmLocalizedGlyphs(*level, "0123456789");
    }
    DropExp::DrawLessonAhead();
    Manager<WaveCreation>().ReadStageWaves();
    // A facet is first found by a search through all the manager's bases, some 20,000 instructions: these are first
    // asked for by the first gem taken, in a frame that takes the others of its wave too, and by a skill taken, which
    // reads the ball game's rules in every mode.
    std::ignore = Manager<PlaneEffects>();
    std::ignore = Manager<HudFlights>();
    std::ignore = Manager<HitBall>();

    mReadAhead_.clear();
    if (const auto& plane = Manager<CurrentBattle>().mPlayer_) {
        KeepRead(mReadAhead_, plane->ReadyUpgrades());
        KeepRead(mReadAhead_, PlayerSkillWeapons::ReadySkillWeapons());
    }
    KeepRead(mReadAhead_, Manager<GameSounds>().ReadyBattleSounds());
    KeepRead(mReadAhead_, ReadSkillIcons());
    BattleScreen().KeepSkillChoicesAhead();
    ObjectHeap::ReadySpareBlock();
}

void StageOpening::RushMapForEntry() {
    const Handle<LoopMapSystem> map = Manager<BattleMaps>().LoopMap();
    if (!map) return;
    Manager<CurrentBattle>().IsMapSrollFasting = true;
    Tween(&Host())
        .Value(kMapRushRate, 1.f, kMapRushSeconds,
               [map](float rate) {
                   if (map) map->mSpeedChangeRate_ = rate;
               })
        .SetEase(Ease::eOutSine)
        .OnComplete([] { Manager<CurrentBattle>().IsMapSrollFasting = false; });
}

Routine StageOpening::PlayEntry() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (StartsWithIntro(battle)) {
        co_await PlayFirstBattleIntro();
    } else if (battle.IsMode(eHomelandMode)) {
        co_await PlayHomelandEntry();
    } else {
        Manager<TimelinePlayers>().PlayTimeLine(EntryTimeline(battle));
        co_await Seconds(kCurtainSeconds);
        ResetMapClips();
        if (!battle.IsActivity(ActivityType::eWorldBoss)) LiftCurtain();
    }
}

Routine StageOpening::PlayFirstBattleIntro() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    TimelinePlayers& timelines = Manager<TimelinePlayers>();
    battle.IsClickResponse = false;
    plane::SetVisible(false);
    const Handle<Node> intro = timelines.CreateAndPlayTimeLine("FirstIntro");
    co_await Seconds(kCurtainSeconds);
    ResetMapClips();
    LiftCurtain();
    co_await timelines.UntilTimeLineOver();

    plane::SetVisible(true);
    if (intro) intro->Destroy();
    mIsGetDailyAdReward = false;
    battle.IsClickResponse = true;
}

Routine StageOpening::PlayHomelandEntry() {
    TimelinePlayers& timelines = Manager<TimelinePlayers>();
    SoundManager::GetInstance()->PlayMusicFromResources("bgm/Attack");
    const Handle<Node> base = Assets::LoadPrefab("ScenePrefab/Homeland_AttackShow");
    Manager<HomelandRaid>().mHLBattleMap_ = base ? Instantiate(*base)->GetComponentInChildren<HL_BattleMap>() : nullptr;
    timelines.mTLOverTag = false;
    timelines.mHLMapMoveTag = false;
    plane::SetVisible(false);
    timelines.PlayTimeLine("PlayerEnterAttack");
    LiftCurtain();
    co_await Until([&] { return timelines.mHLMapMoveTag; });
    plane::SetFiring(false);
    plane::IgnoreTouch();
}

Routine StageOpening::Teach() {
    const TutorialFlags& had = Manager<TutorialFlags>();
    if (!had.mBattleTutorialMoveTag_) {
        co_await Seconds(kLessonPauseSeconds);
        if (const Handle<Node> dialog = OpenDialog("DialogMsg/0_1_Move_Start")) {
            co_await UntilDestroyed(dialog);
            plane::SetFiring(true);
        }
        co_await ShowAndWait("UI_Tutorial_Control", UILayer::kTopMost);
        co_await UntilDestroyed(OpenDialog("DialogMsg/0_2_Move_End"));
    }
    if (Manager<CurrentBattle>().IsMode(eDefendMode) && !had.mStage3TeachTag_) {
        co_await Seconds(kLessonPauseSeconds);
        co_await ShowAndWait("UI_Tutorial_Stage3", UILayer::kTopMost);
    }
    if (NeedsPilotSkillLesson()) {
        co_await Seconds(kLessonPauseSeconds);
        co_await ShowAndWait("UI_Tutorial_Co_Pilot_Skills", UILayer::kTopMost);
        co_await ShowAndWait("UI_Tutorial_PilotSkills", UILayer::kTopMost);
    }
}

Routine StageOpening::CountDownToDuel() {
    UI_Manager::Refresh("ShowPvpGo", "Show");
    co_await RealSeconds(kDuelCountDownSeconds);
    UI_Manager::Refresh("ShowPvpGo", "Hide");
}
