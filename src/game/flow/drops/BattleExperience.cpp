/*
 * Pays out the gems of a cleared wave and then leads the player through the level-ups they bring.
 * A death enters through DropExp, which stops at once unless EndsWave holds; the gems it places
 * are registered in BattleDrops and count as pending until they are collected.
 * DoGetExpAndLevelUpLogic and DoGetExpObject wait on that count and leave the queue in BattleLevel
 * to CheckLevelUpData, which shows one skill window for each level. The routines share the game
 * state, the button state and the plane's invincibility, so each step has to undo what the step
 * before it switched.
 */
#include "game/flow/drops/BattleExperience.h"

#include "battle/enemies/Enemy.h"
#include "battle/field/DropExp.h"
#include "battle/objects/PooledEffect.h"
#include "battle/player/Player.h"
#include "battle/waves/WaveController.h"
#include "data/stages/StageData.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/drops/BonusDrops.h"
#include "game/flow/drops/ServerDrops.h"
#include "game/flow/effects/PlaneEffects.h"
#include "game/flow/registries/BossRegistry.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleLevel.h"
#include "game/state/battle/WaveValues.h"

namespace {

using enum GameModeType;

constexpr int kGemPrototype = 87;
/// Wave counters of the very first battle.
constexpr std::array kFirstBattleWavesWithoutGem{3, 6, 9, 10};
// At this wave counter of the first battle the plane is taken out of the player's hands as the gem
// falls, and a dialog comes before the skill window.
constexpr int kFirstBattleSkillLesson = 2;
constexpr int kLastBossRushLevel = 11;
constexpr float kCelebrationSeconds = 1.f;
constexpr float kAfterChoiceSeconds = 0.5f;

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

// Without a wave controller the wave does not count as empty, so nothing is paid.
bool IsWaveEmpty() {
    return Battle().mCurrentWaveController_ && Battle().mCurrentWaveController_->mEnemyCount_ == 0;
}

bool IsLastDefendRound() {
    const auto stage = Battle().CurrentStage();
    if (!stage) {
        Log::Error("未发现第{0}关卡数据", Battle().mCurrentStageIndex_);
        return false;
    }
    // The round counter starts at zero: with 3 rounds, the last one has the counter 2, and 2 + 1
    // >= 3 holds.
    const int rounds = stage->mBattleWaveDataList_.at(Battle().GetCurrentWaveIndex())->mSecondStepWaveCount_;
    return Battle().mCurrentWaveSecondStep_ + 1 >= rounds;
}

/// The last boss takes the rest of its wave with it.
bool RetireBoss(Enemy& boss) {
    BossRegistry& bosses = Manager<BossRegistry>();
    bosses.UnregisterBoss(boss);
    bosses.CheckRegisterBoss();
    // While another boss is still registered the wave goes on, and this death pays nothing.
    if (bosses.GetRegisterBossCount() > 0) return false;
    if (const Handle<WaveController> wave = Battle().mCurrentWaveController_) {
        // Walks over a copy, so that the loop holds even if a death changes the controller's own
        // list. Nodes that are gone or carry no Enemy are passed over.
        for (const Handle<Node>& node : std::vector(wave->mQuickSerchEnemyObjectSaver_)) {
            if (const Handle<Enemy> escort = node ? node->GetComponent<Enemy>() : nullptr) escort->SetHp(0);
        }
    }
    return true;
}

// More than a question: in boss mode it unregisters the boss and may kill its escort, so ask it
// once for each death. In defend mode an empty field is not enough, since only the last round ends
// the wave.
bool EndsWave(Enemy& enemy, bool isBoss) {
    if (Battle().IsMode(eBossMode)) return isBoss && RetireBoss(enemy);
    return IsWaveEmpty() && (!Battle().IsMode(eDefendMode) || IsLastDefendRound());
}

// The first battle pays one gem a wave, and none at the listed counters: wave 5 gives 1, wave 6
// gives 0. Other battles take the number from the wave's values.
int GemCount() {
    if (!Battle().mFirstPlayTag_) return Running<WaveValues>().mStageExpValue_;
    return std::ranges::count(kFirstBattleWavesWithoutGem, Battle().mCurrentWave_) > 0 ? 0 : 1;
}

// Decides only about the bar. The gems fall in these modes too.
bool ShowsExpBar(bool isBoss) {
    const ActivityType kind = Battle().CurrentStageKind();
    return kind != ActivityType::eTrialField && kind != ActivityType::eBossRush && kind != ActivityType::ePvp &&
           !Battle().IsMode(eEndlessMode) && !(Battle().IsMode(eFirstPlayMode) && isBoss);
}

/// Pending from now on, and on the field.
Handle<DropExp> PlaceGem(Vec3 position) {
    const Handle<Node> node = PooledEffect::Place(PooledEffect::Prototype(kGemPrototype), position);
    if (!node) return {};
    const Handle<DropExp> gem = node->GetComponent<DropExp>();
    Running<BattleDrops>().RegisterDropExpObjectInBattleScene(gem);
    return gem;
}

/// Pending from now on, and hidden until ShowGem.
Handle<DropExp> TakeGem(Vec3 position) {
    // The gem is registered before the delay begins, so a routine that waits for pending gems also
    // waits for one that cannot be seen yet.
    const Handle<DropExp> gem = PlaceGem(position);
    if (gem) gem->GetNode().SetActive(false);
    return gem;
}

void StartGem(Handle<DropExp> gem, bool coloured) {
    if (gem) gem->Init(gem->GetNode().Position(), coloured);
}

void ShowGem(Handle<DropExp> gem, bool coloured) {
    // The gem may be gone by the end of the delay.
    if (!gem) return;
    gem->GetNode().SetActive(true);
    StartGem(gem, coloured);
}

bool AreGemsPending() {
    return Running<BattleDrops>().mWillGetExpCount_ > 0;
}

// Changes the looks only. Clicks are let through or held back by IsClickResponse, which
// SetButtonsActive sets along with it.
void ShowButtons(bool active) {
    UI_Manager::Refresh("UI_InGame_Active_Btn", active ? "Active" : "NoActive");
}

void SetButtonsActive(bool active) {
    ShowButtons(active);
    Battle().IsClickResponse = active;
}

/// A battle that has ended meanwhile stays ended.
void SetState(GameState state) {
    const GameState now = Battle().GetGameState();
    if (now == GameState::ePlaying || now == GameState::ePlayingNotControl) Battle().SetGameState(state);
}

// Leaves the buttons off, the guns silent and the plane invincible; the caller has to lift the
// invincibility. The second pause comes only when the level-up restored health.
Routine Celebrate() {
    SetButtonsActive(false);
    plane::SetInvincible(true);
    plane::SetFiring(false);
    Manager<PlaneEffects>().ShowLevelUpPlayerEffect();
    co_await RealSeconds(kCelebrationSeconds);
    if (Battle().mPlayer_ && Battle().mPlayer_->LevelupRecoverHp()) co_await RealSeconds(kCelebrationSeconds);
}

/// Empty when the window cannot be made.
Handle<Node> OpenSkillChoice(int level) {
    // The state changes before the window is made, so a caller must go back to ePlaying even when
    // it gets an empty handle.
    SetState(GameState::ePlayingNotControl);
    const Handle<Node> window = OpenBattleWindow("UI_SelectSkill");
    if (window) BattleScreen().ShowSkillChoice(*window, level);
    return window;
}

/// An expedition takes its skills along to its next battle.
bool IsSkillOfNoUse() {
    // True once the counter has passed the last wave: with 20 waves, 20 still offers a skill and
    // 21 does not.
    const auto stage = Battle().CurrentStage();
    return stage && stage->mActivityType_ != ActivityType::eExpedition && stage->mWaveCount_ < Battle().mCurrentWave_;
}

// Handles the first level in the queue. Each way through has to end with that level off the queue,
// or the loop in CheckLevelUpData would present it again and again.
Routine PresentQueuedLevel() {
    BattleLevel& level = Running<BattleLevel>();
    co_await Celebrate();
    if (Battle().mFirstPlayTag_ && Battle().mCurrentWave_ == kFirstBattleSkillLesson) {
        co_await UntilDestroyed(OpenDialog("DialogMsg/0_4_Skill_Fire"));
    }
    const Handle<Node> window = IsSkillOfNoUse() ? nullptr : OpenSkillChoice(level.GetFirstSavedLevelInBattleScene());
    if (window) {
        // The window takes the level off the queue when a skill is chosen.
        co_await UntilDestroyed(window);
        // Only the looks return here. Clicks stay off until the waiting routine calls
        // SetButtonsActive(true) at its end.
        ShowButtons(true);
        co_await RealSeconds(kAfterChoiceSeconds);
    } else {
        // With no window to take the level off the queue, it has to be done here.
        level.PopUpLevelUpInfoInBattleScene();
    }
    SetState(GameState::ePlaying);
    plane::SetInvincible(false);
}

bool BossRushGrantsSkill() {
    if (!Battle().IsActivity(ActivityType::eBossRush)) return false;
    const WaveDataList& waves = Battle().CurrentStage()->mBattleWaveDataList_;
    // The counter less one is the list index of the wave looked at: counter 5 reads entry 4. After
    // the last wave the index can lie past the end, which means no skill.
    const int next = Battle().mCurrentWave_ - 1;
    return next >= 0 && next < std::ssize(waves) && waves[next]->mIsDirectUp_;
}

}  // namespace

