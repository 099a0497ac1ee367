/*
 * Measures the main camera's view once, on construction, and then follows one group of
 * placeholders against it. Each update first lets clips that overlap the view join mCheckList,
 * which arms some of their placeholders, then follows the placeholders of the listed clips. A clip
 * is cleared when it joins the list and again when none of its placeholders needs it any more. If
 * the measuring fails, updates do nothing.
 */
#include "battle/map/generator/RunningGenerator.h"

#include "battle/map/generator/EnemyPlaceHolder.h"
#include "battle/map/generator/LoopMapEnemyGenerateAsset.h"
#include "battle/map/loop/LoopMapClip.h"
#include "engine/render/Camera.h"
#include "framework/math/WeightRandom.h"
#include "game/flow/CurrentBattle.h"

namespace {

// Fractions of the screen.
constexpr float mTopThreshold = 0.1f;
// Viewport coordinates run from 0 to 1, so the view's lower edge for clips is at -0.05 and its top
// at 1.1.
constexpr float mBottomThreshold = 0.05f;
constexpr float mHolderThreshold = 0.05f;

// A ray parallel to the plane divides by zero and one that points away gives a negative distance;
// both yield nothing. From z = -10 with a z direction of 0.5, the plane z = 0 lies at distance 20.
std::optional<Vec3> GetRayPlaneCrossPoint(const Ray& ray, float planeZ) {
    const float distance = (planeZ - ray.origin.z) / ray.direction.z;
    return std::isfinite(distance) && distance >= 0.f ? std::optional(ray.PointAt(distance)) : std::nullopt;
}

}  // namespace

RunningGenerator::RunningGenerator(std::shared_ptr<LoopMapEnemyGenerateAsset> asset, Holders holders)
    : mGenerateAsset(std::move(asset)), mAllHolders(std::move(holders)) {
    mIsInit = Initialize();
}

bool RunningGenerator::Initialize() {
    // This comes first because the depth below and the keys of mMapClipDict both need a clip.
    std::erase_if(mAllHolders, [](const auto& holder) { return !holder->mMapClip; });
    const Handle<Camera> camera = Camera::Main();
    if (!camera || mAllHolders.empty()) return false;

    // The last placeholder's clip sets the depth for the whole group.
    const float depth = mAllHolders.back()->mMapClip->GetNode().Position().z;
    const auto at = [&](float x, float y) { return GetRayPlaneCrossPoint(camera->ViewportToRay({x, y}), depth); };
    const auto top = at(0.f, 1.f + mTopThreshold), clipBottom = at(0.f, -mBottomThreshold);
    const auto bottom = at(0.f, -mHolderThreshold);
    const auto left = at(-mHolderThreshold, 0.f), right = at(1.f + mHolderThreshold, 0.f);
    if (!top || !clipBottom || !bottom || !left || !right) return false;
    mClipTop = top->y;
    mClipBottom = clipBottom->y;
    mViewMin_ = {left->x, bottom->y};
    mViewMax_ = {right->x, top->y};

    for (const auto& holder : mAllHolders) mMapClipDict[holder->mMapClip].push_back(holder);
    // The indices drawn in GenerateNew refer to this order; placeholders of equal height keep the
    // order they were given in.
    for (auto& [clip, holders] : mMapClipDict) {
        std::ranges::stable_sort(holders, {}, [](const auto& holder) { return holder->Position().y; });
    }
    return true;
}

void RunningGenerator::Update() {
    if (!mIsInit) return;
    const CurrentBattle& battle = Manager<CurrentBattle>();
    // During a fast scroll no clip joins, but those already listed are still followed.
    if (!battle.IsMapSrollFasting) WatchArrivingClips();
    CheckPlaceHolders(battle.FightStatus == PlayerFightStatus::eFighting);
    if (battle.GetGameState() == GameState::ePlayingNotControl) DestoryAllActivePlaceHolders();
}

void RunningGenerator::DestoryAllActivePlaceHolders() {
    // The list is emptied before the calls, so nothing they set off can change the list being
    // walked.
    for (const auto& holder : std::exchange(mActivedPlaceHolders, {})) {
        if (holder) holder->DestroyCurrentEnemy(false);
    }
}

