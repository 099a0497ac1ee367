/*
 * Brings the waves of a battle into the scene one at a time. CreateGameWave resets what belongs to
 * a single wave and then branches: a world boss prefab, a homeland raid, or a row of the stage's
 * wave list. For a row, a place is chosen from its text, the prefab is loaded and copied, and the
 * end of that copy is tied to WaveProgress, which takes the battle on. The steps share
 * CurrentBattle, which holds the stage, the current wave controller and the countdown for clearing
 * bullets. ReadStageWaves goes through the same texts beforehand and loads what they can name.
 */
#include "game/flow/waves/WaveCreation.h"

#include "battle/player/Player.h"
#include "battle/waves/ShipsAhead.h"
#include "battle/waves/WaveController.h"
#include "battle/waves/WaveFormations.h"
#include "data/scene/BulletGroupList.h"
#include "data/skills/ExtraSkillType.h"
#include "data/stages/StageData.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/StageAssets.h"
#include "game/flow/effects/PlaneEffects.h"
#include "game/flow/map/BattleMaps.h"
#include "game/flow/modes/EndlessWaves.h"
#include "game/flow/modes/HitBall.h"
#include "game/flow/score/BattleScore.h"
#include "game/flow/score/InteractionSkills.h"
#include "game/flow/stage/WaveProgress.h"
#include "game/flow/waves/HomelandWaves.h"
#include "game/flow/waves/WavePicks.h"
#include "game/session/SessionFlags.h"
#include "game/session/TableLoading.h"
#include "game/state/stats/EquipmentBonuses.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/catalogues/PvpCatalogue.h"

namespace {

// Waves count from 0, so the first five bring a new ball each, and later ones only refresh the
// level display.
constexpr int kLastWaveWithNewBall = 4;
constexpr float kBallLevelUpSeconds = 1.f;
constexpr int kStagesInFunnel = 2;

void ArmBulletClearing() {
    const int seconds = Running<EquipmentBonuses>().GetExtraAdditionChangeVal(ExtraSkillType::eExtraClearScreen);
    // Without the bonus the countdown is left as it is. With it, each new wave starts the count
    // again, even if the last one had not run out.
    if (seconds > 0) Manager<CurrentBattle>().mClearScreenBulletsCountDown_ = seconds;
}

Routine RaiseBallLevel(int index) {
    if (index <= kLastWaveWithNewBall) Manager<HitBall>().CreateABall();
    UI_Manager::Refresh("HB_LevelUp");
    // CreateGameWave awaits this routine, so the wave is made only after the pause.
    co_await Seconds(kBallLevelUpSeconds);
}

/// The wave that the rival of a duel has sent in place of the next one; 0 or less for none.
int WaveSentByRival() {
    const auto isUsing = [](InteractionSkill::IS_Type type) {
        return Manager<InteractionSkills>().IsInteractionSkillUsing(type, false);
    };
    // When both tricks are in use, the one for ordinary waves wins, as it is asked first.
    if (isUsing(InteractionSkill::IS_Type::eChangeLevelID)) return Running<PvpCatalogue>().GetPvpRandomEnemyWaveIndex();
    if (isUsing(InteractionSkill::IS_Type::eChangeBossLevelID))
        return Running<PvpCatalogue>().GetPvpRandomBossWaveIndex();
    return 0;
}

/// As many copies of each kind of ship as the wave that sends the most of them.
void KeepShipsAhead(const std::vector<Handle<Node>>& waves) {
    Handle<ShipsAhead> ahead = ShipsAhead::Current();
    // An existing holder is used again, so a second call adds to it instead of making another.
    if (!ahead) ahead = Node::Create("ShipsAhead")->AddComponent<ShipsAhead>();
    for (const Handle<Node>& wave : waves) {
        const auto formations = wave->GetComponent<WaveFormations>();
        if (!formations) continue;
        for (const Formation& formation : formations->mFormations_) {
            // The count is asked of the wave's component and not of the single formation, so a
            // ship that stands in two formations is passed on with a figure for the wave.
            if (formation.ship) ahead->Keep(formation.ship, formations->ShipsOf(*formation.ship));
        }
    }
}

}  // namespace