// EndsWave comes first because the steps below must happen once a wave and not with each kill.
void BattleExperience::DropExp(Enemy& enemy, bool isBoss) {
    if (!EndsWave(enemy, isBoss)) return;
    CurrentBattle& battle = Battle();
    if (battle.IsMode(eDefendMode) && battle.mPlayer_) battle.mPlayer_->InitDefenceInvincibleSheild();
    battle.mDoDefendObjectControllerLogic_ = false;

    const int gems = GemCount();
    if (gems > 0 && ShowsExpBar(isBoss)) UI_Manager::Refresh("UpdateBattleUI_ExpStatusChanged", "Show");
    // Only the last of several gems may be coloured: with 3 gems the third asks for it, while a
    // single gem never does.
    for (int gem = 1; gem <= gems; ++gem) DropExp(enemy.GetNode(), gems > 1 && gem == gems);
    if (battle.mFirstPlayTag_ && battle.mCurrentWave_ == kFirstBattleSkillLesson) plane::SetControl(false);

    if (!battle.IsNormalModeType()) return;
    BonusDrops& holidays = Manager<BonusDrops>();
    holidays.DropStocking(enemy.GetNode(), isBoss);
    holidays.DropLantern(enemy.GetNode(), isBoss);
    holidays.DropCake(enemy.GetNode(), isBoss);
}

