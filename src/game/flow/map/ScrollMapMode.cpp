/*
 * Runs a battle on scroll maps, from the raised curtain to the settlement. Pieces of map are
 * loaded by path and placed either at the origin or at the end of the piece before. CurrentBattle
 * holds the shared state: the clip index says which path of the chain is next, and the current
 * clip object is what the next piece is attached to.
 */
#include "game/flow/map/ScrollMapMode.h"

#include "battle/map/loop/LoopMapClip.h"
#include "battle/map/scroll/ScrollMapObject.h"
#include "data/stages/StageData.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/StageAssets.h"
#include "game/flow/ending/VictoryFlight.h"
#include "game/flow/registries/BossRegistry.h"
#include "game/flow/show/TimelinePlayers.h"
#include "game/flow/waves/WavePicks.h"

namespace {

constexpr float kCurtainSeconds = 1.f;

/// The steps of a load are numbered in the log, and each caller has numbers of its own.
void LogLoadStep(int step) {
    Log::Quietly(LogLevel::eWarning, Format("zqf---load activity obj {0}", step));
}

// Logs firstStep and the number after it, so a caller that starts at 41 goes on with 43 itself.
Handle<Node> LoadPiece(const std::string& path, int firstStep) {
    Log::Quietly(LogLevel::eWarning, Format("zqf---load activity obj {0}, objAssetPath = {1}", firstStep, path));
    LogLoadStep(firstStep + 1);
    return StageAssets::LoadActivityObject(path);
}

Handle<Node> PlaceAtOrigin(const Node& prefab) {
    return Instantiate(prefab, Vec3(0.f), prefab.LocalRotation());
}

// An index outside the list gives an empty path, which callers take as nothing to load.
std::string PieceOfChain(const StageData& stage, int index) {
    const auto& paths = stage.mMulitClipTemplatePathArray_;
    return index >= 0 && index < std::ssize(paths) ? paths[index] : "";
}

// Attaches to where the scrolling part of the previous piece is now, not to where it was placed.
// With that part at y = -20, an end offset of 60 and a start offset of 5, the new piece goes to y
// = 45. If the previous piece lacks either component, the new one stays where it is.
void Append(Node& piece, const Node& previous) {
    const auto moving = previous.GetComponentInChildren<ScrollMapObject>();
    const auto previousClip = previous.GetComponentInChildren<LoopMapClip>();
    if (!moving || !previousClip) return;
    const auto clip = piece.GetComponentInChildren<LoopMapClip>();
    const Vec3 end = moving->GetNode().Position() + previousClip->mClipEndPosition_;
    piece.SetPosition(clip ? end + clip->mClipStartPosition_ : end);
}

}  // namespace

Routine ScrollMapMode::StartScrollMapGame() {
    const Pin manager(&Host());
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.FightStatus = PlayerFightStatus::eFighting;
    Manager<BossRegistry>().mRegisterBossSaver_.clear();
    Manager<WavePicks>().mUsedWaveIndexSet.clear();
    battle.mNeedShowPauseUIWhenLoseFocus_ = true;
    co_await NextFrame();

    // The plane holds its fire while the entry timeline plays.
    plane::SetFiring(false);
    Manager<TimelinePlayers>().PlayTimeLine("PlayerEnter");
    co_await Seconds(kCurtainSeconds);
    LiftCurtain();
}

void ScrollMapMode::InitNextScrollMapClip() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    const auto stage = battle.CurrentStage();
    // The index moves on inside this condition, and only for a chain with a stage. With 3 clips,
    // index 1 becomes 2 and loads the last piece; the next call makes it 3 and returns.
    if (!battle.mIsInMulitClipStage_ || !stage || ++battle.mMulitClipIndex_ >= stage->mMulitClipCount_) return;
    const std::string path = PieceOfChain(*stage, battle.mMulitClipIndex_);
    if (path.empty()) return;
    const Handle<Node> prefab = LoadPiece(path, 41);
    LogLoadStep(43);
    // The index has already moved on, so after a failed load the next call tries the following
    // piece and attaches it to the last one that was placed.
    if (!prefab) return;
    LogLoadStep(44);

    const Handle<Node> piece = PlaceAtOrigin(*prefab);
    if (battle.mCurrentMulitClipObject_) Append(*piece, *battle.mCurrentMulitClipObject_);
    battle.mCurrentMulitClipObject_ = piece;
}

void ScrollMapMode::PlaceLinkedScrollMap() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    const auto stage = battle.CurrentStage();
    if (!stage) return;
    // Sets the battle's flag as well as the local one; InitNextScrollMapClip does nothing until
    // that flag is true.
    const bool isChain = battle.mIsInMulitClipStage_ = stage->mIsMulitClipStage_;
    const std::string path =
        isChain ? PieceOfChain(*stage, battle.mMulitClipIndex_) : stage->mStageRunningTemplatePath_;
    if (path.empty()) return;
    const Handle<Node> prefab = LoadPiece(path, isChain ? 21 : 31);
    if (isChain) LogLoadStep(23);
    if (!prefab) return;
    const Handle<Node> piece = PlaceAtOrigin(*prefab);
    if (isChain) battle.mCurrentMulitClipObject_ = piece;
}

void ScrollMapMode::EndTheScrollMapMode(float delayTime) {
    Host().StartRoutine(EndScrollMap(delayTime));
}

Routine ScrollMapMode::EndScrollMap(float delay) {
    CurrentBattle& battle = Manager<CurrentBattle>();
    // The handle is taken before the delay, so that it tests false if that player is destroyed
    // during the wait.
    const auto player = battle.mPlayer_;
    plane::SetFiring(true);
    co_await Seconds(delay);
    // The player may have left the battle meanwhile.
    if (!player) co_return;
    plane::SetControl(false);
    battle.SetGameState(GameState::ePlayingNotControl);
    co_await VictoryFlight::WaitPlayerGoOut();
    OpenSettlement();
}