Routine WaveCreation::CreateGameWave(int index) {
    // Lives in the routine's frame, so it spans the waits below too.
    const Pin manager(&Host());
    CurrentBattle& battle = Manager<CurrentBattle>();
    // Comes before the stage is looked up, so these values are reset even if no wave can be made.
    ResetForNewWave();
    const auto stage = battle.CurrentStage();
    if (!stage) co_return Log::Error(Format("未发现第{0}关卡数据", battle.mCurrentStageIndex_));
    Manager<BattleScore>().SetKillEnemyCountInWave(0);

    if (battle.IsActivity(ActivityType::eBall)) co_await RaiseBallLevel(index);
    const bool isTracked = !battle.IsMode(GameModeType::eActivityMode) && !battle.IsMode(GameModeType::eEndlessMode);
    // A defend wave is played in rounds, and those after the first have a step above 0. This keeps
    // the call to the first round.
    if (isTracked && battle.mCurrentWaveSecondStep_ == 0) Manager<BattleScore>().DoNormalStageDot();

    // The activity is tested before the mode, and the rows of the stage come last. An index
    // outside those rows makes no wave.
    if (battle.IsActivity(ActivityType::eWorldBoss)) {
        CreateWorldBossWave(*stage);
    } else if (battle.IsMode(GameModeType::eHomelandMode)) {
        co_await HomelandWaves::Create(index);
    } else if (index >= 0 && index < std::ssize(stage->mBattleWaveDataList_)) {
        co_await CreateRowWave(stage, index);
    }
}

void WaveCreation::ResetForNewWave() {
    ArmBulletClearing();
    Manager<CurrentBattle>().GetMoreBossTotalMaxHp = 0;
    Manager<CurrentBattle>().mDoDefendObjectControllerLogic_ = true;
}

void WaveCreation::CreateWorldBossWave(const StageData& stage) {
    const std::string path = Manager<BattleMaps>().OfWorldBoss(stage.mStageRunningTemplatePath_).path;
    if (path.empty()) {
        // Otherwise the controller of the wave before would still pass for the current one.
        Manager<CurrentBattle>().mCurrentWaveController_ = nullptr;
        return;
    }
    Log::Quietly(LogLevel::eWarning, "zqf---load activity obj 31, objAssetPath = " + path);
    const Handle<Node> prefab = StageAssets::LoadActivityObject(path);
    // StartWave is left out here, since it records a place in the wave list and this prefab comes
    // from a path instead.
    if (const auto wave = prefab ? PlaceWave(*prefab) : nullptr) AttachWaveEnd(*wave);
}

// The stage is taken by shared pointer, so the copy in the routine's frame keeps the row alive
// over the wait until it is read again at the end.
Routine WaveCreation::CreateRowWave(std::shared_ptr<StageData> stage, int index) {
    if (const int stageIndex = Manager<CurrentBattle>().mCurrentStageIndex_; stageIndex < kStagesInFunnel) {
        // Each stage has ten steps of the funnel. Stage index 1 with wave index 2 gives 12 above
        // the first step, under the name "Funnel_wave2_3".
        Manager<AnalyticsEvents>().DoLoudouTrackLogic(index + stageIndex * 10 + AnalyticsEvents::kFirstWaveFunnelStep,
                                                      Format("Funnel_wave{0}_{1}", stageIndex + 1, index + 1), true);
    }
    if (const std::optional<int> place = ChooseWave(*stage, index)) {
        // Never in the frame of the call, so that a run of empty waves does not nest.
        co_await NextFrame();
        StartListedWave(*place, index);
    }
    // Set even if no wave could be chosen.
    Manager<CurrentBattle>().PilotSkillEnergyInWave_ = stage->mBattleWaveDataList_[index]->mPilotSkillEnergyPer_;
}

// The index must be within the stage's rows, which CreateGameWave has checked. The result is empty
// if the text is missing, has no candidate left, or yields a name that is no number.
std::optional<int> WaveCreation::ChooseWave(const StageData& stage, int index) {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    WavePicks& picks = Manager<WavePicks>();
    const std::string& text = stage.mBattleWaveDataList_[index]->mWaveCreateRandomStr_;
    if (text.empty()) {
        Log::Error(Format("未发现第{0}关卡 第{1}波 随机波数文本数据", battle.mCurrentStageIndex_, index));
        return std::nullopt;
    }
    const auto names = picks.GetRandomWaveListByGameModeType(text, stage, index);
    if (!names || names->empty()) {
        Log::Error(Format("第{0}关卡 第{1}波 随机波数文本数据异常 文本={2}", battle.mCurrentStageIndex_, index, text));
        return std::nullopt;
    }

    // The stage's own name is noted as used here, before the rival is asked, so it counts as
    // played even when the rival's wave takes its place.
    const std::optional<int> place = picks.UseWaveName(picks.PickedName(*names, index));
    const int sent = place && battle.IsActivity(ActivityType::ePvp) ? WaveSentByRival() : 0;
    return sent > 0 ? sent : place;
}