// The flag for the extra gem is used up only when a gem asks for colour. For a plain gem the &&
// stops before the exchange, and the flag stays set for a later one.
void BattleExperience::DropExp(const Node& source, bool isChangeColor) {
    // Shown at once: not switched off and on again, which would tell each of its parts twice more in the kill's frame.
    StartGem(PlaceGem(source.Position()),
             isChangeColor && std::exchange(Running<BattleLevel>().mIsHasPropExpAddition_, false));
}

// Reads the position before the wait, so the source may be destroyed while the gem is still
// hidden.
Routine BattleExperience::DropExpCoroutine(Handle<Node> source, float delay) {
    const auto gem = TakeGem(source->Position());
    co_await Seconds(delay);
    ShowGem(gem, false);
}

// Presents levels while gems are still on their way, so that a long trail of gems does not hold up
// the first window. The buttons and the playing state come back at the end, whether or not there
// was a level.
Routine BattleExperience::DoGetExpAndLevelUpLogic() {
    SetState(GameState::ePlaying);
    co_await Manager<ServerDrops>().CheckFirstDrop();
    co_await CheckLevelUpData();
    if (AreGemsPending()) {
        do {
            co_await NextFrame();
            co_await CheckLevelUpData();
            co_await NextFrame();
        } while (AreGemsPending());
        // The last gem may come in during the frame after the loop's own check, so the queue is
        // looked at once more.
        co_await CheckLevelUpData();
    }
    SetButtonsActive(true);
    SetState(GameState::ePlaying);
}

// Unlike DoGetExpAndLevelUpLogic, it shows no window until the last gem is in, and then works off
// all levels in one go.
Routine BattleExperience::DoGetExpObject() {
    SetState(GameState::ePlayingNotControl);
    co_await NextFrame();
    if (AreGemsPending()) {
        co_await While(AreGemsPending);
        co_await CheckLevelUpData();
    } else {
        SetState(GameState::ePlaying);
    }
    SetButtonsActive(true);
}

// Empties the queue first, one level at a time, so levels that are added meanwhile are shown too.
// The boss rush skill comes after that and does not pass through the queue: its level is kept in
// mBossRushSkilllv_.
Routine BattleExperience::CheckLevelUpData() {
    while (Running<BattleLevel>().IsExistLevelUpInfoInBattleScene()) co_await PresentQueuedLevel();
    if (!BossRushGrantsSkill()) co_return;

    co_await Celebrate();
    if (const Handle<Node> window = OpenSkillChoice(mBossRushSkilllv_)) {
        // Moves on only if the window opened, so a failed one does not cost a level. From 10 it
        // goes to 11, and from 11 it stays there.
        mBossRushSkilllv_ = std::min(mBossRushSkilllv_ + 1, kLastBossRushLevel);
        co_await UntilDestroyed(window);
        co_await RealSeconds(kAfterChoiceSeconds);
    }
    SetState(GameState::ePlaying);
    plane::SetInvincible(false);
}