void RunningGenerator::RemoveFromCheck(Handle<LoopMapClip> clip) {
    std::erase(mCheckList, clip);
}

void RunningGenerator::WatchArrivingClips() {
    for (const auto& [clip, holders] : mMapClipDict) {
        // An overlap test: a clip from y = 8 to y = 18 is in a band from -5 to 11, though its exit
        // is still above it.
        const bool inBand = clip && clip->Exit().y > mClipBottom && clip->Entry().y < mClipTop;
        if (!inBand || std::ranges::count(mCheckList, clip) > 0) continue;
        mCheckList.push_back(clip);
        GenerateNew(clip);
    }
}

void RunningGenerator::GenerateNew(Handle<LoopMapClip> clip) {
    // Clears what an earlier pass of the same clip left, before arming it anew.
    DestroyOld(clip);
    const Holders& holders = mMapClipDict.at(clip);
    const int count = mGenerateAsset->RandomCount(Manager<CurrentBattle>().mRunningStageProgress);
    for (const int index : WeightRandom::Random(std::ssize(holders), count)) {
        // A draw that falls on a visible placeholder is lost, so fewer than count may be armed.
        const auto& holder = holders[index];
        // Nothing may appear in plain sight.
        if (holder && CheckPlaceHolderVerticalStatus(*holder) != Place::eInView) holder->CreateRandomEnemy();
    }
}

void RunningGenerator::DestroyOld(Handle<LoopMapClip> clip) {
    for (const auto& holder : mMapClipDict.at(clip)) {
        if (holder) holder->DestroyCurrentEnemy(true);
    }
}

void RunningGenerator::CheckPlaceHolders(bool allowNew) {
    std::erase_if(mCheckList, [&](const Handle<LoopMapClip>& clip) {
        bool isNeeded = false;
        // The |= calls Follow for every live placeholder. A short-circuiting || would stop at the
        // first that is needed and leave the others' recorded status stale.
        for (const auto& holder : mMapClipDict.at(clip)) isNeeded |= holder && Follow(*holder, allowNew);
        if (!isNeeded) DestroyOld(clip);
        return !isNeeded;
    });
}

bool RunningGenerator::Follow(EnemyPlaceHolder& holder, bool allowNew) {
    const Place place = CheckPlaceHolderVerticalStatus(holder);
    const bool inView = place == Place::eInView;
    // A placeholder without an entry starts as false, so being in view at the first check counts
    // as a change.
    const bool changed = std::exchange(mPreframePlaceHolderStatus[holder], inView) != inView;
    // One still above the view keeps its clip listed until it arrives.
    if (place == Place::eAbove) return true;

    // Covers both leaving the view and entering it while new enemies are not allowed.
    if (changed && !(inView && allowNew)) {
        std::erase(mActivedPlaceHolders, Handle(&holder));
        holder.BeCameVisibleOrInvisible(false);
        return false;
    }
    if (changed && holder.BeCameVisibleOrInvisible(true)) mActivedPlaceHolders.push_back(holder);
    if (inView) holder.SetEmitterStatus(CheckPlaceHolderHorizontalStatus(holder));
    return inView;
}

RunningGenerator::Place RunningGenerator::CheckPlaceHolderVerticalStatus(const EnemyPlaceHolder& holder) const {
    const float y = holder.Position().y;
    // Touching the edge counts as outside: with a lower edge of -5, y = -6 and mCheckH = 1 give
    // eBelow.
    if (mViewMin_.y >= y + holder.mCheckH) return Place::eBelow;
    return mViewMax_.y <= y - holder.mCheckH ? Place::eAbove : Place::eInView;
}

bool RunningGenerator::CheckPlaceHolderHorizontalStatus(const EnemyPlaceHolder& holder) const {
    const float x = holder.Position().x;
    return mViewMin_.x < x + holder.mCheckW && mViewMax_.x > x - holder.mCheckW;
}