void WaveCreation::StartListedWave(int place, int index) {
    const Handle<Node> prefab = LoadListedWave(place);
    // If the prefab cannot be loaded or has no WaveController, nothing is tied to the battle's
    // progress and it stays where it is.
    const Handle<WaveController> wave = prefab ? PlaceWave(*prefab) : nullptr;
    if (wave) StartWave(*wave, place, index);
}

void WaveCreation::StartWave(WaveController& wave, int place, int index) {
    if (SessionFlags::IsUseTcp) Manager<BattleScore>().AddNormalLevelWaveData({std::to_string(place), index});
    // The shield is for a wave with enemies. For an empty one AttachWaveEnd has already moved the
    // battle on and returns false.
    if (AttachWaveEnd(wave) && Player::Current()) Player::Current()->ActiveIceSheild();
}

Handle<Node> WaveCreation::LoadListedWave(int place) const {
    const auto& list = Manager<TableLoading>().mAllWavesData;
    if (!list || place < 0 || place >= std::ssize(list->assetPaths)) return nullptr;
    return StageAssets::LoadWave(list->assetPaths[place]);
}

void WaveCreation::ReadStageWaves() const {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    // These views point into the strings of the endless rows or of the stage, so those must stay
    // loaded until the loop over them is done.
    std::vector<std::string_view> texts;
    if (battle.IsMode(GameModeType::eEndlessMode)) {
        for (const auto& row : Manager<EndlessWaves>().mAllEndlessWaveDataList_) texts.push_back(row.mWaveIndexStr);
    } else if (const auto stage = battle.CurrentStage()) {
        for (const auto& wave : stage->mBattleWaveDataList_) texts.push_back(wave->mWaveCreateRandomStr_);
    }
    std::vector<Handle<Node>> waves;
    const auto read = [&](int place) {
        if (const Handle<Node> listed = LoadListedWave(place)) waves.push_back(listed);
    };
    for (const std::string_view text : texts) {
        // Each name is a choice of places; a name of more than a number is the mode's own and names no wave.
        for (const std::string& name : Split(text, '/')) {
            // PlaceOfName may draw any of these parts, so all are read: "12:15/40" leads to places
            // 12, 15 and 40.
            for (const std::string& choice : Split(name, ':')) {
                if (const std::optional<int32_t> place = TryParse<int32_t>(choice)) read(*place);
            }
        }
    }
    if (battle.IsMode(GameModeType::eHomelandMode)) HomelandWaves::ReadRaidAhead();
    // In a duel the rival's tricks send waves of their own in place of the listed ones.
    if (battle.IsActivity(ActivityType::ePvp)) std::ranges::for_each(Running<PvpCatalogue>().RivalWaveNumbers(), read);
    // Must come last, when the rival's waves have joined the list as well.
    KeepShipsAhead(waves);
}

Handle<WaveController> WaveCreation::PlaceWave(const Node& prefab) {
    const Handle<WaveController> wave = Instantiate(prefab)->GetComponent<WaveController>();
    if (wave) wave->GetNode().SetPosition(Vec3(0.f));
    // Also written when the copy has no controller, which leaves the battle without a current
    // wave.
    return Manager<CurrentBattle>().mCurrentWaveController_ = wave;
}

bool WaveCreation::AttachWaveEnd(WaveController& wave) {
    const auto goOn = [] { Manager<WaveProgress>().DoNextWaveLogic(); };
    // Read as soon as the copy is placed, so the wave must know its number of enemies by then.
    if (wave.mTotalEnemyCount_ < 1) {
        goOn();
        return false;
    }
    // The wave must still be running at this point, as the battle goes on only when this event
    // fires.
    wave.OnWaveFinsh.Add(&Host(), goOn);
    return true;
}

// Counts down once per call and fires once for each time it was armed. With 3 seconds and frames
// of half a second, the sixth call reaches 0 and clears the screen.
void WaveCreation::DoClearSceenBulletsInWaveLogic() {
    float& countDown = Manager<CurrentBattle>().mClearScreenBulletsCountDown_;
    if (countDown <= 0.f) return;
    countDown -= Time::Delta();
    if (countDown > 0.f) return;
    // At 0 or below the countdown is idle, so later calls return at once until a new wave arms it.
    countDown = -1.f;
    Manager<PlaneEffects>().ClearScreenAroundPlayer();
}
